#include "db/Database.h"

#include "db/ErrorLog.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <optional>

namespace db {

namespace {
thread_local QStringList actions;

// "insert pedido", "select cadcliente": enough to tell statements apart in the log.
QString actionOf(const QString& statement) {
    static const QRegularExpression firstWord(QStringLiteral("^\\s*(\\w+)"));
    static const QRegularExpression table(QStringLiteral("\\b(?:from|into|update|table)\\s+`?([\\w.]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString verb = firstWord.match(statement).captured(1).toLower();
    const QString object = table.match(statement).captured(1);
    return object.isEmpty() ? verb : verb + u' ' + object;
}
} // namespace

Action::Action(const QString& name) : m_named(!name.isEmpty()) {
    if (m_named)
        actions << name;
}

Action::~Action() {
    if (m_named)
        actions.removeLast();
}

QString Action::current() {
    return actions.join(QStringLiteral(" > "));
}

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message), m_action(Action::current()) {}

Error::Error(const QString& message, const QString& statement, const QSqlError& cause,
             const QVariantList& values)
    : std::runtime_error(message.toStdString()), m_message(message), m_action(Action::current()),
      m_statement(statement), m_number(cause.nativeErrorCode()), m_text(cause.text()) {
    if (m_action.isEmpty())
        m_action = actionOf(statement);
    for (const QVariant& value : values) {
        const QString text = value.toString();
        if (!text.isEmpty())
            m_text.replace(QStringLiteral("'%1'").arg(text), QLatin1String("'?'"));
    }
}

void setServer(ConnectionParams& params, const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    if (colon >= 0 && colon == line.lastIndexOf(u':')) {
        bool ok = false;
        const int port = line.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            params.host = line.left(colon);
            params.port = port;
            return;
        }
    }
    params.host = line;
    params.port = 3306;
}

bool open(const ConnectionParams& params, QString* error, const QString& name) {
    {
        QSqlDatabase database = QSqlDatabase::contains(name)
                                    ? QSqlDatabase::database(name, false)
                                    : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        database.close();
        database.setHostName(params.host);
        database.setPort(params.port);
        database.setDatabaseName(params.database);
        database.setUserName(params.user);
        database.setPassword(params.password);
        database.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
        if (database.open())
            return true;
        if (error)
            *error = database.lastError().text();
    }
    return false;
}

void close(const QString& name) {
    if (QSqlDatabase::contains(name))
        QSqlDatabase::database(name, false).close();
}

QSqlDatabase connection(const QString& name) {
    return QSqlDatabase::database(name, false);
}

namespace {

// Runs the statement; a refusal comes back as the Error, unlogged.
std::optional<Error> run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    bool ok;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& value : values)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (ok)
        return std::nullopt;
    const QSqlError cause = query.lastError();
    return Error(cause.databaseText().isEmpty() ? cause.text() : cause.databaseText(), sql, cause, values);
}

} // namespace

QSqlQuery exec(const QString& sql, const QVariantList& values, const QSqlDatabase& database) {
    QSqlQuery query(database);
    if (const std::optional<Error> error = run(query, sql, values)) {
        logError(*error);
        throw *error;
    }
    return query;
}

bool upgrade(const QString& sql) {
    // Duplicate column, table or key name: the upgrade is there already.
    static const QStringList applied{QStringLiteral("1060"), QStringLiteral("1050"), QStringLiteral("1061")};
    QSqlQuery query(connection());
    const std::optional<Error> error = run(query, sql, {});
    if (error && !applied.contains(error->number()))
        logError(*error);
    return !error;
}

QVariant scalar(const QString& sql, const QVariantList& values, const QSqlDatabase& database) {
    QSqlQuery query = exec(sql, values, database);
    return query.next() ? query.value(0) : QVariant();
}

QList<QSqlRecord> rows(QSqlQuery query) {
    QList<QSqlRecord> result;
    while (query.next())
        result << query.record();
    return result;
}

} // namespace db
