#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <memory>

using namespace testing;

class SchemaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void installingAgainChangesNothing() {
        db::SchemaInstaller installer(db::connection());
        QCOMPARE(installer.currentVersion(), db::SchemaInstaller::latestVersion());
        const QString before = db::scalar(QStringLiteral("checksum table cadusuario")).toString();
        QCOMPARE(installer.install(), 0);
        // Forget the recorded versions: every script runs again over the installed tables, quietly.
        db::exec(QStringLiteral("delete from schema_version"));
        QCOMPARE(installer.install(), db::SchemaInstaller::latestVersion());
        QCOMPARE(db::scalar(QStringLiteral("checksum table cadusuario")).toString(), before);
    }

    void everyTableIsInnoDbUtf8mb4() {
        QSqlQuery q = db::exec(
            QStringLiteral("select table_name, engine, table_collation from information_schema.tables "
                           "where table_schema = database() and (engine <> 'InnoDB' or table_collation not "
                           "like 'utf8mb4%')"));
        QStringList wrong;
        while (q.next())
            wrong << q.value(0).toString();
        QCOMPARE(wrong, QStringList());
    }

    void namedColumnsExist() {
        QFile file(QStringLiteral(SCHEMA_COLUMNS_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QSet<QString> installed;
        QSqlQuery q = db::exec(QStringLiteral("select lower(concat(table_name, '.', column_name)) from "
                                              "information_schema.columns where table_schema = database()"));
        while (q.next())
            installed.insert(q.value(0).toString());
        QStringList missing;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString name = QString::fromUtf8(line).trimmed().toLower();
            if (!name.isEmpty() && !installed.contains(name))
                missing << name;
        }
        QCOMPARE(missing, QStringList());
    }

    void statementsSplitAtLineEnds() {
        const QStringList statements = db::SchemaInstaller::statements(QStringLiteral(
            "-- comment; not a statement\ncreate table a (x int);\n\ninsert into a\n values (1);\n"));
        QCOMPARE(statements, (QStringList{QStringLiteral("create table a (x int)"),
                                          QStringLiteral("insert into a\n values (1)")}));
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
