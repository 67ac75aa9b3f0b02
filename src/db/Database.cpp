#include "db/Database.h"

#include "db/ErrorLog.h"
#include "db/StatementStats.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

namespace db {

namespace {
thread_local QStringList actions;

// Strict: a value its column can't hold is refused, not silently cut or zeroed, whatever the
// server's own configuration says.
const QString kSqlMode =
    QStringLiteral("STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION");

enum class TransactionState { None, Open, Cut };

// A statement prepared once on a connection and run again with new values: one round trip less
// each time. `leased` while a caller still reads the rows of its last run.
struct Kept {
    QSqlQuery query;
    bool leased = false;
    bool stale = false; // a read of its rows failed: prepared anew at the next run
    QList<int> shape;   // its columns' types and lengths, as its row buffers were made for them
};

// The types and lengths of a run's columns. The client sizes a statement's row buffers when it is
// prepared: a column widened since then would come back cut, so such a run is not used.
QList<int> shapeOf(const QSqlQuery& query) {
    QList<int> shape;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        shape << record.field(i).metaType().id() << record.field(i).length();
    return shape;
}

// Enough for every statement text the program writes; past it the idle ones are let go.
constexpr qsizetype kMaxKept = 256;

// What a connection went through; per thread, as the connections themselves.
struct Link {
    bool lost = false; // the server went away: the next statement reopens it
    TransactionState transaction = TransactionState::None;
    QHash<QString, std::shared_ptr<Kept>> kept; // by statement text
    const void* keptOn = nullptr;               // the client handle they were prepared on
};
thread_local QHash<QString, Link> links;
// Statements sent, for the benchmark: this thread's, and every thread's (searches run on their own).
thread_local quint64 sent = 0;
std::atomic<quint64> sentEverywhere{0};
std::atomic<bool> keepStatements{true};
void countStatement() {
    ++sent;
    sentEverywhere.fetch_add(1, std::memory_order_relaxed);
}
// The after-connect steps run statements of their own; they never reconnect in turn.
thread_local bool reconnecting = false;
std::function<void()> afterReconnect; // the main connection's, on the interface thread

// Client errors: "server has gone away" (nothing was sent) and "lost connection during query".
const QString kGone = QStringLiteral("2006");
const QString kLost = QStringLiteral("2013");
// The client's "prepared statement's result set has changed" (a table altered since it was prepared).
const QString kNewShape = QStringLiteral("2057");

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

void setKeepStatements(bool keep) {
    keepStatements = keep;
}

quint64 statementsSent(bool everyThread) {
    return everyThread ? sentEverywhere.load(std::memory_order_relaxed) : sent;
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
        links.remove(name); // its kept statements go before the connection they were prepared on
        database.close();
        database.setHostName(params.host);
        database.setPort(params.port);
        database.setDatabaseName(params.database);
        database.setUserName(params.user);
        database.setPassword(params.password);
        database.setConnectOptions(connectOptions(params.timeout));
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
    links.remove(name); // its kept statements go before the connection they were prepared on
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
    Link& link = links[database.connectionName()];
    link.lost = true;
    QSqlDatabase(database).close();
    link.kept.clear(); // after the close: nothing is sent for them on a dead line
}

// Reopens a connection whose server went away, with the settings it had, and runs the steps that
// follow every connect. Throws Error when the server can't be reached.
void reconnect(const QSqlDatabase& database, const QString& statement) {
    QSqlDatabase link = database; // a copy shares the connection: every holder sees it reopened
    links[link.connectionName()].kept.clear();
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

// The Error a refused statement raises, with the server's own text: a lock wait that ran out
// says what happened in the user's words.
Error refusalOf(const QSqlQuery& query, const QString& sql, const QVariantList& values) {
    const QSqlError cause = query.lastError();
    if (cause.nativeErrorCode() == QLatin1String("1205"))
        return Error(kLockTimeout, sql, cause, values);
    return Error(cause.databaseText().isEmpty() ? cause.text() : cause.databaseText(), sql, cause, values);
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
    return refusalOf(query, sql, values);
}

// What a caller holds of a kept statement's run: it reads the kept query's rows, and when the
// caller's last copy goes (or finish()), the statement is free for the next run of its text.
// Until then a run of the same text prepares a statement of its own, so no caller's rows are
// ever replaced under it.
class Lease final : public QSqlResult {
public:
    explicit Lease(std::shared_ptr<Kept> kept) : QSqlResult(kept->query.driver()), m_kept(std::move(kept)) {
        const QSqlQuery& query = m_kept->query;
        m_kept->leased = true;
        setQuery(query.lastQuery());
        setSelect(query.isSelect());
        setActive(query.isActive());
        setAt(query.at());
    }
    ~Lease() override { release(); }

protected:
    QVariant data(int i) override { return m_kept->query.value(i); }
    bool isNull(int i) override { return m_kept->query.isNull(i); }
    bool reset(const QString&) override { return false; } // callers run statements through db::exec only
    bool fetch(int i) override { return moved(m_kept->query.seek(i)); }
    bool fetchFirst() override { return moved(m_kept->query.first()); }
    bool fetchLast() override { return moved(m_kept->query.last()); }
    bool fetchNext() override { return moved(m_kept->query.next()); }
    bool fetchPrevious() override { return moved(m_kept->query.previous()); }
    int size() override { return m_kept->query.size(); }
    int numRowsAffected() override { return m_kept->query.numRowsAffected(); }
    QSqlRecord record() const override { return m_kept->query.record(); }
    QVariant lastInsertId() const override { return m_kept->query.lastInsertId(); }
    QVariant handle() const override { return m_kept->query.result()->handle(); }
    void detachFromResultSet() override { release(); }

private:
    bool moved(bool ok) {
        setAt(m_kept->query.at());
        return ok;
    }
    void release() {
        if (!m_kept->leased)
            return;
        m_kept->leased = false;
        // A read that failed (a table changed under it) may have left the statement unusable.
        m_kept->stale = m_kept->query.lastError().isValid();
        m_kept->query.finish(); // its rows are let go now, not at the next run
    }

    std::shared_ptr<Kept> m_kept;
};

// Runs a bound statement on its kept prepared statement (preparing it on the first run), or on one
// of its own while a caller still reads the kept one's rows (the same text nested or recursive).
std::optional<Error> runKept(QSqlQuery& query, const QString& sql, const QVariantList& values,
                             const QSqlDatabase& database) {
    Link& link = links[database.connectionName()];
    // A connection whose client handle changed (closed and opened again by other means than ours)
    // knows none of them either.
    const QVariant handle = database.driver()->handle();
    const void* native = handle.isValid() ? *static_cast<void* const*>(handle.constData()) : nullptr;
    if (link.keptOn != native) {
        link.kept.clear();
        link.keptOn = native;
    }
    std::shared_ptr<Kept> kept = link.kept.value(sql);
    if (kept && kept->leased)
        return run(query, sql, values);
    if (!kept || kept->stale) {
        link.kept.remove(sql);
        if (link.kept.size() >= kMaxKept)
            link.kept.removeIf([](const auto& entry) { return !entry.value()->leased; });
        kept = std::make_shared<Kept>(Kept{QSqlQuery(database)});
        if (!kept->query.prepare(sql)) {
            query = std::move(kept->query);
            return refusalOf(query, sql, values);
        }
        link.kept.insert(sql, kept);
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        kept->query.bindValue(int(i), values.at(i));
    const bool ok = kept->query.exec();
    if (ok && kept->query.isSelect()) {
        const QList<int> shape = shapeOf(kept->query);
        if (kept->shape.isEmpty()) {
            kept->shape = shape;
        } else if (shape != kept->shape) {
            // A table altered since it was prepared: the server has only read, so it runs once more
            // as a statement of its own and is prepared anew next time.
            link.kept.remove(sql);
            kept->query = QSqlQuery();
            return run(query, sql, values);
        }
    }
    if (!ok) {
        // Prepared anew at the next run, whatever the refusal was.
        link.kept.remove(sql);
        // The client refused the new shape of a table altered since it was prepared; the server has
        // only read, so it runs once more as a statement of its own.
        if (kept->query.lastError().nativeErrorCode() == kNewShape) {
            kept->query = QSqlQuery(); // closing it reads what the server still sends for it
            return run(query, sql, values);
        }
        query = std::move(kept->query);
        return refusalOf(query, sql, values);
    }
    query = QSqlQuery(new Lease(std::move(kept)));
    return std::nullopt;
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
        countStatement();
        {
            QSqlQuery query(database);
            const std::optional<Error> error = values.isEmpty() || !keepStatements
                                                   ? run(query, sql, values)
                                                   : runKept(query, sql, values, database);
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
    countStatement();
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
        countStatement();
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
    countStatement();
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
    if (open)
        countStatement();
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
