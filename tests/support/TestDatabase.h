#pragma once

#include "db/Database.h"

namespace testing {

// The private server the test command started (RETIFIX_DB_HOST/PORT/USER/PASSWORD).
// Without it a test stops at once and says how to start one.
db::ConnectionParams serverParams();

// The server ends the main connection, as its idle timeout or a network drop does; the program
// learns of it at its next statement.
void dropMainConnection();

// A fresh database with the schema installed (and the demo workshop when asked, or
// nothing at all for a test that builds its own tables), with UniConnection1 open on
// it; dropped again when the test ends. On the shared test server unless another server is given.
class TestDatabase {
public:
    enum Content { SchemaOnly, Demo, Empty };
    explicit TestDatabase(Content content = SchemaOnly, const db::ConnectionParams& server = serverParams());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_params.database; }
    const db::ConnectionParams& params() const { return m_params; }

private:
    db::ConnectionParams m_server;
    db::ConnectionParams m_params;
};

} // namespace testing
