#include "db/SchemaInstaller.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace db {

namespace {

const QString kMigrations = QStringLiteral(":/db/migrations");

QStringList migrationFiles() {
    QStringList files = QDir(kMigrations).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return files;
}

int versionOf(const QString& fileName) {
    return fileName.section(u'_', 0, 0).toInt();
}

QString identifier(const QString& name) {
    // Database names come from our own tools and tests; refuse anything that is not a plain name.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de banco inválido: %1").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace

QStringList SchemaInstaller::statements(const QString& script) {
    QStringList result;
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + u'\n';
        if (line.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            result << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

int SchemaInstaller::latestVersion() {
    const QStringList files = migrationFiles();
    return files.isEmpty() ? 0 : versionOf(files.last());
}

int SchemaInstaller::currentVersion() {
    exec(QStringLiteral("create table if not exists schema_version (version int not null primary key, "
                        "applied_at datetime not null) engine=InnoDB default charset=utf8mb4"),
         {}, m_database);
    return scalar(QStringLiteral("select ifnull(max(version), 0) from schema_version"), {}, m_database)
        .toInt();
}

int SchemaInstaller::install() {
    const int current = currentVersion();
    int applied = 0;
    for (const QString& file : migrationFiles()) {
        const int version = versionOf(file);
        if (version <= current)
            continue;
        runScript(kMigrations + u'/' + file);
        exec(QStringLiteral("insert into schema_version (version, applied_at) values (?, now())"), {version},
             m_database);
        ++applied;
    }
    return applied;
}

void SchemaInstaller::runScript(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script não encontrado: %1").arg(resourcePath));
    for (const QString& statement : statements(QString::fromUtf8(file.readAll())))
        exec(statement, {}, m_database);
}

void createDatabase(const QSqlDatabase& server, const QString& name) {
    exec(QStringLiteral("create database if not exists %1 character set utf8mb4 collate utf8mb4_general_ci")
             .arg(identifier(name)),
         {}, server);
}

void dropDatabase(const QSqlDatabase& server, const QString& name) {
    exec(QStringLiteral("drop database if exists %1").arg(identifier(name)), {}, server);
}

} // namespace db
