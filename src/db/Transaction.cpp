#include "db/Transaction.h"

#include "db/Database.h"

namespace db {

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    beginTransaction(m_database);
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        rollbackTransaction(m_database);
}

void Transaction::commit() {
    commitTransaction(m_database);
    m_open = false;
}

} // namespace db
