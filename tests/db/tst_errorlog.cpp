/*
 * Checks the error log the db layer writes. It covers which failed statements are recorded and
 * what each tab-separated line holds. It also checks that bound values stay out of both the log
 * and the error text, how files rotate at a size limit, and that an unwritable log does not hide
 * the error. init gives each test a fresh temporary folder whose erros.log becomes the log, and
 * cleanup unsets it, so linesOf reads only that test's entries.
 */
#include "TestDatabase.h"
#include "db/AsyncQuery.h"
#include "db/Database.h"
#include "db/ErrorLog.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace testing;

namespace {
// Returns the non-empty lines of a text file, or an empty list when it cannot be opened, which
// also covers a log never written.
QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Runs the statement and returns the db::Error it threw, or nullopt when it ran, so tests can
// inspect the error's fields afterwards.
std::optional<db::Error> failure(const QString& sql, const QVariantList& values = {}) {
    try {
        db::exec(sql, values);
    } catch (const db::Error& error) {
        return error;
    }
    return std::nullopt;
}
} // namespace

class ErrorLogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_folder;

    QString logFile() const { return m_folder->filePath(QStringLiteral("erros.log")); }

private Q_SLOTS:
    // Nothing here writes rows the next test would see.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    void init() {
        // Replacing the previous QTemporaryDir deletes it and its log.
        m_folder = std::make_unique<QTemporaryDir>();
        db::setErrorLog(logFile());
    }
    void cleanup() { db::setErrorLog(QString()); }

    // An upgrade already applied is refused on every run: expected, not logged. Any other
    // refusal is logged; neither stops the caller.
    void upgradesLogOnlyTheUnexpected_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("logged"); // empty: nothing logged
        // applied is what db::upgrade must return, and logged is a fragment the single log line
        // must contain, here the server error number between tabs.
        QTest::newRow("new column") << QStringLiteral("alter table cadcliente add extra_upgrade int") << true
                                    << QString();
        QTest::newRow("column there") << QStringLiteral("alter table cadcliente add codcli int") << false
                                      << QString();
        QTest::newRow("table there") << QStringLiteral("create table cadcliente (x int)") << false << QString();
        QTest::newRow("missing table") << QStringLiteral("alter table no_such_table add x int") << false
                                       << QStringLiteral("\t1146\t");
    }
    void upgradesLogOnlyTheUnexpected() {
        QFETCH(QString, sql);
        QFETCH(bool, applied);
        QFETCH(QString, logged);
        // A refusal of something already there, such as the existing column or table, writes no
        // line; only the missing table does.
        QCOMPARE(db::upgrade(sql), applied);
        const QStringList lines = linesOf(logFile());
        QCOMPARE(lines.size(), logged.isEmpty() ? 0 : 1);
        if (!logged.isEmpty())
            QVERIFY2(lines.first().contains(logged), qPrintable(lines.first()));
        if (applied)
            db::exec(QStringLiteral("alter table cadcliente drop column extra_upgrade"));
    }

    void errorNamesWhatRan_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("number");
        QTest::newRow("named action") << QStringList{QStringLiteral("Salvar OS")}
                                      << QStringLiteral("select * from no_such_table where codcli = ?")
                                      << QStringLiteral("Salvar OS") << QStringLiteral("1146");
        QTest::newRow("nested actions")
            << QStringList{QStringLiteral("Salvar OS"), QStringLiteral("Gravar item")}
            << QStringLiteral("update no_such_table set codcli = ?")
            << QStringLiteral("Salvar OS > Gravar item") << QStringLiteral("1146");
        QTest::newRow("no action: the statement names it")
            << QStringList{} << QStringLiteral("insert into no_such_table (codcli) values (?)")
            << QStringLiteral("insert no_such_table") << QStringLiteral("1146");
        QTest::newRow("syntax") << QStringList{} << QStringLiteral("selec ? from cadcliente")
                                << QStringLiteral("selec cadcliente") << QStringLiteral("1064");
    }
    void errorNamesWhatRan() {
        QFETCH(QStringList, actions);
        QFETCH(QString, sql);
        QFETCH(QString, action);
        QFETCH(QString, number);
        std::optional<db::Error> error;
        {
            // Each db::Action nests under the previous one, and the error records their joined
            // names, such as "Salvar OS > Gravar item". Without any, the name is the statement's
            // verb and table, for example "insert no_such_table".
            std::vector<std::unique_ptr<db::Action>> scopes;
            for (const QString& name : actions)
                scopes.push_back(std::make_unique<db::Action>(name));
            error = failure(sql, {5});
        }
        QVERIFY(error);
        // Once the scopes are gone no action is current, yet the error keeps the name it took when
        // thrown.
        QCOMPARE(db::Action::current(), QString());
        QCOMPARE(error->action(), action);
        QCOMPARE(error->statement(), sql);
        QCOMPARE(error->number(), number);
        QVERIFY(error->text().startsWith(error->message()));

        const QStringList lines = linesOf(logFile());
        QCOMPARE(lines.size(), 1);
        // Five fields: a timestamp with milliseconds, then action, error number, error text and
        // statement.
        const QStringList fields = lines.first().split(u'\t');
        QCOMPARE(fields.size(), 5);
        QVERIFY(QDateTime::fromString(fields[0], QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).isValid());
        QCOMPARE(fields.mid(1), (QStringList{action, number, error->text(), sql}));
    }

    void messageIsTheServersText() {
        const std::optional<db::Error> error = failure(QStringLiteral("select * from no_such_table"));
        QVERIFY(error);
        // message() is the server's own wording, which names the table with the test database's
        // name.
        QCOMPARE(error->message(),
                 QStringLiteral("Table '%1.no_such_table' doesn't exist").arg(m_db->name()));
    }

    void statementOnOneLine() {
        failure(QStringLiteral("select *\r\nfrom no_such_table\n\twhere codcli = 1"));
        const QStringList lines = linesOf(logFile());
        QCOMPARE(lines.size(), 1);
        // The line break after "select *" becomes one space while the newline and tab before
        // "where" become two, so each entry stays on one log line.
        QVERIFY(lines.first().endsWith(QStringLiteral("\tselect * from no_such_table  where codcli = 1")));
    }

    void boundValuesNeverReachTheLog_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("missing table")
            << QStringLiteral("insert into no_such_table (login, senha) values (?, ?)");
        // The server quotes the refused value in its own text.
        QTest::newRow("duplicate key") << QStringLiteral("insert into segredo (login, senha) values (?, ?)");
    }
    void boundValuesNeverReachTheLog() {
        QFETCH(QString, sql);
        // The duplicate-key row makes the server quote the refused value in its own message, and
        // the password must still appear neither in the log line nor in the error text.
        const QString password = QStringLiteral("S3nh4-Secreta");
        // Create or replace resets the table for each data row, so the seeded password is its only
        // row.
        db::exec(QStringLiteral(
            "create or replace table segredo (login varchar(20), senha varchar(40) primary key)"));
        db::exec(QStringLiteral("insert into segredo values ('ANA', ?)"), {password});
        const std::optional<db::Error> error = failure(sql, {QStringLiteral("ANA"), password});
        QVERIFY(error);
        const QStringList lines = linesOf(logFile());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(sql));
        QVERIFY(!lines.first().contains(password));
        QVERIFY(!error->text().contains(password));
    }

    void oldFilesRotate() {
        // A 400-byte limit with 40 errors forces several rotations; the live file and three
        // numbered ones remain.
        db::setErrorLog(logFile(), 400);
        const int errors = 40;
        for (int i = 1; i <= errors; ++i)
            failure(QStringLiteral("select %1 from no_such_table").arg(i));

        QStringList kept;
        // Read oldest first, .3 to the live file, so kept ends up in the order the errors
        // happened.
        for (const QString& suffix :
             {QStringLiteral(".3"), QStringLiteral(".2"), QStringLiteral(".1"), QString()}) {
            const QString path = logFile() + suffix;
            QVERIFY2(QFile::exists(path), qPrintable(path));
            const QStringList lines = linesOf(path);
            QVERIFY(!lines.isEmpty());
            // Sums the UTF-8 size plus newline of every line but the last, since the line that
            // crosses the limit is allowed to finish a file.
            qint64 beforeLast = 0;
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                beforeLast += lines[i].toUtf8().size() + 1;
            QVERIFY2(beforeLast < 400, qPrintable(path)); // a file takes no line once it has passed the limit
            kept << lines;
        }
        QVERIFY(!QFile::exists(logFile() + QStringLiteral(".4")));
        // Fewer than 40 lines kept shows the oldest entries were dropped with files beyond .3.
        QVERIFY(kept.size() < errors);
        // The newest errors, in order, none missing.
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // With k lines kept, line i must be error 40 - k + i + 1; if 30 were kept, the first
            // is select 11 and the last select 40.
            const int n = errors - int(kept.size()) + int(i) + 1;
            QVERIFY2(kept[i].endsWith(QStringLiteral("\tselect %1 from no_such_table").arg(n)),
                     qPrintable(kept[i]));
        }
    }

    void backgroundErrorsNameTheirAction() {
        db::AsyncQuery query;
        // The failure arrives later through the failed signal, so the spy is polled with
        // QTRY_COMPARE.
        QSignalSpy failed(&query, &db::AsyncQuery::failed);
        {
            // The scope ends as soon as run() returns, while the query may still be pending, and
            // the logged line must still name the action.
            const db::Action action(QStringLiteral("Pesquisa de OS"));
            query.run(QStringLiteral("select * from no_such_table where placa like ?"),
                      {QStringLiteral("ABC%")});
        }
        QTRY_COMPARE(failed.count(), 1);
        const QStringList lines = linesOf(logFile());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("\tPesquisa de OS\t1146\t")),
                 qPrintable(lines.first()));
    }

    void unwritableLogKeepsTheError() {
        // Pointing the log at the folder itself makes the write fail; the caller must still get
        // the server's 1146 error, not a logging failure.
        db::setErrorLog(m_folder->path()); // a folder, not a file
        const std::optional<db::Error> error = failure(QStringLiteral("select * from no_such_table"));
        QVERIFY(error);
        QCOMPARE(error->number(), QStringLiteral("1146"));
    }
};

QTEST_GUILESS_MAIN(ErrorLogTest)
#include "tst_errorlog.moc"
