#pragma once

#include "db/Database.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <functional>
#include <memory>

namespace db {

// Runs lookups that may take longer than a keystroke away from the interface thread,
// on a connection of its own, and reports only the answer to the newest request:
// typing never waits for the database and never shows a stale list.
class AsyncQuery : public QObject {
    Q_OBJECT
public:
    // The worker connects like the main connection does.
    explicit AsyncQuery(QObject* parent = nullptr);
    // Returns at once: a search still running ends on its own and its answer is dropped.
    ~AsyncQuery() override;

    // Replaces any request not started yet; an answer to an older one is dropped.
    void run(const QString& sql, const QVariantList& values = {});
    // Picks the statement by the first row a cheaper question answers (an empty record when
    // none), both asked by the worker. choose runs on the worker's thread: it may use only what
    // it holds.
    using Choice = std::function<Statement(const QSqlRecord& answer)>;
    void run(const Statement& question, Choice choose);
    // True from run() until its answer (or error) has been delivered.
    bool isBusy() const { return m_delivered != m_generation; }

Q_SIGNALS:
    void finished(const QList<QSqlRecord>& rows);
    void failed(const QString& message);

private:
    struct Job {
        quint64 generation;
        QString sql;
        QVariantList values;
        Choice choose; // when set, sql and values are the question
        QString action; // the requester's, so the worker's errors name it
    };
    struct Worker;
    void deliver(quint64 generation, const QList<QSqlRecord>& rows, const QString& error);

    // Shared with the thread, which outlives this object when a search is still running.
    std::shared_ptr<Worker> m_worker;
    quint64 m_generation = 0; // interface thread only
    quint64 m_delivered = 0;  // interface thread only
};

} // namespace db
