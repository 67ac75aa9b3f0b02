#pragma once

#include "db/Statement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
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
};

// A server line is a host, optionally followed by ":port" so that a private
// server can run beside a system one.
void setServer(ConnectionParams& params, const QString& line);

// Opens (or reopens) the named connection; on failure returns false and the
// driver's message in *error.
bool open(const ConnectionParams& params, QString* error, const QString& name = kMainConnection);
void close(const QString& name = kMainConnection);
QSqlDatabase connection(const QString& name = kMainConnection);

// A statement the database refused; the text is the database's own message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Runs one statement with bound values (positional '?'); throws Error on failure.
QSqlQuery exec(const QString& sql, const QVariantList& values = {},
               const QSqlDatabase& database = connection());
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values = {},
                const QSqlDatabase& database = connection());
// Every row an executed query returns.
QList<QSqlRecord> rows(QSqlQuery query);

} // namespace db
