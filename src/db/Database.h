#pragma once

#include "db/Statement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace db {

// The user interface's one connection; a background thread opens one of its own.
inline const QString kMainConnection = QStringLiteral("UniConnection1");

struct ConnectionParams {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString database;
    QString user = QStringLiteral("root");
    QString password;
    // Seconds a statement waits for the server before it gives up, so that a hung server never
    // freezes the counter for good; 0 waits as long as it takes (tools that run long statements).
    int timeout = 30;
};

// What the user reads when the connection failed under an action. A read is retried on a new
// connection first; a write is not, since the server may have run it before the line dropped.
inline const QString kServerUnreachable =
    QStringLiteral("Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente.");
inline const QString kServerNotAnswering = QStringLiteral(
    "O banco de dados não respondeu a tempo. Verifique a rede e o servidor e tente novamente.");
inline const QString kWriteCut = QStringLiteral(
    "A conexão com o banco de dados caiu e a última gravação pode não ter sido concluída. Tente novamente.");
inline const QString kTransactionCut = QStringLiteral(
    "A conexão com o banco de dados caiu durante a gravação e nada foi gravado. Tente novamente.");

// A server line is a host, optionally followed by ":port" so that a private
// server can run beside a system one.
void setServer(ConnectionParams& params, const QString& line);

// Opens (or reopens) the named connection, with the session settings every statement of the
// program assumes; on failure returns false and the driver's message in *error.
bool open(const ConnectionParams& params, QString* error, const QString& name = kMainConnection);
void close(const QString& name = kMainConnection);
QSqlDatabase connection(const QString& name = kMainConnection);
// The settings a connection was opened with, for another connection to the same database.
ConnectionParams paramsOf(const QSqlDatabase& database);

// Steps that run again whenever the main connection is reopened after the server went away
// (a restart, an idle timeout, a network drop): the next action reconnects by itself.
void setAfterReconnect(std::function<void()> steps);

// What the user was doing while statements ran, e.g. `db::Action action(QStringLiteral("Salvar OS"));`:
// every error raised inside the scope carries the name, so the error log says which action failed.
// Scopes nest per thread; the names read from the outermost in. An empty name adds nothing.
class Action {
public:
    explicit Action(const QString& name);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The names of this thread's open scopes joined by " > "; empty outside any.
    static QString current();

private:
    bool m_named;
};

// A statement the database refused; message() is the database's own text, as the user sees it.
// The rest is for the error log: the action, the statement's text (never its bound values: they
// may be passwords), and the server's error number and full text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    // The action is the current Action, or the statement's first words outside any. A bound value
    // the server quotes in its text ("Duplicate entry '...'") is masked there.
    Error(const QString& message, const QString& statement, const QSqlError& cause,
          const QVariantList& values = {});

    const QString& message() const { return m_message; }
    const QString& action() const { return m_action; }
    const QString& statement() const { return m_statement; }
    // The server's own error number (1146 for a missing table); empty when there is none.
    const QString& number() const { return m_number; }
    const QString& text() const { return m_text; }

private:
    QString m_message;
    QString m_action;
    QString m_statement;
    QString m_number;
    QString m_text;
};

// Runs one statement with bound values (positional '?'); throws Error on failure, after writing it
// to the error log. A connection lost earlier is reopened first; a read that loses it is run once
// more on a new one.
QSqlQuery exec(const QString& sql, const QVariantList& values = {},
               const QSqlDatabase& database = connection());
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values = {},
                const QSqlDatabase& database = connection());
// A table or column name as a statement writes it, between backquotes (ours, never typed text).
QString quoted(const QString& identifier);
// Every row an executed query returns.
QList<QSqlRecord> rows(QSqlQuery query);
// How many characters each text column of a table holds, by its name in small letters, from the
// table's definition. Columns of other types are left out.
QHash<QString, int> columnLengths(const QString& table, const QSqlDatabase& database = connection());
// An in-place upgrade of an older database (a column or table added): false when the server
// refuses it. Refusals because it was applied already are expected on every run and are not
// logged; any other refusal is logged, and the caller carries on as the program always did.
bool upgrade(const QString& sql);

// For Transaction: once the connection drops inside a transaction, the server has undone it, so
// none of its statements is retried and the rest of it is refused. Each throws Error.
void beginTransaction(const QSqlDatabase& database);
void commitTransaction(const QSqlDatabase& database);
// Never throws: called while unwinding; a refusal goes to the error log.
void rollbackTransaction(const QSqlDatabase& database) noexcept;

} // namespace db
