/*
 * Checks db::AsyncQuery against a fresh TestDatabase that init() builds and cleanup() drops, so
 * each slot sees its own tables. run() returns at once with isBusy() true. The answer arrives
 * through finished, with the records as the first argument, or through failed, with a message.
 * QSignalSpy collects both signals while QTRY_* and qWait spin the event loop.
 */
#include "TestDatabase.h"
#include "db/AsyncQuery.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace testing;

class AsyncQueryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // Three runs in a row: the slow first one and the middle one are superseded, so only the
    // O'BRIEN rows may reach finished. The name goes in as a bound '?' value, so its quote needs
    // no escaping.
    void onlyTheNewestAnswerIsDelivered() {
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente) values (5, 'SEGUNDO'), (6, 'O''BRIEN')"));
        db::AsyncQuery query;
        QSignalSpy finished(&query, &db::AsyncQuery::finished);
        const QString byName = QStringLiteral("select codcli, cliente from cadcliente where cliente = ?");
        query.run(QStringLiteral("select sleep(0.3), 'first'"));
        query.run(byName, {QStringLiteral("SEGUNDO")});
        query.run(byName, {QStringLiteral("O'BRIEN")});
        QVERIFY(query.isBusy());
        QTRY_VERIFY(!query.isBusy());
        QTest::qWait(400); // an older answer still on its way must not arrive
        QCOMPARE(finished.count(), 1);
        const auto rows = finished.first().first().value<QList<QSqlRecord>>();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(1).toString(), QStringLiteral("O'BRIEN"));
    }

    void readsTheSameDatabase() {
        db::exec(
            QStringLiteral("insert into cadcliente (codcli, cliente) values (5, 'ANA'), (6, 'ANTONIO')"));
        db::AsyncQuery query;
        QSignalSpy finished(&query, &db::AsyncQuery::finished);
        query.run(QStringLiteral(
                      "select cliente from cadcliente where cliente like concat(?, '%') order by cliente"),
                  {QStringLiteral("AN")});
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<QList<QSqlRecord>>().size(), 2);
    }

    // Destroying the object must return within 500 ms while the server sleeps for two seconds, and
    // the finished spy must stay empty after the sleep ends.
    void closingDoesNotWaitForARunningSearch() {
        auto query = std::make_unique<db::AsyncQuery>();
        QSignalSpy finished(query.get(), &db::AsyncQuery::finished);
        query->run(QStringLiteral("select sleep(2)"));
        // Well inside the two seconds: the search is running.
        QTest::qWait(300);
        QVERIFY(query->isBusy());
        QElapsedTimer clock;
        clock.start();
        query.reset();
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        // The search ends on its own; its answer goes nowhere.
        QTest::qWait(2500);
        QCOMPARE(finished.count(), 0);
    }

    // The error text carried by failed must name the missing table, and the query is no longer
    // busy once it has failed.
    void errorsAreReported() {
        db::AsyncQuery query;
        QSignalSpy failed(&query, &db::AsyncQuery::failed);
        query.run(QStringLiteral("select * from no_such_table"));
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(failed.first().first().toString().contains(QStringLiteral("no_such_table")));
        QVERIFY(!query.isBusy());
    }
};

QTEST_GUILESS_MAIN(AsyncQueryTest)
#include "tst_asyncquery.moc"
