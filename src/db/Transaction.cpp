#include "db/Transaction.h"

#include "db/Database.h"
#include "db/ErrorLog.h"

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
} // namespace

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    if (!m_database.transaction())
        throw refused(m_database, QStringLiteral("start transaction"));
    m_open = true;
}

Transaction::~Transaction() {
    // A failed rollback can't be reported from here; the log keeps it.
    if (m_open && !m_database.rollback())
        refused(m_database, QStringLiteral("rollback"));
}

void Transaction::commit() {
    if (!m_database.commit())
        throw refused(m_database, QStringLiteral("commit"));
    m_open = false;
}

} // namespace db
