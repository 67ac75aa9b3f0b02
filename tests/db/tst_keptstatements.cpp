/*
 * Checks that db::exec keeps one server-side prepared statement for each SQL text on each
 * connection, and reuses it. Each test gets an empty TestDatabase with a small `arvore` tree table
 * (ids 1–6 under parents 0, 1, 2 and 5). It then runs the same text many times and reads the
 * server's Com_stmt_prepare counter or db::statementsSent to see whether a new prepare happened.
 * The cases cover nested reads while an outer query is still open, a query held by its caller,
 * writes, refused runs, tables altered under a kept statement, reconnects and a second connection.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/StatementStats.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace testing;

namespace {
// Statements the server has prepared on this connection so far.
int prepared() {
    // Com_stmt_prepare is a session counter, so the difference taken around a block of code gives
    // the prepares that block caused; value(1) is the Value column of the status row.
    QSqlQuery query = db::exec(QStringLiteral("show session status like 'Com_stmt_prepare'"));
    // Returns -1 when the server has no such row, so a later difference would not match any
    // expected count.
    return query.next() ? query.value(1).toInt() : -1;
}

// Every test uses this one text, so each of them exercises the same kept statement.
const QString kChildren = QStringLiteral("select id, nome from arvore where pai = ? order by id");

// The tree's names depth first, each child read by the same statement text while its parent's
// rows are still being read.
QStringList walk(int parent) {
    QStringList names;
    // Each call runs the same text while its caller's query still has rows left. With the inserted
    // data, walk(0) reads A, descends to A1 and A1a, then returns for A2, B and B1.
    QSqlQuery children = db::exec(kChildren, {parent});
    while (children.next()) {
        names << children.value(1).toString();
        names << walk(children.value(0).toInt());
    }
    return names;
}
} // namespace

class KeptStatementsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Empty);
        db::exec(QStringLiteral("create table arvore (id int primary key, pai int, nome varchar(5))"));
        db::exec(QStringLiteral("insert into arvore values (1, 0, 'A'), (2, 1, 'A1'), (3, 1, 'A2'), "
                                "(4, 2, 'A1a'), (5, 0, 'B'), (6, 5, 'B1')"));
    }
    void cleanup() { m_db.reset(); }

    void aStatementIsPreparedOnceForItsText() {
        const int before = prepared();
        // Three runs with parents 0, 1 and 5 each return their first child (A, A1, B1). Because
        // init built a fresh database, exactly one prepare is expected for all three.
        for (const auto& [parent, first] : {std::pair{0, "A"}, std::pair{1, "A1"}, std::pair{5, "B1"}}) {
            QSqlQuery query = db::exec(kChildren, {parent});
            QVERIFY(query.next());
            QCOMPARE(query.value(1).toString(), QString::fromLatin1(first));
        }
        QCOMPARE(prepared() - before, 1);
        // A further run through db::scalar must send exactly one statement, so reusing a kept
        // statement adds no extra round trip.
        const quint64 sent = db::statementsSent();
        db::scalar(kChildren, {2});
        QCOMPARE(db::statementsSent() - sent, quint64(1));
    }

    void aRecursiveReadKeepsEveryLevelsRows() {
        QCOMPARE(walk(0), QStringList({"A", "A1", "A1a", "A2", "B", "B1"}));
        // Every level was let go: the next run reuses the statement.
        const int before = prepared();
        // scalar returns the first column of the first row: parent 5 has only child 6 (B1).
        QCOMPARE(db::scalar(kChildren, {5}).toInt(), 6);
        QCOMPARE(prepared() - before, 0);
    }

    void aQueryHeldByItsCallerKeepsItsRows() {
        // Parent 1 has two children, A1 (id 2) and A2 (id 3), so size() is 2.
        QSqlQuery held = db::exec(kChildren, {1});
        QCOMPARE(held.size(), 2);
        while (held.next()) {
        }
        // Other runs of the same text happen while `held` is still open. The test then scrolls
        // `held` back with first() and last() to show its rows were not taken by those runs.
        for (int parent : {0, 2, 5})
            QVERIFY(db::scalar(kChildren, {parent}).isValid());
        QVERIFY(held.first());
        QCOMPARE(held.value(1).toString(), QStringLiteral("A1"));
        QVERIFY(held.last());
        QCOMPARE(held.value(1).toString(), QStringLiteral("A2"));
        // record() follows the current row, which is A2 after last().
        QCOMPARE(held.record().value(QStringLiteral("nome")).toString(), QStringLiteral("A2"));
        // Once finish() releases the held query, the next run reuses the statement instead of
        // preparing a new one.
        held.finish();
        const int before = prepared();
        QCOMPARE(db::scalar(kChildren, {2}).toInt(), 4);
        QCOMPARE(prepared() - before, 0);
    }

    void writesReportTheirRowsAndKeys() {
        db::exec(QStringLiteral("create table conta (id int auto_increment primary key, n int)"));
        const QString insert = QStringLiteral("insert into conta (n) values (?)");
        // auto_increment gives keys 1 then 2 on the fresh table.
        QCOMPARE(db::exec(insert, {7}).lastInsertId().toInt(), 1);
        QCOMPARE(db::exec(insert, {8}).lastInsertId().toInt(), 2);
        const QString update = QStringLiteral("update conta set n = n + 1 where n >= ?");
        // The rows hold n = 7 and 8, so n >= 8 matches one row and makes it 9. The second update
        // then matches both 7 and 9.
        QCOMPARE(db::exec(update, {8}).numRowsAffected(), 1);
        QCOMPARE(db::exec(update, {0}).numRowsAffected(), 2);
    }

    // A refusal leaves nothing behind: the statement runs again when its values are right.
    void aRefusedRunDoesNotSpoilTheNextOne() {
        const QString insert = QStringLiteral("insert into arvore (id, pai, nome) values (?, ?, ?)");
        // Id 1 already exists, so the primary key refuses this row.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::exec(insert, {1, 0, QStringLiteral("X")}));
        // The name has 12 characters and does not fit nome varchar(5), so this run is refused too.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::exec(insert, {7, 0, QStringLiteral("LONGO DEMAIS")}));
        db::exec(insert, {7, 0, QStringLiteral("C")});
        QCOMPARE(db::scalar(QStringLiteral("select nome from arvore where id = ?"), {7}).toString(),
                 QStringLiteral("C"));
    }

    // Another workstation's upgrade may alter a table while this one keeps a statement on it.
    void aTableChangedUnderAKeptStatementIsReadAsItIsNow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("columns");
        // The added column goes to the end, so nome stays at index 2, and the column count rises
        // to 4.
        QTest::newRow("column added")
            << QStringLiteral("add column extra int default 9, modify nome varchar(40)") << 4;
        QTest::newRow("column widened") << QStringLiteral("modify nome varchar(40)") << 3;
    }
    void aTableChangedUnderAKeptStatementIsReadAsItIsNow() {
        QFETCH(QString, change);
        QFETCH(int, columns);
        const QString byId = QStringLiteral("select * from arvore where id >= ? order by id");
        QCOMPARE(db::exec(byId, {1}).record().count(), 3);
        db::exec(QStringLiteral("alter table arvore ") + change);
        // This 25-character name only fits because both changes widen nome to 40.
        db::exec(QStringLiteral("update arvore set nome = 'UM NOME BEM MAIS COMPRIDO' where id = 2"));
        // The second run goes through the kept statement again, so the new column count and the
        // wider values must still come back.
        for (int run = 0; run < 2; ++run) {
            QSqlQuery query = db::exec(byId, {1});
            QCOMPARE(query.record().count(), columns);
            QStringList names;
            while (query.next())
                names << query.value(2).toString();
            // Ordered by id: 1 A, 2 the long name, 3 A2, 4 A1a, 5 B, 6 B1.
            QCOMPARE(names, QStringList({"A", "UM NOME BEM MAIS COMPRIDO", "A2", "A1a", "B", "B1"}));
        }
    }

    // A new connection knows none of the old one's statements: they are prepared again on it.
    void aReconnectPreparesAgain() {
        QCOMPARE(db::scalar(kChildren, {1}).toInt(), 2);
        dropMainConnection();
        QCOMPARE(db::scalar(kChildren, {1}).toInt(), 2);
        // After close(), open() with the same params must succeed; on failure it writes its
        // message to `error`, which QVERIFY2 prints.
        db::close();
        QString error;
        QVERIFY2(db::open(m_db->params(), &error), qPrintable(error));
        QCOMPARE(db::scalar(kChildren, {5}).toInt(), 6);
    }

    // The same text on two connections (here to two databases) runs on each one's own statement.
    void eachConnectionKeepsItsOwn() {
        // The second database holds one row (9, 1, 'Z'). Parent 1 therefore yields 2 on the main
        // connection and 9 on the named one, so a mix-up between the connections' statements shows
        // at once.
        const QString other = m_db->name() + QStringLiteral("_b");
        db::exec(QStringLiteral("create database %1").arg(db::quoted(other)));
        db::exec(QStringLiteral("create table %1.arvore (id int primary key, pai int, nome varchar(5))")
                     .arg(db::quoted(other)));
        db::exec(QStringLiteral("insert into %1.arvore values (9, 1, 'Z')").arg(db::quoted(other)));
        db::ConnectionParams params = m_db->params();
        params.database = other;
        const QString name = QStringLiteral("keptOther");
        QString error;
        QVERIFY2(db::open(params, &error, name), qPrintable(error));
        // The second round runs on statements both connections already keep.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(db::scalar(kChildren, {1}).toString(), QStringLiteral("2"));
            QCOMPARE(db::scalar(kChildren, {1}, db::connection(name)).toString(), QStringLiteral("9"));
        }
        db::close(name);
        // removeDatabase drops Qt's registration of the named connection so a later test can add
        // it again.
        QSqlDatabase::removeDatabase(name);
        db::exec(QStringLiteral("drop database %1").arg(db::quoted(other)));
    }
};

// QTEST_GUILESS_MAIN runs the slots with no GUI; init and cleanup wrap each test.
QTEST_GUILESS_MAIN(KeptStatementsTest)
#include "tst_keptstatements.moc"
