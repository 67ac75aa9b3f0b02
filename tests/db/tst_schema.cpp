/*
 * Checks db::SchemaInstaller on a database it has already installed and on a legacy one it must
 * upgrade in place. The helpers read information_schema and the tables themselves. snapshot and
 * tableColumns turn every table's rows into sorted text over a fixed column list, so data can be
 * compared before and after an upgrade that adds columns. structure lists a schema's columns or
 * indexes as text lines, and difference marks the lines two such lists do not share. The remaining
 * tests check engine, character set and primary keys, columns named in a list file, and how script
 * text is split into statements.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/LoginLogic.h"
#include "app/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace testing;

namespace {

// Collects the first column of every row as text, in the order the query returns them.
QStringList column0(const QString& sql, const QVariantList& values = {}) {
    QStringList result;
    QSqlQuery q = db::exec(sql, values);
    while (q.next())
        result << q.value(0).toString();
    return result;
}

// Every table's rows as text, sorted (tables without a key have no order of their own),
// over the columns the table had when it was taken.
using Snapshot = QMap<QString, QStringList>;

// Each value is wrapped in brackets and a null becomes the bare word NULL, so a null cannot be
// mistaken for the text 'NULL'. A row (1, 1, 'frente.jpg') becomes "[1]|[1]|[frente.jpg]".
Snapshot snapshot(const QMap<QString, QStringList>& columns) {
    Snapshot result;
    for (auto table = columns.cbegin(); table != columns.cend(); ++table) {
        QStringList quoted;
        for (const QString& column : table.value())
            quoted << u'`' + column + u'`';
        // Only the columns passed in are selected, so columns an upgrade adds later do not change
        // the snapshot.
        QSqlQuery q = db::exec(QStringLiteral("select %1 from `%2`").arg(quoted.join(u','), table.key()));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < table.value().size(); ++i)
                values << (q.isNull(i) ? QStringLiteral("NULL") : u'[' + q.value(i).toString() + u']');
            rows << values.join(u'|');
        }
        // Rows are sorted because a select without order by, on tables without a key, has no fixed
        // order.
        rows.sort();
        result.insert(table.key(), rows);
    }
    return result;
}

QMap<QString, QStringList> tableColumns() {
    QMap<QString, QStringList> result;
    QSqlQuery q =
        db::exec(QStringLiteral("select table_name, column_name from information_schema.columns "
                                "where table_schema = database() order by table_name, ordinal_position"));
    while (q.next())
        result[q.value(0).toString()] << q.value(1).toString();
    return result;
}

// The shape of a schema: every column with its type, and every index with its columns.
QStringList structure(const QString& schema, const QString& what) {
    // Any value other than "columns" lists indexes. schema_version is left out of both lists so
    // installation records do not count as shape.
    if (what == QLatin1String("columns"))
        return column0(
            QStringLiteral("select concat(lower(table_name), '.', lower(column_name), ' ', column_type) "
                           "from information_schema.columns where table_schema = ? and table_name <> "
                           "'schema_version' order by 1"),
            {schema});
    // Each index becomes one line such as "cadmarcas.primary (codmarca) unique"; the suffix
    // appears only when non_unique is 0.
    return column0(QStringLiteral("select concat(lower(table_name), '.', lower(index_name), ' (', "
                                  "group_concat(lower(column_name) order by seq_in_index), ')', "
                                  "if(non_unique, '', ' unique')) from information_schema.statistics where "
                                  "table_schema = ? and table_name <> 'schema_version' group by table_name, "
                                  "index_name, non_unique order by 1"),
                   {schema});
}

// What the actual list lacks ("-") and what it has besides ("+"), compared with the expected one.
QStringList difference(const QStringList& actual, const QStringList& expected) {
    QStringList result;
    // Lines are matched with contains, so a repeated line counts once. Missing expected lines come
    // first, then the extra actual ones.
    for (const QString& line : expected)
        if (!actual.contains(line))
            result << u'-' + line;
    for (const QString& line : actual)
        if (!expected.contains(line))
            result << u'+' + line;
    return result;
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void installingAgainChangesNothing() {
        db::SchemaInstaller installer(db::connection());
        // A fresh TestDatabase is already at the latest version, so install() runs nothing and
        // returns 0.
        QCOMPARE(installer.currentVersion(), db::SchemaInstaller::latestVersion());
        const QString before = db::scalar(QStringLiteral("checksum table cadusuario")).toString();
        QCOMPARE(installer.install(), 0);
        // Forget the recorded versions: every script runs again over the installed tables, quietly.
        db::exec(QStringLiteral("delete from schema_version"));
        // With schema_version empty, install() returns latestVersion(). The table checksum taken
        // before must not change, so rerunning every script leaves cadusuario's rows alone.
        QCOMPARE(installer.install(), db::SchemaInstaller::latestVersion());
        QCOMPARE(db::scalar(QStringLiteral("checksum table cadusuario")).toString(), before);
    }

    void legacyDatabaseIsUpgradedInPlace() {
        m_db.reset();
        m_db = std::make_unique<TestDatabase>(TestDatabase::Empty);
        db::SchemaInstaller installer(db::connection());
        // The legacy script is run directly, with no version recorded, so the install that follows
        // must upgrade it.
        installer.runScript(QStringLiteral(LEGACY_SCHEMA_FILE));
        const QMap<QString, QStringList> legacyColumns = tableColumns();
        const Snapshot before = snapshot(legacyColumns);
        QVERIFY(before.value(QStringLiteral("fotopedido")).size() == 3);
        // Every row stays, but a slot holds one photo: the repeated row of slot 1 goes.
        Snapshot upgraded = before;
        // The duplicate row for slot 1 is removed from the expected data, so the check below fails
        // if the upgrade keeps it.
        QVERIFY(upgraded[QStringLiteral("fotopedido")].removeOne(QStringLiteral("[1]|[1]|[frente.jpg]")));

        QCOMPARE(installer.install(), db::SchemaInstaller::latestVersion());
        // The municipality table gains the official list; every row it had stays as it was.
        const auto keptWithMunicipalities = [&] {
            Snapshot after = snapshot(legacyColumns);
            const QStringList municipalities = after.take(QStringLiteral("u_nfe_municipios"));
            Snapshot expected = upgraded;
            const QStringList legacy = expected.take(QStringLiteral("u_nfe_municipios"));
            QCOMPARE(after, expected);
            QCOMPARE(municipalities.size(), 5571);
            for (const QString& row : legacy)
                QVERIFY2(municipalities.contains(row), qPrintable(row));
        };
        keptWithMunicipalities();
        // The upgrade reports in notes() the one table it could not give a primary key.
        QCOMPARE(installer.notes(),
                 QStringList{QStringLiteral("A tabela cadmarcas ficou sem chave primária: a "
                                            "coluna codmarca tem valores repetidos ou vazios")});
        // Safe to run again, also from the start.
        QCOMPARE(installer.install(), 0);
        db::exec(QStringLiteral("delete from schema_version"));
        QCOMPARE(installer.install(), db::SchemaInstaller::latestVersion());
        keptWithMunicipalities();

        // The same tables, columns and indexes as a database installed new, every table InnoDB
        // and utf8mb4. The one difference: brands whose codes repeat cannot be keyed.
        const QString fresh = m_db->name() + QStringLiteral("_new");
        // A new database is installed on its own connection, named "fresh", to serve as the shape
        // the upgraded one must match. It is dropped as soon as its columns and indexes are read.
        db::createDatabase(db::connection(), fresh);
        {
            db::ConnectionParams params = m_db->params();
            params.database = fresh;
            QString error;
            QVERIFY2(db::open(params, &error, QStringLiteral("fresh")), qPrintable(error));
            db::SchemaInstaller(db::connection(QStringLiteral("fresh"))).install();
            db::close(QStringLiteral("fresh"));
        }
        const QStringList expectedColumns = structure(fresh, QStringLiteral("columns"));
        QStringList expectedIndexes = structure(fresh, QStringLiteral("indexes"));
        db::dropDatabase(db::connection(), fresh);
        // The legacy brands have repeated codes and cannot take this key, so it is not expected.
        expectedIndexes.removeOne(QStringLiteral("cadmarcas.primary (codmarca) unique"));
        // Kept as they were: a text column that the character-set change made larger, a column of
        // another kind (changing it would rewrite its values), other modules' own columns.
        QCOMPARE(
            difference(structure(m_db->name(), QStringLiteral("columns")), expectedColumns).join(u' '),
            QStringLiteral("-log_sistema.log text -pedido.cadaparelho varchar(50) +contaspagar.valor double "
                           "+extratomp.historico varchar(50) +log_sistema.log mediumtext "
                           "+pedido.cadaparelho int(11)"));
        // The indexes must match the fresh install exactly.
        QCOMPARE(difference(structure(m_db->name(), QStringLiteral("indexes")), expectedIndexes).join(u' '),
                 QString());
        QCOMPARE(
            column0(QStringLiteral("select table_name from information_schema.tables where table_schema = "
                                   "database() and (engine <> 'InnoDB' or table_collation not like "
                                   "'utf8mb4%')")),
            QStringList());
        // The upgraded pedido table answers a lookup by placa_sem_traco with order 2.
        QCOMPARE(
            db::scalar(QStringLiteral("select numped from pedido where placa_sem_traco = 'BRA2E19'")).toInt(),
            2);

        // The old plain passwords log in, and are then kept as hashes that fit.
        ScriptedInteraction ui;
        // Resetting the session makes the login start with no user logged in.
        core::session() = core::Session{};
        QCOMPARE(app::LoginLogic().attempt(QStringLiteral("MECANICO"), QStringLiteral("abc123")).outcome,
                 app::LoginResult::Outcome::LoggedIn);
        const QString stored =
            db::scalar(QStringLiteral("select senha from cadusuario where codusur = 3")).toString();
        QVERIFY2(app::password::verify(stored, QStringLiteral("abc123")) && app::password::isHash(stored),
                 qPrintable(stored));
        QCOMPARE(ui.describe(), QString());
        Snapshot afterLogin = snapshot(legacyColumns);
        afterLogin.remove(QStringLiteral("u_nfe_municipios")); // compared above
        Snapshot expected = upgraded;
        expected.remove(QStringLiteral("u_nfe_municipios"));
        // The snapshot taken before login held this password as ABC123. After login it holds the
        // stored hash, and the rows are sorted again because the new text can change their order.
        expected[QStringLiteral("cadusuario")].replaceInStrings(QStringLiteral("[ABC123]"),
                                                                u'[' + stored + u']');
        expected[QStringLiteral("cadusuario")].sort();
        QCOMPARE(afterLogin, expected);
    }

    void everyTableIsInnoDbUtf8mb4() {
        QSqlQuery q = db::exec(
            QStringLiteral("select table_name, engine, table_collation from information_schema.tables "
                           "where table_schema = database() and (engine <> 'InnoDB' or table_collation not "
                           "like 'utf8mb4%')"));
        // Lists every table that is not InnoDB or whose collation is not a utf8mb4 one; the test
        // expects none.
        QStringList wrong;
        while (q.next())
            wrong << q.value(0).toString();
        QCOMPARE(wrong, QStringList());
    }

    // A cluster replicates rows by their primary key, and InnoDB's rows only.
    void everyTableHasPrimaryKey() {
        // Only base tables are checked, so views without a key do not count.
        QCOMPARE(column0(QStringLiteral(
                     "select t.table_name from information_schema.tables t where t.table_schema = database() "
                     "and t.table_type = 'BASE TABLE' and not exists (select 1 from "
                     "information_schema.table_constraints k where k.table_schema = t.table_schema and "
                     "k.table_name = t.table_name and k.constraint_type = 'PRIMARY KEY')")),
                 QStringList());
    }

    void namedColumnsExist() {
        // SCHEMA_COLUMNS_FILE lists one table.column per line. Blank lines are skipped and names
        // are compared in lower case against the installed columns.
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
        // A statement ends at a ';' that closes a line. Lines starting with -- are dropped, so
        // their ';' splits nothing. Newlines inside a statement are kept, and the final ';' is
        // removed.
        const QStringList statements = db::SchemaInstaller::statements(QStringLiteral(
            "-- comment; not a statement\ncreate table a (x int);\n\ninsert into a\n values (1);\n"));
        QCOMPARE(statements, (QStringList{QStringLiteral("create table a (x int)"),
                                          QStringLiteral("insert into a\n values (1)")}));
    }
};

// QTEST_GUILESS_MAIN runs the slots with no GUI; init and cleanup wrap each test.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
