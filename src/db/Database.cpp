#include "db/Database.h"

#include <QSqlError>

namespace db {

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

QSqlQuery exec(const QString& sql, const QVariantList& values, const QSqlDatabase& database) {
    QSqlQuery query(database);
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
    if (!ok) {
        const QSqlError error = query.lastError();
        throw Error(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
    return query;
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
