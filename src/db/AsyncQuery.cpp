#include "db/AsyncQuery.h"

#include "db/ErrorLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <QWaitCondition>
#include <optional>

namespace db {

namespace {
// Threads still finishing a search of an object already gone. The program waits a moment for them
// when it ends, so that none is cut off inside the database driver as the process unloads it.
QMutex runningMutex;
QWaitCondition runningDone;
int running = 0;

void waitForRunning() {
    const QDeadlineTimer deadline(2000);
    QMutexLocker lock(&runningMutex);
    while (running > 0)
        if (!runningDone.wait(&runningMutex, deadline))
            return; // a server that does not answer must not hold the program open either
}
} // namespace

struct AsyncQuery::Worker {
    ConnectionParams params;
    QString connectionName;
    QMutex mutex;
    QWaitCondition wake;
    std::optional<Job> pending;
    AsyncQuery* owner = nullptr; // null once the object is gone

    void work();
};

AsyncQuery::AsyncQuery(QObject* parent) : QObject(parent), m_worker(std::make_shared<Worker>()) {
    m_worker->params = paramsOf(connection());
    m_worker->connectionName = QStringLiteral("async-%1").arg(reinterpret_cast<quintptr>(m_worker.get()));
    m_worker->owner = this;
    static const bool waitsAtExit = [] {
        qAddPostRoutine(waitForRunning);
        return true;
    }();
    Q_UNUSED(waitsAtExit);
    {
        QMutexLocker lock(&runningMutex);
        ++running;
    }
    QThread* thread = QThread::create([worker = m_worker] {
        worker->work();
        QMutexLocker lock(&runningMutex);
        --running;
        runningDone.wakeAll();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

AsyncQuery::~AsyncQuery() {
    QMutexLocker lock(&m_worker->mutex);
    m_worker->owner = nullptr;
    m_worker->pending.reset();
    m_worker->wake.wakeAll();
}

void AsyncQuery::run(const QString& sql, const QVariantList& values) {
    QMutexLocker lock(&m_worker->mutex);
    m_worker->pending = Job{++m_generation, sql, values, {}, Action::current()};
    m_worker->wake.wakeAll();
}

void AsyncQuery::run(const Statement& question, Choice choose) {
    QMutexLocker lock(&m_worker->mutex);
    m_worker->pending = Job{++m_generation, question.sql, question.values, std::move(choose), Action::current()};
    m_worker->wake.wakeAll();
}

void AsyncQuery::Worker::work() {
    bool connected = false;
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&mutex);
            while (!pending && owner)
                wake.wait(&mutex);
            if (!owner)
                break;
            job = std::move(*pending);
            pending.reset();
        }
        const Action action(job.action);
        QList<QSqlRecord> rows;
        QString error;
        if (!connected) {
            connected = open(params, &error, connectionName);
            if (!connected) {
                const Action connecting(QStringLiteral("connect"));
                logError(Error(error, QString(), connection(connectionName).lastError()));
            }
        }
        if (connected) {
            try {
                Statement statement{job.sql, job.values};
                if (job.choose) {
                    QSqlQuery question = exec(job.sql, job.values, connection(connectionName));
                    statement = job.choose(question.next() ? question.record() : QSqlRecord());
                }
                QSqlQuery query = exec(statement.sql, statement.values, connection(connectionName));
                while (query.next())
                    rows << query.record();
            } catch (const Error& e) {
                error = e.message();
            }
        }
        // Posted under the lock, so the owner can't go between the check and the post; an answer
        // posted to an owner that goes before handling it goes with it.
        QMutexLocker lock(&mutex);
        if (!owner)
            break;
        QMetaObject::invokeMethod(
            owner,
            [owner = owner, generation = job.generation, rows, error] {
                owner->deliver(generation, rows, error);
            },
            Qt::QueuedConnection);
    }
    if (connected)
        close(connectionName);
    QSqlDatabase::removeDatabase(connectionName);
}

void AsyncQuery::deliver(quint64 generation, const QList<QSqlRecord>& rows, const QString& error) {
    if (generation != m_generation)
        return;
    m_delivered = generation;
    if (error.isEmpty())
        Q_EMIT finished(rows);
    else
        Q_EMIT failed(error);
}

} // namespace db
