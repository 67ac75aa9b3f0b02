#include "db/Transaction.h"

#include "db/Database.h"

#include <QHash>

namespace db {

namespace {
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
    beginTransaction(m_database);
    m_open = true;
    ++depth;
}

Transaction::~Transaction() {
    --openTransactions[m_database.connectionName()];
    if (m_open)
        rollbackTransaction(m_database);
}

void Transaction::commit() {
    if (m_joined)
        return;
    commitTransaction(m_database);
    m_open = false;
}

} // namespace db
