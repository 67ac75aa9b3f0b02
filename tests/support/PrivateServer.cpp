#include "PrivateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace testing {

namespace {
QString temporaryFolder() {
    // In memory when the machine allows it: the server starts faster there.
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}
} // namespace

PrivateServer::PrivateServer() : m_dir(temporaryFolder() + QStringLiteral("/retifix-private-XXXXXX")) {
    if (!m_dir.isValid())
        qFatal("Não foi possível criar a pasta do servidor particular: %s", qPrintable(m_dir.errorString()));
    m_params.host = QStringLiteral("127.0.0.1");
    m_params.port = shell(QStringLiteral("db_free_port")).trimmed().toInt();
    start();
    // A test that crashes skips the destructor: the server must not outlive it.
    shell(QStringLiteral("(while kill -0 \"$3\" 2>/dev/null; do sleep 1; done; "
                         "kill -CONT \"$(cat \"$1/mysqld.pid\" 2>/dev/null)\" 2>/dev/null; db_stop \"$1\"; "
                         "rm -rf \"$1\") >/dev/null 2>&1 &"));
    m_params.password = QString::fromUtf8(shell(QStringLiteral("db_password \"$1\"")).trimmed());
}

PrivateServer::~PrivateServer() {
    thaw();
    stop();
}

QByteArray PrivateServer::shell(const QString& commands) {
    QProcess bash;
    bash.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("source '%1' && %2").arg(QStringLiteral(RETIFIX_DBSERVER_SCRIPT), commands),
                QStringLiteral("private-server"), m_dir.path(), QString::number(m_params.port),
                QString::number(QCoreApplication::applicationPid())});
    if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
        qFatal("O servidor particular falhou em: %s", qPrintable(commands));
    return bash.readAllStandardOutput();
}

void PrivateServer::start() {
    shell(QStringLiteral("db_start \"$1\" \"$2\" 16M"));
}

void PrivateServer::stop() {
    shell(QStringLiteral("db_stop \"$1\""));
}

void PrivateServer::freeze() {
    // kill returns before every thread has stopped; on a busy machine the server could still answer
    // the next statement, so wait until each of its threads is seen stopped.
    shell(QStringLiteral("pid=$(cat \"$1/mysqld.pid\") && kill -STOP \"$pid\" && "
                         "for t in /proc/$pid/task/*; do n=0; "
                         "until grep -q '^State:[[:space:]]*T' \"$t/status\" 2>/dev/null || [ ! -e \"$t\" ]; do "
                         "n=$((n + 1)); [ $n -lt 1000 ] || exit 1; sleep 0.01; done; done"));
}

void PrivateServer::thaw() {
    shell(QStringLiteral(
        "[ ! -f \"$1/mysqld.pid\" ] || kill -CONT \"$(cat \"$1/mysqld.pid\")\" 2>/dev/null || true"));
}

} // namespace testing
