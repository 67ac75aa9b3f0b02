/*
 * Runs database work on a separate thread with its own named connection. A promise signals once
 * the work has run, optionally with its transaction still open. The destructor's finish joins the
 * thread and returns any error, read only after the join.
 */
#include "OtherWorkstation.h"

#include "db/Transaction.h"

#include <QAtomicInt>
#include <chrono>
#include <optional>

namespace testing {

OtherWorkstation::OtherWorkstation(db::ConnectionParams params) : m_params(std::move(params)) {}

OtherWorkstation::~OtherWorkstation() {
    finish();
}

void OtherWorkstation::start(Work work, int holdMs) {
    // A process-wide atomic counter gives each run a distinct connection name, so runs never clash
    // in Qt's connection registry.
    static QAtomicInt counter;
    const QString name = QStringLiteral("other-workstation-%1").arg(counter.fetchAndAddRelaxed(1));
    // A promise can be fulfilled only once, so each start makes a fresh one; the previous thread
    // must already be joined.
    m_done = std::promise<void>();
    m_doneFuture = m_done.get_future();
    m_thread = std::thread([this, name, work = std::move(work), holdMs] {
        bool signalled = false;
        {
            QString error;
            if (db::open(m_params, &error, name)) {
                QSqlDatabase database = db::connection(name);
                try {
                    // The program's own transaction, so that the work's transactions join it.
                    std::optional<db::Transaction> transaction;
                    if (holdMs > 0)
                        transaction.emplace(database);
                    work(database);
                    m_done.set_value();
                    signalled = true;
                    if (transaction) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                        transaction->commit();
                    }
                } catch (const db::Error& e) {
                    m_error = e.message();
                }
                database.close();
            } else {
                m_error = error;
            }
        }
        // Each path fulfils the promise exactly once, so waitUntilDone returns even when the
        // connection or the work failed.
        if (!signalled)
            m_done.set_value();
        // Removal comes after the QSqlDatabase handle went out of scope at the closing brace
        // above.
        QSqlDatabase::removeDatabase(name);
    });
}

void OtherWorkstation::waitUntilDone() {
    m_doneFuture.wait();
}

QString OtherWorkstation::finish() {
    if (m_thread.joinable())
        m_thread.join();
    return m_error;
}

} // namespace testing
