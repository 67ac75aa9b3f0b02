#include "db/AsyncQuery.h"

#include "db/ErrorLog.h"

#include <QMetaObject>
#include <QPointer>
#include <QSqlQuery>

namespace db {

AsyncQuery::AsyncQuery(QObject* parent) : QObject(parent) {
    const QSqlDatabase main = connection();
    m_params.host = main.hostName();
    m_params.port = main.port();
    m_params.database = main.databaseName();
    m_params.user = main.userName();
    m_params.password = main.password();
    m_connectionName = QStringLiteral("async-%1").arg(reinterpret_cast<quintptr>(this));
    m_thread = QThread::create([this] { work(); });
    m_thread->start();
}

AsyncQuery::~AsyncQuery() {
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

void AsyncQuery::run(const QString& sql, const QVariantList& values) {
    QMutexLocker lock(&m_mutex);
    m_pending = Job{++m_generation, sql, values, Action::current()};
    m_wake.wakeAll();
}

void AsyncQuery::work() {
    bool connected = false;
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_pending && !m_stopping)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            job = std::move(*m_pending);
            m_pending.reset();
        }
        const Action action(job.action);
        QList<QSqlRecord> rows;
        QString error;
        if (!connected) {
            connected = open(m_params, &error, m_connectionName);
            if (!connected) {
                const Action connecting(QStringLiteral("connect"));
                logError(Error(error, QString(), connection(m_connectionName).lastError()));
            }
        }
        if (connected) {
            try {
                QSqlQuery query = exec(job.sql, job.values, connection(m_connectionName));
                while (query.next())
                    rows << query.record();
            } catch (const Error& e) {
                error = e.message();
            }
        }
        QMetaObject::invokeMethod(
            this, [this, generation = job.generation, rows, error] { deliver(generation, rows, error); },
            Qt::QueuedConnection);
    }
    if (connected)
        close(m_connectionName);
    QSqlDatabase::removeDatabase(m_connectionName);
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
