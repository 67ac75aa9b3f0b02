#pragma once

#include "db/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <future>
#include <thread>

namespace testing {

// A second workstation on the same database: its own connection on its own thread, so that a
// test can run this workstation's action while the other one is in the middle of its own.
class OtherWorkstation {
public:
    using Work = std::function<void(const QSqlDatabase&)>;

    explicit OtherWorkstation(db::ConnectionParams params);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Runs the work. With holdMs > 0 it runs inside a transaction that stays open, its locks
    // held, for that long after the work before it commits.
    void start(Work work, int holdMs = 0);
    // Returns once the work ran (its transaction, if any, still open).
    void waitUntilDone();
    // Waits for the commit; the error the other workstation met, empty when none.
    QString finish();

private:
    db::ConnectionParams m_params;
    std::thread m_thread;
    std::promise<void> m_done;
    std::future<void> m_doneFuture;
    QString m_error;
};

} // namespace testing
