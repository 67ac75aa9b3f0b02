/*
 * Brings a database up to the numbered migration scripts kept as resources, recording each applied
 * number in schema_version. install compares the highest recorded number with the number in front
 * of each script name and runs the newer scripts in name order. runMigration splits a script into
 * statements; a "create table if not exists" whose table is already there, in any letter case, is
 * not run but handed to adopt, which alters the existing table toward the script's definition:
 * engine and character set, missing columns, a primary key where one can be made, and only
 * widening type changes. widenColumn applies a script's type to a single column on request.
 */
#include "db/SchemaInstaller.h"

#include "db/Database.h"
#include "db/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace db {

namespace {

const QString kMigrations = QStringLiteral(":/db/migrations");

QStringList migrationFiles() {
    // Sorted by name, so the order follows the numbers only when every file name writes its number
    // with the same count of digits.
    QStringList files = QDir(kMigrations).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return files;
}

int versionOf(const QString& fileName) {
    // The number before the first underscore: "0012_pedidos.sql" gives 12; a name that starts with
    // no number gives 0.
    return fileName.section(u'_', 0, 0).toInt();
}

// Only letters, digits and underscores pass: "loja_teste" is quoted, "loja-teste" throws Error.
QString identifier(const QString& name) {
    // Database names come from our own tools and tests; refuse anything that is not a plain name.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de banco inválido: %1").arg(name));
    return quoted(name);
}

struct ColumnDefinition {
    QString name;
    QString type;       // "VARCHAR(255)"
    QString attributes; // what follows the type, without the key clause
    bool primaryKey = false;
};

struct TableDefinition {
    QString name;
    QList<ColumnDefinition> columns;
};

// The scripts write one column per line with its key inline, or a key of several columns on a
// line of its own; that is all this reads.
std::optional<TableDefinition> parseCreate(const QString& statement) {
    // The second group runs to the last ")" that is followed only by other characters, so table
    // options such as "engine=InnoDB" after it are dropped.
    static const QRegularExpression create(
        QStringLiteral("^\\s*create\\s+table\\s+if\\s+not\\s+exists\\s+`?(\\w+)`?\\s*\\((.*)\\)[^)]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(
        QStringLiteral("^`?(\\w+)`?\\s+(\\w+(?:\\s*\\([^)]*\\))?)\\s*(.*)$"));
    static const QRegularExpression key(QStringLiteral("\\s*\\bprimary\\s+key\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tableKey(QStringLiteral("^primary\\s+key\\s*\\(([^)]*)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression constraint(
        QStringLiteral("^(primary|key|index|unique|constraint|foreign)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    TableDefinition table{match.captured(1), {}};
    for (QString line : match.captured(2).split(u'\n')) {
        line = line.trimmed();
        if (line.endsWith(u','))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A key of several columns is written on a line of its own, after them.
        if (const QRegularExpressionMatch keyed = tableKey.match(line); keyed.hasMatch()) {
            // "primary key (a, b)" marks both a and b; each must be listed as a column above it,
            // or Error is thrown.
            for (const QString& name : keyed.captured(1).split(u',')) {
                auto found = std::find_if(table.columns.begin(), table.columns.end(), [&](const auto& c) {
                    return c.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
                });
                if (found == table.columns.end())
                    throw Error(QStringLiteral("Chave de coluna desconhecida em %1: %2").arg(table.name, line));
                found->primaryKey = true;
            }
            continue;
        }
        const QRegularExpressionMatch parts = column.match(line);
        // A line such as "unique key codigo (codigo)" also fits the column pattern, so lines
        // opening with a key or constraint word are refused explicitly.
        if (!parts.hasMatch() || constraint.match(line).hasMatch())
            throw Error(
                QStringLiteral("Definição de coluna não reconhecida em %1: %2").arg(table.name, line));
        ColumnDefinition definition{parts.captured(1), parts.captured(2), parts.captured(3).trimmed()};
        if (key.match(definition.attributes).hasMatch()) {
            definition.primaryKey = true;
            definition.attributes.remove(key);
        }
        table.columns << definition;
    }
    return table;
}

// What a column type holds, for telling a widening from any other change.
struct Capacity {
    enum Kind { Other, Text, Integer } kind = Other;
    // Characters for text types, bytes for integers, 0 for other types.
    qint64 size = 0;
};

// "varchar(60)" gives Text 60, "text" gives Text 65535, "int(11)" gives Integer 4 because the
// display width is not read, and "decimal(10,2)" gives Other.
Capacity capacityOf(const QString& type) {
    static const QRegularExpression parts(QStringLiteral("^(\\w+)\\s*(?:\\((\\d+))?"));
    static const QHash<QString, qint64> texts{{QStringLiteral("tinytext"), 255},
                                              {QStringLiteral("text"), 65535},
                                              {QStringLiteral("mediumtext"), 16777215},
                                              {QStringLiteral("longtext"), 4294967295}};
    static const QHash<QString, qint64> integers{
        {QStringLiteral("tinyint"), 1},  {QStringLiteral("bool"), 1},      {QStringLiteral("boolean"), 1},
        {QStringLiteral("smallint"), 2}, {QStringLiteral("mediumint"), 3}, {QStringLiteral("int"), 4},
        {QStringLiteral("integer"), 4},  {QStringLiteral("bigint"), 8}};
    const QRegularExpressionMatch match = parts.match(type.trimmed().toLower());
    const QString base = match.captured(1);
    if (base == QLatin1String("char") || base == QLatin1String("varchar"))
        return {Capacity::Text, match.captured(2).toLongLong()};
    if (texts.contains(base))
        return {Capacity::Text, texts.value(base)};
    if (integers.contains(base))
        return {Capacity::Integer, integers.value(base)};
    return {};
}

// Only a longer text or a larger integer: every value the column holds stays as it is.
// Anything else (float to double, time to datetime, a narrower type) would rewrite or cut values.
bool widens(const QString& target, const QString& actual) {
    const Capacity to = capacityOf(target);
    const Capacity from = capacityOf(actual);
    return to.kind != Capacity::Other && to.kind == from.kind && to.size > from.size;
}

struct ExistingColumn {
    QString name;
    QString type;
    bool key = false;
    bool autoIncrement = false;
};

// Adding AUTO_INCREMENT to a column renumbers the rows that hold 0; an older table may have
// such a row, and it must keep its code. The session's mode is put back afterwards.
class KeepZeroKeys {
public:
    explicit KeepZeroKeys(const QSqlDatabase& database) : m_database(database) {
        m_mode = scalar(QStringLiteral("select @@session.sql_mode"), {}, m_database).toString();
        exec(QStringLiteral("set session sql_mode = concat_ws(',', nullif(@@session.sql_mode, ''), "
                            "'NO_AUTO_VALUE_ON_ZERO')"),
             {}, m_database);
    }
    ~KeepZeroKeys() {
        try {
            // The mode text saved in the constructor is bound, which restores it exactly.
            exec(QStringLiteral("set session sql_mode = ?"), {m_mode}, m_database);
        } catch (const Error&) {
            // Already in the error log; a destructor must not throw, and the installer's
            // session ends with its run.
        }
    }
    KeepZeroKeys(const KeepZeroKeys&) = delete;
    KeepZeroKeys& operator=(const KeepZeroKeys&) = delete;

private:
    QSqlDatabase m_database;
    QString m_mode;
};

} // namespace

// A statement ends at a line whose trimmed text ends with ';', and that ';' is dropped; a
// semicolon earlier in a line does not split. Empty lines and lines opening with "--" are left
// out. Kept lines keep their line breaks, which parseCreate needs because it reads one column per
// line. Text after the last ';' still counts as a statement.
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
    // 0 when there is no script.
    return files.isEmpty() ? 0 : versionOf(files.last());
}

int SchemaInstaller::currentVersion() {
    // The version table is created first, so a new database reads 0 and every script runs.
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
        runMigration(kMigrations + u'/' + file);
        // The number is recorded only after the whole script ran; a statement that throws leaves
        // it unrecorded, and the next install starts that script again from its first statement.
        exec(QStringLiteral("insert into schema_version (version, applied_at) values (?, now())"), {version},
             m_database);
        ++applied;
    }
    return applied;
}

// Runs each statement as written, without the check for tables that already exist.
void SchemaInstaller::runScript(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script não encontrado: %1").arg(resourcePath));
    for (const QString& statement : statements(QString::fromUtf8(file.readAll())))
        exec(statement, {}, m_database);
}

void SchemaInstaller::runMigration(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script não encontrado: %1").arg(resourcePath));
    for (const QString& statement : statements(QString::fromUtf8(file.readAll()))) {
        const std::optional<TableDefinition> table = parseCreate(statement);
        // Only a create statement is looked up; any other statement has an empty name here and is
        // run as written.
        const QString existing = table ? existingTable(table->name) : QString();
        if (existing.isEmpty())
            exec(statement, {}, m_database);
        else
            adopt(statement, existing);
    }
}

// Returns the name as the server spells it, or an empty string when no base table of that name
// exists; views are not counted.
QString SchemaInstaller::existingTable(const QString& table) {
    // Older databases spell some names in mixed case; on a server that keeps the case the
    // table must still be found, and not created a second time.
    return scalar(QStringLiteral("select table_name from information_schema.tables where table_schema = "
                                 "database() and table_type = 'BASE TABLE' and lower(table_name) = lower(?)"),
                  {table}, m_database)
        .toString();
}

void SchemaInstaller::adopt(const QString& createStatement, const QString& table) {
    // Called by runMigration only for a statement that parseCreate already read.
    const TableDefinition target = *parseCreate(createStatement);
    const QString name = quoted(table);
    QSqlQuery kind = exec(QStringLiteral("select engine, table_collation from information_schema.tables "
                                         "where table_schema = database() and table_name = ?"),
                          {table}, m_database);
    kind.next();
    // Engine and character set are converted in a statement of their own, before any column
    // change.
    if (kind.value(0).toString().compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0 ||
        !kind.value(1).toString().startsWith(QLatin1String("utf8mb4"))) {
        exec(QStringLiteral("alter table %1 engine=InnoDB, convert to character set utf8mb4 "
                            "collate utf8mb4_general_ci")
                 .arg(name),
             {}, m_database);
    }

    QHash<QString, ExistingColumn> columns;
    bool hasKey = false;
    QSqlQuery existing = exec(
        QStringLiteral("select column_name, column_type, column_key, extra from information_schema.columns "
                       "where table_schema = database() and table_name = ?"),
        {table}, m_database);
    while (existing.next()) {
        const ExistingColumn column{existing.value(0).toString(), existing.value(1).toString(),
                                    existing.value(2).toString() == QLatin1String("PRI"),
                                    existing.value(3).toString().contains(QLatin1String("auto_increment"))};
        // Keyed by the name in small letters, so the script's spelling finds the column whatever
        // case the table uses.
        columns.insert(column.name.toLower(), column);
        // True once any existing column belongs to the primary key, so a script key never adds a
        // second one.
        hasKey = hasKey || column.key;
    }

    QStringList changes;
    for (const ColumnDefinition& column : target.columns) {
        const auto found = columns.constFind(column.name.toLower());
        if (found == columns.constEnd()) {
            // A surrogate key added here numbers the rows that are there.
            const bool key = column.primaryKey && !hasKey;
            changes << QStringLiteral("add column %1 %2 %3%4")
                           .arg(quoted(column.name), column.type, column.attributes,
                                key ? QStringLiteral(" primary key") : QString());
            hasKey = hasKey || key;
            continue;
        }
        // The table's own type is kept unless the script's widens it: script varchar(100) against
        // table varchar(150) leaves varchar(150).
        const QString type = widens(column.type, found->type) ? column.type : found->type;
        if (column.primaryKey && !hasKey) {
            // count(distinct) skips nulls, so a repeated code or a single null makes the counts
            // differ: codes 1, 2, 2 give 3 against 2.
            const bool keyable = scalar(QStringLiteral("select count(*) = count(distinct %1) from %2")
                                            .arg(quoted(found->name), name),
                                        {}, m_database)
                                     .toBool();
            if (!keyable) {
                // Repeated or empty codes cannot become a key without changing rows; the table
                // keeps working as it always did.
                m_notes << QStringLiteral("A tabela %1 ficou sem chave primária: a coluna %2 tem valores "
                                          "repetidos ou vazios")
                               .arg(table, found->name);
                logError(Error(m_notes.last()));
                continue;
            }
            changes
                << QStringLiteral("modify column %1 %2 %3").arg(quoted(found->name), type, column.attributes)
                << QStringLiteral("add primary key (%1)").arg(quoted(found->name));
            hasKey = true;
            continue;
        }
        // True only when both the script and the table make this column the key.
        const bool isKey = column.primaryKey && found->key;
        const bool wantsAutoIncrement =
            isKey && column.attributes.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        // A column is modified only for a wider type or an auto_increment the table's key lacks;
        // other differences leave it as it is.
        if (type != found->type || (wantsAutoIncrement && !found->autoIncrement)) {
            QString attributes = column.attributes;
            // On a table keyed by another column this one stays a plain column, empty values and all.
            if (!isKey) {
                static const QRegularExpression keyOnly(QStringLiteral("\\b(auto_increment|not\\s+null)\\b"),
                                                        QRegularExpression::CaseInsensitiveOption);
                // Drops auto_increment and not null, so a non-key column holding nulls can still
                // be modified.
                attributes.remove(keyOnly);
            }
            changes << QStringLiteral("modify column %1 %2 %3").arg(quoted(found->name), type, attributes);
        }
    }
    if (changes.isEmpty())
        return;
    // Every change goes in a single alter statement, run while the zero-keeping mode is in force;
    // the mode is put back when this function returns.
    const KeepZeroKeys keepZeroKeys(m_database);
    exec(QStringLiteral("alter table %1 %2").arg(name, changes.join(QStringLiteral(", "))), {}, m_database);
}

// Searches every script for the table's create statement and uses the first non-key column of that
// name. Returns false when the table is absent, no script defines the column, or the script's type
// is not wider than the current one.
bool SchemaInstaller::widenColumn(const QString& table, const QString& column) {
    const QString existing = existingTable(table);
    if (existing.isEmpty())
        return false;
    for (const QString& file : migrationFiles()) {
        QFile script(kMigrations + u'/' + file);
        if (!script.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Script não encontrado: %1").arg(file));
        for (const QString& statement : statements(QString::fromUtf8(script.readAll()))) {
            const std::optional<TableDefinition> definition = parseCreate(statement);
            if (!definition || definition->name.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            for (const ColumnDefinition& target : definition->columns) {
                if (target.name.compare(column, Qt::CaseInsensitive) != 0 || target.primaryKey)
                    continue;
                QSqlQuery current =
                    exec(QStringLiteral("select column_name, column_type from information_schema.columns "
                                        "where table_schema = database() and table_name = ? and "
                                        "lower(column_name) = lower(?)"),
                         {existing, column}, m_database);
                // The column's name is read from the server, so the alter spells it as the table
                // does.
                if (!current.next() || !widens(target.type, current.value(1).toString()))
                    return false;
                exec(QStringLiteral("alter table %1 modify column %2 %3 %4")
                         .arg(quoted(existing), quoted(current.value(0).toString()), target.type,
                              target.attributes),
                     {}, m_database);
                return true;
            }
        }
    }
    return false;
}

// The characters a text column holds by its current type, found without regard to letter case; 0
// when the column does not exist or is not text.
qint64 textCapacity(const QString& table, const QString& column, const QSqlDatabase& database) {
    QSqlQuery query =
        exec(QStringLiteral("select column_type from information_schema.columns where table_schema = "
                            "database() and lower(table_name) = lower(?) and lower(column_name) = "
                            "lower(?)"),
             {table, column}, database);
    if (!query.next())
        return 0;
    const Capacity capacity = capacityOf(query.value(0).toString());
    return capacity.kind == Capacity::Text ? capacity.size : 0;
}

void createDatabase(const QSqlDatabase& server, const QString& name) {
    // Runs on the given server connection; identifier refuses any name that is not plain before
    // the statement is built.
    exec(QStringLiteral("create database if not exists %1 character set utf8mb4 collate utf8mb4_general_ci")
             .arg(identifier(name)),
         {}, server);
}

void dropDatabase(const QSqlDatabase& server, const QString& name) {
    exec(QStringLiteral("drop database if exists %1").arg(identifier(name)), {}, server);
}

} // namespace db
