#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Brings a database to the current schema: numbered scripts, each applied once and
// recorded in schema_version. Every statement is idempotent, so a run interrupted
// halfway is simply run again.
class SchemaInstaller {
public:
    explicit SchemaInstaller(QSqlDatabase database) : m_database(std::move(database)) {}

    // Returns the number of scripts applied; throws db::Error.
    int install();
    int currentVersion();
    static int latestVersion();

    // Runs every statement of a script file (or resource); throws db::Error.
    void runScript(const QString& resourcePath);

    // Statements of a script: split at a ';' that ends a line, '--' lines skipped.
    static QStringList statements(const QString& script);

private:
    QSqlDatabase m_database;
};

// Creates an empty database with the server's utf8mb4 defaults (no-op if it exists).
void createDatabase(const QSqlDatabase& server, const QString& name);
void dropDatabase(const QSqlDatabase& server, const QString& name);

} // namespace db
