#include "db/Transaction.h"

#include "db/Database.h"
#include "db/ErrorLog.h"

#include <QHash>
#include <QSqlError>

namespace db {

namespace {
// The driver runs these without a statement of ours: name them so the log line says which step failed.
Error refused(const QSqlDatabase& database, const QString& step) {
    const QSqlError cause = database.lastError();
    Error error(cause.text(), step, cause);
    logError(error);
    return error;
}

// Open transactions by connection name. A second "start transaction" on a connection would
// silently commit the first, so an inner one only joins. Connections belong to one thread.
thread_local QHash<QString, int> openTransactions;
} // namespace

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    int& depth = openTransactions[m_database.connectionName()];
    if (depth > 0) {
        m_joined = true;
        ++depth;
        return;
    }
    if (!m_database.transaction())
        throw refused(m_database, QStringLiteral("start transaction"));
    m_open = true;
    ++depth;
}

Transaction::~Transaction() {
    --openTransactions[m_database.connectionName()];
    // A failed rollback can't be reported from here; the log keeps it.
    if (m_open && !m_database.rollback())
        refused(m_database, QStringLiteral("rollback"));
}

void Transaction::commit() {
    if (m_joined)
        return;
    if (!m_database.commit())
        throw refused(m_database, QStringLiteral("commit"));
    m_open = false;
}

} // namespace db
