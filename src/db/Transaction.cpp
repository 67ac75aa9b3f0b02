#include "db/Transaction.h"

#include "db/Database.h"

#include <QSqlError>

namespace db {

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    if (!m_database.transaction())
        throw Error(m_database.lastError().text());
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        m_database.rollback();
}

void Transaction::commit() {
    if (!m_database.commit())
        throw Error(m_database.lastError().text());
    m_open = false;
}

} // namespace db
