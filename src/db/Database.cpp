#include "db/Database.h"

#include "db/ErrorLog.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace db {

namespace {
thread_local QStringList actions;

// Strict: a value its column can't hold is refused, not silently cut or zeroed, whatever the
// server's own configuration says.
const QString kSqlMode =
    QStringLiteral("STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION");

enum class TransactionState { None, Open, Cut };

// What a connection went through; per thread, as the connections themselves.
struct Link {
    bool lost = false; // the server went away: the next statement reopens it
    TransactionState transaction = TransactionState::None;
};
thread_local QHash<QString, Link> links;
// The after-connect steps run statements of their own; they never reconnect in turn.
thread_local bool reconnecting = false;
std::function<void()> afterReconnect; // the main connection's, on the interface thread

// Client errors: "server has gone away" (nothing was sent) and "lost connection during query".
const QString kGone = QStringLiteral("2006");
const QString kLost = QStringLiteral("2013");

bool connectionLost(const QSqlError& error) {
    const QString number = error.nativeErrorCode();
    return number == kGone || number == kLost;
}

bool isRead(const QString& sql) {
    static const QRegularExpression read(
        QStringLiteral("^\\s*\\(?\\s*(select|show|with|describe|desc|explain)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

QString connectOptions(int timeout) {
    // Connecting never waits longer than a statement would.
    QString options =
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(timeout > 0 ? qMin(10, timeout) : 10);
    if (timeout > 0)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(timeout);
    return options;
}

int timeoutOf(const QSqlDatabase& database) {
    static const QRegularExpression read(QStringLiteral("MYSQL_OPT_READ_TIMEOUT=(\\d+)"));
    const QRegularExpressionMatch match = read.match(database.connectOptions());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The settings every statement of the program assumes; the driver sets the character set itself.
// A lock wait ends on the server before the client stops waiting for the answer: a write that
// outlived its client would still be done after the user was told it failed.
std::optional<QSqlError> setUpSession(const QSqlDatabase& database) {
    QSqlQuery query(database);
    QString settings = QStringLiteral("set session sql_mode = '%1'").arg(kSqlMode);
    if (const int timeout = timeoutOf(database); timeout > 0)
        settings += QStringLiteral(", session innodb_lock_wait_timeout = least(@@global.innodb_lock_wait_timeout, %1)")
                        .arg(std::max(1, timeout * 2 / 3));
    if (query.exec(settings))
        return std::nullopt;
    return query.lastError();
}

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
        database.setConnectOptions(connectOptions(params.timeout));
        links.remove(name);
        std::optional<QSqlError> refused;
        if (!database.open())
            refused = database.lastError();
        else if ((refused = setUpSession(database)))
            database.close();
        if (!refused)
            return true;
        if (error)
            *error = refused->text();
    }
    return false;
}

void close(const QString& name) {
    links.remove(name);
    if (QSqlDatabase::contains(name))
        QSqlDatabase::database(name, false).close();
}

QSqlDatabase connection(const QString& name) {
    return QSqlDatabase::database(name, false);
}

ConnectionParams paramsOf(const QSqlDatabase& database) {
    ConnectionParams params;
    params.host = database.hostName();
    params.port = database.port();
    params.database = database.databaseName();
    params.user = database.userName();
    params.password = database.password();
    params.timeout = timeoutOf(database);
    return params;
}

void setAfterReconnect(std::function<void()> steps) {
    afterReconnect = std::move(steps);
}

namespace {

void markLost(const QSqlDatabase& database) {
    links[database.connectionName()].lost = true;
    QSqlDatabase(database).close();
}

// Reopens a connection whose server went away, with the settings it had, and runs the steps that
// follow every connect. Throws Error when the server can't be reached.
void reconnect(const QSqlDatabase& database, const QString& statement) {
    QSqlDatabase link = database; // a copy shares the connection: every holder sees it reopened
    link.close();
    std::optional<QSqlError> refused;
    if (reconnecting) // the after-connect steps lost it again: no reconnect inside a reconnect
        refused = QSqlError(QStringLiteral("reconnect"), QString(), QSqlError::ConnectionError);
    else if (!link.open())
        refused = link.lastError();
    else if ((refused = setUpSession(link)))
        link.close();
    if (refused) {
        links[link.connectionName()].lost = true;
        Error error(kServerUnreachable, statement, *refused);
        logError(error);
        throw error;
    }
    links[link.connectionName()].lost = false;
    if (link.connectionName() == kMainConnection && afterReconnect) {
        const QScopedValueRollback guard(reconnecting, true);
        try {
            afterReconnect();
        } catch (const Error&) {
            // Logged where it failed; the program never works on a connection without these steps.
            markLost(link);
            throw;
        }
    }
}

// The connection dropped under a statement; the next one reopens it. Returns when the statement may
// run again at once; otherwise throws, logged, the error the user reads.
void retryAfterDrop(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                    const QSqlError& cause, qint64 waited, bool mayRetry) {
    markLost(database);
    Link& link = links[database.connectionName()];
    const int timeout = timeoutOf(database);
    QString message;
    if (link.transaction == TransactionState::Open) {
        // The server undid what the transaction had done.
        link.transaction = TransactionState::Cut;
        message = kTransactionCut;
    } else if (timeout > 0 && waited >= timeout * 1000 - 500) {
        // It waited the whole time out: trying again would keep the user waiting as long again.
        message = kServerNotAnswering;
    } else if (mayRetry && !reconnecting) {
        logError(Error(cause.text(), sql, cause, values));
        return;
    } else {
        message = isRead(sql) ? kServerUnreachable : kWriteCut;
    }
    Error error(message, sql, cause, values);
    logError(error);
    throw error;
}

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
    if (cause.nativeErrorCode() == QLatin1String("1205"))
        return Error(kLockTimeout, sql, cause, values);
    return Error(cause.databaseText().isEmpty() ? cause.text() : cause.databaseText(), sql, cause, values);
}

} // namespace

QSqlQuery exec(const QString& sql, const QVariantList& values, const QSqlDatabase& database) {
    for (bool retried = false;; retried = true) {
        const Link link = links.value(database.connectionName());
        if (link.transaction == TransactionState::Cut) {
            // The rest of a transaction the server undid must not run on its own.
            Error error(kTransactionCut, sql, QSqlError(), values);
            logError(error);
            throw error;
        }
        if (link.lost)
            reconnect(database, sql);
        QElapsedTimer clock;
        clock.start();
        QSqlError cause;
        {
            QSqlQuery query(database);
            const std::optional<Error> error = run(query, sql, values);
            if (!error)
                return query;
            cause = query.lastError();
            if (!connectionLost(cause)) {
                logError(*error);
                throw *error;
            }
        } // the query goes before its connection is closed
        // A statement that never reached the server, or a read, runs once more; a write may have
        // been done before the line dropped.
        const bool safe = !retried && (cause.nativeErrorCode() == kGone || isRead(sql));
        retryAfterDrop(database, sql, values, cause, clock.elapsed(), safe);
    }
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

QHash<QString, int> columnLengths(const QString& table, const QSqlDatabase& database) {
    QSqlQuery query =
        exec(QStringLiteral("select column_name, character_maximum_length from information_schema.columns "
                            "where table_schema = database() and lower(table_name) = lower(?) and "
                            "data_type in ('char', 'varchar')"),
             {table}, database);
    QHash<QString, int> lengths;
    while (query.next())
        lengths.insert(query.value(0).toString().toLower(), query.value(1).toInt());
    return lengths;
}

namespace {
// The driver runs these without a statement of ours: name them so the log line says which step failed.
Error refused(const QSqlDatabase& database, const QString& step) {
    const QSqlError cause = database.lastError();
    Error error(cause.text(), step, cause);
    logError(error);
    return error;
}
} // namespace

void beginTransaction(const QSqlDatabase& database) {
    const QString begin = QStringLiteral("start transaction");
    QSqlDatabase link = database;
    for (bool retried = false;; retried = true) {
        if (links.value(link.connectionName()).lost)
            reconnect(link, begin);
        QElapsedTimer clock;
        clock.start();
        if (link.transaction()) {
            links[link.connectionName()].transaction = TransactionState::Open;
            return;
        }
        const QSqlError cause = link.lastError();
        if (!connectionLost(cause))
            throw refused(link, begin);
        // Nothing was in it yet: it begins again on a new connection.
        retryAfterDrop(link, begin, {}, cause, clock.elapsed(), !retried);
    }
}

void commitTransaction(const QSqlDatabase& database) {
    const QString commit = QStringLiteral("commit");
    QSqlDatabase link = database;
    Link& state = links[link.connectionName()];
    if (state.transaction == TransactionState::Cut) {
        Error error(kTransactionCut, commit, QSqlError());
        logError(error);
        throw error;
    }
    if (link.commit()) {
        state.transaction = TransactionState::None;
        return;
    }
    const QSqlError cause = link.lastError();
    if (!connectionLost(cause))
        throw refused(link, commit);
    // The commit may have reached the server before the line dropped: its fate is unknown.
    state.transaction = TransactionState::None;
    markLost(link);
    Error error(kWriteCut, commit, cause);
    logError(error);
    throw error;
}

void rollbackTransaction(const QSqlDatabase& database) noexcept {
    QSqlDatabase link = database;
    Link& state = links[link.connectionName()];
    // A dropped connection took its transaction with it.
    const bool open = state.transaction == TransactionState::Open && !state.lost;
    state.transaction = TransactionState::None;
    if (open && !link.rollback())
        refused(link, QStringLiteral("rollback"));
}

QString quoted(const QString& identifier) {
    return u'`' + QString(identifier).replace(u'`', QStringLiteral("``")) + u'`';
}

QList<QSqlRecord> rows(QSqlQuery query) {
    QList<QSqlRecord> result;
    while (query.next())
        result << query.record();
    return result;
}

} // namespace db
