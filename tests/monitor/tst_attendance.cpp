/*
 * Drives the request-attendance window and attendance::sair against a fresh test database holding
 * one order, two products and one defect. Each test lists order 500 with MeuPedido, then acts
 * through atender, a key press or sair. It then checks the messages recorded by
 * ScriptedInteraction, the requests passed to the static parts-entry hook, the grid's rows and
 * colours, and the print queue in imprimir. The parts-entry hook is static and outlives the
 * window, so cleanup clears it before the next test.
 */
#include "CounterSession.h"
#include "MonitorFixture.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "monitor/Attendance.h"
#include "monitor/TfrmAtendimentoSolicitacao.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace testing;
using namespace testing::monitor;
namespace attendance = ::monitor::attendance;
using ::monitor::TfrmAtendimentoSolicitacao;

namespace {

// Reads a single value as text so that query results compare against string literals.
QString one(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toString();
}

qlonglong addLine(qlonglong numped, qlonglong codproblema, qlonglong codprod, double qt,
                  const QString& impresso) {
    return db::exec(QStringLiteral(
                        "insert into pedidoitens (numped, codprod, codproblema, codbox, qt, punit, vlliq, "
                        "impresso) values (?, ?, ?, 3, ?, 10, 10, ?)"),
                    {numped, codprod, codproblema, qt, impresso})
        .lastInsertId()
        .toLongLong();
}

// Renders the print queue as space-separated rows of
// numped|codprod|qtde|Box|CodProblema|impressao, ordered by codprod so the expected string is
// stable. concat_ws drops NULL columns, so a job with no quantity or bay reads 500|1|<defect>|N.
QString queue() {
    QStringList jobs;
    QSqlQuery q =
        db::exec(QStringLiteral("select concat_ws('|', numped, codprod, qtde, Box, CodProblema, impressao) "
                                "from imprimir order by codprod"));
    while (q.next())
        jobs << q.value(0).toString();
    return jobs.join(u' ');
}

} // namespace

class AttendanceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Id of order 500's defect made in init, used as codproblema by the requests and lines.
    qlonglong m_defect = 0;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Every test starts from order 500, products 70 and 71, and one defect under repair
        // (status M).
        startCounterSession();
        addOrder(500);
        addProduct(70);
        addProduct(71);
        m_defect = addDefect(500);
    }
    void cleanup() {
        // The hook is cleared first because it may capture locals of the finished test. The
        // interaction is then released before the database.
        TfrmAtendimentoSolicitacao::setPartsEntry(nullptr);
        m_ui.reset();
        m_db.reset();
    }

    void attendingFollowsTheStoredStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "R"
                                 << "Atenção|warning|Item RECUSADO PELO CLIENTE";
        QTest::newRow("attended") << "A"
                                  << "Atenção|warning|Item JÁ ATENDIDO";
        QTest::newRow("pending") << "P"
                                 << "";
    }
    void attendingFollowsTheStoredStatus() {
        QFETCH(QString, status);
        QFETCH(QString, message);
        // Listed pending; answered elsewhere before the counter attends it.
        const qlonglong request = addRequest(500, 70, m_defect);
        TfrmAtendimentoSolicitacao window;
        window.MeuPedido(QStringLiteral("500"));
        // The status changes after the list was read, so atender must consult the stored row
        // rather than the grid. R and A give a warning and open nothing; P opens the parts entry
        // with that request.
        db::exec(QStringLiteral("update solicitacaoitens set status=?"), {status});
        QList<qlonglong> opened;
        TfrmAtendimentoSolicitacao::setPartsEntry(
            [&opened](const ::monitor::Solicitacao& s, QWidget*) { opened << s.codsolicitacao; });
        window.atender();
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(opened, status == QLatin1String("P") ? QList<qlonglong>{request} : QList<qlonglong>{});
        // The list shows the stored state again, coloured by it.
        QCOMPARE(window.grid()->item(0, 0)->background().color(),
                 status == QLatin1String("R")   ? QColor(Qt::black)
                 : status == QLatin1String("A") ? QColor(0, 128, 0)
                                                : QColor(Qt::red));
    }

    void enterOnTheListAttends() {
        addRequest(500, 70, m_defect);
        const qlonglong second = addRequest(500, 71, m_defect);
        TfrmAtendimentoSolicitacao window;
        window.MeuPedido(QStringLiteral("500"));
        QList<qlonglong> opened;
        TfrmAtendimentoSolicitacao::setPartsEntry(
            [&opened](const ::monitor::Solicitacao& s, QWidget*) { opened << s.codsolicitacao; });
        // The window must be shown and active so the Return key reaches the grid. Row 1 holds the
        // second request, so only its id reaches the hook.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.grid()->setFocus();
        window.grid()->setCurrentCell(1, 0);
        QTest::keyClick(window.grid(), Qt::Key_Return);
        QCOMPARE(opened, QList<qlonglong>{second});
        // Back on the same request after the list is read again.
        QCOMPARE(window.grid()->currentRow(), 1);
    }

    // A request whose defect and product were deleted is still listed, and the window can be left.
    void orphanRequestsAreListed() {
        addRequest(500, 70, m_defect);
        // Product 99 and defect 12345 are never inserted, so this request joins nothing.
        addRequest(500, 99, 12345);
        TfrmAtendimentoSolicitacao window;
        // Here the order number carries an OS prefix and still selects order 500's two requests.
        window.MeuPedido(QStringLiteral("OS 500"));
        QCOMPARE(window.grid()->rowCount(), 2);
        QCOMPARE(window.header(QStringLiteral("CLIENTE"))->text(), QStringLiteral("MARIA SOUZA"));
        QCOMPARE(window.header(QStringLiteral("CIDADE"))->text(), QStringLiteral("SANTOS-SP"));
        window.grid()->setCurrentCell(1, 0);
        window.show();
        window.sair();
        QVERIFY(!window.isVisible());
        // An empty describe means sair showed no message, even with the orphan row selected.
        QCOMPARE(m_ui->describe(), QString());
    }

    void anEmptyListLetsTheWindowClose() {
        TfrmAtendimentoSolicitacao window;
        window.MeuPedido(QStringLiteral("500"));
        window.show();
        QCOMPARE(window.grid()->rowCount(), 0);
        window.sair();
        QVERIFY(!window.isVisible());
        // With no requests listed, leaving queues no print job.
        QCOMPARE(queue(), QString());
    }

    // Leaving a defect under repair queues its unprinted lines, released to the printer; a
    // defect in another state queues nothing.
    void leavingQueuesTheBayTickets_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("queued");
        QTest::addColumn<bool>("unmarked"); // the line as the editor stores it, without a print mark
        QTest::newRow("under repair") << "M"
                                      << "500|70|1.5|ELETRICA 2|%1|N" << false;
        QTest::newRow("under repair, line never marked") << "M"
                                                         << "500|70|1.5|ELETRICA 2|%1|N" << true;
        QTest::newRow("released") << "L"
                                  << "" << false;
    }
    void leavingQueuesTheBayTickets() {
        QFETCH(QString, status);
        QFETCH(QString, queued);
        QFETCH(bool, unmarked);
        // Every defect row gets the case's status. Only M makes sair queue lines.
        db::exec(QStringLiteral("update problemaitens set status=?"), {status});
        // A job already waiting for this defect. It must be gone after leaving under repair and
        // untouched after leaving a released defect.
        db::exec(
            QStringLiteral(
                "insert into imprimir (numped, codprod, CodProblema, impressao) values (500, 1, ?, 'N')"),
            {m_defect});
        addRequest(500, 70, m_defect);
        const qlonglong unprinted = addLine(500, m_defect, 70, 1.5, QStringLiteral("N"));
        if (unmarked)
            db::exec(QStringLiteral("update pedidoitens set impresso=null where coditem=?"), {unprinted});
        addLine(500, m_defect, 71, 1, QStringLiteral("S"));
        TfrmAtendimentoSolicitacao window;
        window.MeuPedido(QStringLiteral("500"));
        window.show();
        window.sair();
        QVERIFY(!window.isVisible());
        if (queued.isEmpty()) {
            QCOMPARE(queue(), QStringLiteral("500|1|%1|N").arg(m_defect));
            QCOMPARE(one(QStringLiteral("select impresso from pedidoitens where coditem=?"), {unprinted}),
                     QStringLiteral("N"));
        } else {
            QCOMPARE(queue(), queued.arg(m_defect));
            QCOMPARE(one(QStringLiteral("select group_concat(impresso) from pedidoitens")),
                     QStringLiteral("S,S"));
        }
    }

    // Two windows leaving together: the second waits for the first and queues nothing more.
    void aSecondLeaveQueuesNothingMore() {
        addLine(500, m_defect, 70, 1.5, QStringLiteral("N"));
        addLine(500, m_defect, 71, 2, QStringLiteral("N"));
        // A second connection plays the first window's leave: inside its uncommitted work it locks
        // the defect row, marks the lines S and queues them.
        OtherWorkstation other(m_db->params());
        other.start(
            [this](const QSqlDatabase& database) {
                // The first window's batch, still uncommitted: its lines claimed and queued.
                db::exec(
                    QStringLiteral("select codproblema from problemaitens where codproblema=? for update"),
                    {m_defect}, database);
                db::exec(QStringLiteral("update pedidoitens set impresso='S' where impresso='N'"), {},
                         database);
                db::exec(
                    QStringLiteral("insert into imprimir (numped, codprod, qtde, CodProblema, impressao) "
                                   "values (500, 70, 1.5, ?, 'N'), (500, 71, 2, ?, 'N')"),
                    {m_defect, m_defect}, database);
            },
            400);
        other.waitUntilDone();
        // This sair has to wait on the row the other connection locked. Once that batch is in, the
        // lines are already S, so sair adds no job, returns 0 and leaves the two rows that batch
        // inserted.
        QCOMPARE(attendance::sair(m_defect, 500), 0);
        QCOMPARE(other.finish(), QString());
        QCOMPARE(one(QStringLiteral("select count(*) from imprimir")), QStringLiteral("2"));
        // A repeat call finds nothing left to queue, so the count stays at 2.
        QCOMPARE(attendance::sair(m_defect, 500), 0);
        QCOMPARE(one(QStringLiteral("select count(*) from imprimir")), QStringLiteral("2"));
    }
};

QTEST_MAIN(AttendanceTest)
#include "tst_attendance.moc"
