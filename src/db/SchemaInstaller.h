#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Brings a database to the current schema: numbered scripts, each applied once and
// recorded in schema_version. Every statement is idempotent, so a run interrupted
// halfway is simply run again.
//
// A database made by the program's earlier versions has the tables but no
// schema_version, and its tables may lack keys, carry narrower columns or another
// engine. A "create table if not exists" of a table that is there already does not
// skip it: the existing table is brought to that definition in place (engine and
// character set, missing columns, narrower columns widened, the primary key), never
// dropping, narrowing or rewriting a value.
class SchemaInstaller {
public:
    explicit SchemaInstaller(QSqlDatabase database) : m_database(std::move(database)) {}

    // Returns the number of scripts applied; throws db::Error.
    int install();
    int currentVersion();
    static int latestVersion();

    // Runs every statement of a script file (or resource); throws db::Error.
    void runScript(const QString& resourcePath);

    // What install() had to leave as it was (a table whose codes repeat gets no key), one line
    // each, also written to the error log.
    const QStringList& notes() const { return m_notes; }

    // Widens one column of an existing table to its scripted type when the table holds a
    // narrower one of the same kind; true when it did. Throws db::Error.
    bool widenColumn(const QString& table, const QString& column);

    // Statements of a script: split at a ';' that ends a line, '--' lines skipped.
    static QStringList statements(const QString& script);

private:
    void runMigration(const QString& resourcePath);
    // The name the existing table goes by (its letter case may differ), or empty.
    QString existingTable(const QString& table);
    void adopt(const QString& createStatement, const QString& table);

    QSqlDatabase m_database;
    QStringList m_notes;
};

// Characters a text column holds (0 when it is missing or not text); read at the moment,
// so an older database whose column was never widened is seen as it is.
qint64 textCapacity(const QString& table, const QString& column, const QSqlDatabase& database);

// Creates an empty database with the server's utf8mb4 defaults (no-op if it exists).
void createDatabase(const QSqlDatabase& server, const QString& name);
void dropDatabase(const QSqlDatabase& server, const QString& name);

} // namespace db
