#include "TestDatabase.h"

#include "db/SchemaInstaller.h"
#include "demo/DemoData.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace testing {

namespace {
// One per server: a test may run a private server beside the shared one.
QSqlDatabase adminConnection(const db::ConnectionParams& server) {
    const QString name = QStringLiteral("test-admin-%1").arg(server.port);
    if (!QSqlDatabase::contains(name) || !db::connection(name).isOpen()) {
        QString error;
        if (!db::open(server, &error, name))
            qFatal("Não foi possível conectar ao servidor de testes: %s", qPrintable(error));
    }
    // A private server may have been restarted under it: a read reconnects.
    db::scalar(QStringLiteral("select 1"), {}, db::connection(name));
    return db::connection(name);
}
} // namespace

db::ConnectionParams serverParams() {
    db::ConnectionParams params;
    const QString port = qEnvironmentVariable("RETIFIX_DB_PORT");
    if (port.isEmpty())
        qFatal("Nenhum servidor MariaDB de teste: rode os testes com scripts/test.sh "
               "(ou exporte RETIFIX_DB_HOST, RETIFIX_DB_PORT, RETIFIX_DB_USER e RETIFIX_DB_PASSWORD).");
    params.host = qEnvironmentVariable("RETIFIX_DB_HOST", QStringLiteral("127.0.0.1"));
    params.port = port.toInt();
    params.user = qEnvironmentVariable("RETIFIX_DB_USER", QStringLiteral("root"));
    params.password = qEnvironmentVariable("RETIFIX_DB_PASSWORD");
    return params;
}

void dropMainConnection() {
    const QVariant id = db::scalar(QStringLiteral("select connection_id()"));
    const QString killer = QStringLiteral("test-killer");
    QString error;
    if (!db::open(db::paramsOf(db::connection()), &error, killer))
        qFatal("Não foi possível conectar ao servidor de testes: %s", qPrintable(error));
    // The server shuts the connection's socket before the kill returns. Nothing waits on the process
    // list: reading it while connections come and go has crashed the test server.
    db::exec(QStringLiteral("kill ?"), {id}, db::connection(killer));
    db::close(killer);
}

TestDatabase::TestDatabase(Content content, const db::ConnectionParams& server)
    : m_server(server), m_params(server) {
    static int counter = 0;
    m_params.database = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    QSqlDatabase admin = adminConnection(m_server);
    db::dropDatabase(admin, m_params.database);
    db::createDatabase(admin, m_params.database);
    QString error;
    if (!db::open(m_params, &error))
        qFatal("Não foi possível abrir o banco de teste: %s", qPrintable(error));
    if (content == Empty)
        return;
    db::SchemaInstaller installer(db::connection());
    installer.install();
    if (content == Demo)
        demo::loadDemoData(db::connection());
}

TestDatabase::~TestDatabase() {
    db::close();
    db::dropDatabase(adminConnection(m_server), m_params.database);
}

} // namespace testing
