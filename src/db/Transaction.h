#pragma once

#include <QSqlDatabase>

namespace db {

// Statements that must stand or fall together: begun on construction, rolled back
// on destruction unless committed (an exception thrown halfway leaves nothing half done).
// A transaction begun while another is open on the same connection joins it: the
// outermost one commits or rolls back the whole.
// A connection that drops inside it fails it as a whole: its statements are never retried.
class Transaction {
public:
    explicit Transaction(QSqlDatabase database = QSqlDatabase::database(QStringLiteral("UniConnection1"),
                                                                        false));
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws db::Error when the server refuses the commit.
    void commit();

private:
    QSqlDatabase m_database;
    bool m_open = false;
    bool m_joined = false;
};

} // namespace db
