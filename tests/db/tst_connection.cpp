/*
 * Exercises the db layer when its connection is lost. Reads are rerun on a fresh connection, while
 * writes and open transactions are refused with fixed messages. The session stays strict, a hung
 * server times out, and an order window saves across a server restart. Tests on an ordinary
 * TestDatabase cut it with dropMainConnection. Those that must stop, freeze or reconfigure a
 * server use one PrivateServer that lives for the whole case. init installs an after-reconnect
 * callback that counts into m_reconnects, so each test can assert exactly how many reconnections
 * happened.
 */
#include "CounterSession.h"
#include "PrivateServer.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/TfrmOsParticular.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace testing;

namespace {
// The sql_mode every session must carry after opening or reconnecting, whatever the server's
// global default says.
const QString kStrict =
    QStringLiteral("STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION");

// The message of the error the statement throws; empty when it runs.
QString refusal(const QString& sql, const QVariantList& values = {}) {
    try {
        db::exec(sql, values);
    } catch (const db::Error& error) {
        return error.message();
    }
    return {};
}

int count(const QString& where) {
    // The where clause is spliced into the query as raw text; passing "1" counts every row.
    return db::scalar(QStringLiteral("select count(*) from cadcliente where ") + where).toInt();
}
} // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivateServer> m_server; // one for the tests that stop or freeze a server
    // Incremented by the after-reconnect callback and reset in init, so each test sees only its
    // own reconnections.
    int m_reconnects = 0;

private Q_SLOTS:
    // Tests that need this server build their schema on it through TestDatabase(SchemaOnly,
    // params) instead of using the default database.
    void initTestCase() { m_server = std::make_unique<PrivateServer>(); }
    void cleanupTestCase() { m_server.reset(); }
    void init() {
        m_reconnects = 0;
        db::setAfterReconnect([this] { ++m_reconnects; });
    }
    // Cleared so the callback, which captures this object, is not left installed after the test.
    void cleanup() { db::setAfterReconnect({}); }

    void aReadRunsAgainOnANewConnection() {
        TestDatabase database;
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (5, 'ANA')"));
        dropMainConnection();
        // The read after the drop returns normally: it is run once more on a new connection, and
        // the check below shows that session is strict too.
        QCOMPARE(db::scalar(QStringLiteral("select cliente from cadcliente where codcli = 5")).toString(),
                 QStringLiteral("ANA"));
        QCOMPARE(m_reconnects, 1);
        QCOMPARE(db::scalar(QStringLiteral("select @@session.sql_mode")).toString(), kStrict);
    }

    void aWriteCutOffIsReportedAndTheNextOneRuns() {
        TestDatabase database;
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (5, 'ANA')"));
        dropMainConnection();
        // A write cut off mid-flight is not replayed. The caller gets kWriteCut, and the count of
        // 1 below, with row 7 accepted, shows row 6 never landed.
        QCOMPARE(refusal(QStringLiteral("insert into cadcliente (codcli, cliente) values (6, 'BIA')")),
                 db::kWriteCut);
        QCOMPARE(refusal(QStringLiteral("insert into cadcliente (codcli, cliente) values (7, 'CAIO')")),
                 QString());
        QCOMPARE(count(QStringLiteral("codcli in (6, 7)")), 1);
        QCOMPARE(m_reconnects, 1);
    }

    void aTransactionCutOffLeavesNothingHalfDone() {
        TestDatabase database;
        {
            db::Transaction transaction;
            db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (6, 'BIA')"));
            dropMainConnection();
            // Row 6 went in before the drop, but the server undid it with the lost session, so
            // every later statement of this transaction is refused instead of running alone.
            QCOMPARE(refusal(QStringLiteral("insert into cadcliente (codcli, cliente) values (7, 'CAIO')")),
                     db::kTransactionCut);
            // Its rest must not run on its own on a new connection.
            QCOMPARE(refusal(QStringLiteral("insert into cadcliente (codcli, cliente) values (8, 'DIA')")),
                     db::kTransactionCut);
            try {
                // Committing must throw kTransactionCut as well, never report success.
                transaction.commit();
                QFAIL("a transaction the server undid was committed");
            } catch (const db::Error& error) {
                QCOMPARE(error.message(), db::kTransactionCut);
            }
        }
        // Zero rows: neither the insert made before the cut nor the refused ones exist.
        QCOMPARE(count(QStringLiteral("codcli in (6, 7, 8)")), 0);
        QCOMPARE(m_reconnects, 1);
    }

    void aTransactionBeginsOnANewConnection() {
        TestDatabase database;
        // The drop happens before any transaction, so beginning one simply reconnects and its
        // insert commits normally.
        dropMainConnection();
        {
            db::Transaction transaction;
            db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (6, 'BIA')"));
            transaction.commit();
        }
        QCOMPARE(count(QStringLiteral("codcli = 6")), 1);
    }

    void theSessionIsStrictWhateverTheServerSays() {
        TestDatabase database(TestDatabase::SchemaOnly, m_server->params());
        QString error;
        QVERIFY2(db::open(m_server->params(), &error, QStringLiteral("lenient")), qPrintable(error));
        // A second, named connection empties the server's global sql_mode, so any new session
        // would start lenient unless the db layer forces strict mode itself.
        db::exec(QStringLiteral("set global sql_mode = ''"), {}, db::connection(QStringLiteral("lenient")));
        db::close(QStringLiteral("lenient"));
        // Reopening the main connection gives a session born after the global change.
        QVERIFY2(db::open(database.params(), &error), qPrintable(error));
        const QString tooLong =
            QStringLiteral("insert into cadcliente (codcli, cliente) values (?, repeat('X', 500))");
        // 500 characters do not fit the cliente column; a lenient session would truncate them,
        // while a strict one refuses.
        QVERIFY(refusal(tooLong, {5}).startsWith(QStringLiteral("Data too long")));
        dropMainConnection();
        // This read reconnects after the drop, and its 0 shows the refused insert left no row
        // behind.
        QCOMPARE(count(QStringLiteral("1")), 0);
        QVERIFY(refusal(tooLong, {6}).startsWith(QStringLiteral("Data too long")));
    }

    void aHungServerEndsTheStatementWithAClearMessage() {
        TestDatabase database(TestDatabase::SchemaOnly, m_server->params());
        db::ConnectionParams params = database.params();
        // One timeout unit is the limit, and the wall-time assertion below allows under four
        // seconds, so the statement must give up instead of waiting on the frozen server.
        params.timeout = 1;
        QString error;
        QVERIFY2(db::open(params, &error), qPrintable(error));
        m_server->freeze();
        QElapsedTimer clock;
        clock.start();
        const QString message = refusal(QStringLiteral("select count(*) from cadcliente"));
        const qint64 waited = clock.elapsed();
        // Thawed before any assertion so that a failing check does not leave the case's private
        // server frozen for the tests after it.
        m_server->thaw();
        QCOMPARE(message, db::kServerNotAnswering);
        QVERIFY2(waited < 4000, qPrintable(QString::number(waited)));
        // The next action finds the server back.
        QCOMPARE(count(QStringLiteral("1")), 0);
        // The timed-out connection counts as lost: the next read reconnects exactly once.
        QCOMPARE(m_reconnects, 1);
    }

    void theOpenOrderSurvivesAServerRestart() {
        TestDatabase database(TestDatabase::SchemaOnly, m_server->params());
        ScriptedInteraction ui;
        startCounterSession();
        // A cadparametos row, customer 10 and an earlier order 30 for plate ABC1234 give the new
        // order something to find by its plate.
        db::exec(
            QStringLiteral("insert into cadparametos (codfilial, qtdediasentregaservico) values (1, 1)"));
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA PAULA')"));
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, placa, dtpedido, Marca, modelo, tipopedido, "
                           "TipoOS, status) values (30, 10, 'ABC1234', '2024-05-01', 'FIAT', 'UNO', 'I', "
                           "'S', 'E')"));
        orders::TfrmOsParticular window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto edit = [&window](const char* caption) {
            return qobject_cast<QLineEdit*>(window.control(QString::fromUtf8(caption)));
        };
        QTest::mouseClick(window.button(QStringLiteral("Novo")), Qt::LeftButton);
        // Novo moves focus to the plate field. Return on the typed plate fills the customer code
        // with 10, the customer of the earlier order with that plate.
        QTRY_COMPARE(QApplication::focusWidget(), edit("PLACA"));
        QTest::keyClicks(edit("PLACA"), QStringLiteral("abc1234"));
        QTest::keyClick(edit("PLACA"), Qt::Key_Return);
        QCOMPARE(edit("CÓDIGO DO CLIENTE:")->text(), QStringLiteral("10"));
        QTRY_COMPARE(QApplication::focusWidget(), edit("KILOMETRAGEM"));
        QTest::keyClicks(edit("KILOMETRAGEM"), QStringLiteral("61000"));
        // The new order's number, used both to attach a defect row and to read the saved order
        // back.
        const qlonglong numped = window.logic().order().number();
        db::exec(
            QStringLiteral("insert into problemaitens (numped, codcli, descricao, status) values (?, 10, "
                           "'RUÍDO AO FREAR', 'D')"),
            {numped});

        // Restarting the server ends every session, including the one the window was using, while
        // the order is still unsaved.
        m_server->stop();
        m_server->start();

        // The yes is queued before the click, because Salvar asks for confirmation.
        ui.answer(true);
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        QCOMPARE(ui.describe(), QStringLiteral("Atenção|question|Tem certeza de que quer encerrar essa OS?"));
        // The saved row holds the plate in upper case, the customer, the typed mileage and the
        // make FIAT, which only the earlier order carried.
        QCOMPARE(
            db::scalar(QStringLiteral("select concat_ws('|', placa, codcli, kilometragem, Marca) from pedido "
                                      "where numped = ?"),
                       {numped})
                .toString(),
            QStringLiteral("ABC1234|10|61000|FIAT"));
        // One reconnect covers the whole save after the restart.
        QCOMPARE(m_reconnects, 1);
    }
};

QTEST_MAIN(ConnectionTest)
#include "tst_connection.moc"
