#pragma once

#include "db/Database.h"

#include <QTemporaryDir>

namespace testing {

// A MariaDB server of the test's own, for what the shared one must never go through: being
// stopped, started again or frozen under a running program. Started by the constructor,
// stopped and removed by the destructor.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // root over TCP, no database chosen.
    const db::ConnectionParams& params() const { return m_params; }
    // The server's folder, as scripts/dbserver.sh keeps it.
    QString folder() const { return m_dir.path(); }

    void stop();
    void start();
    // The process stops answering without closing a connection, as a hung server does.
    void freeze();
    void thaw();

private:
    // Runs the commands with the server script's functions; $1 is the folder, $2 the port, $3 the
    // test's process.
    QByteArray shell(const QString& commands);

    QTemporaryDir m_dir;
    db::ConnectionParams m_params;
};

} // namespace testing
