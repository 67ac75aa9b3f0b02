#include "TestDatabase.h"

#include "db/SchemaInstaller.h"
#include "demo/DemoData.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace testing {

namespace {
const QString kAdmin = QStringLiteral("test-admin");

QSqlDatabase adminConnection() {
    if (!QSqlDatabase::contains(kAdmin) || !db::connection(kAdmin).isOpen()) {
        QString error;
        if (!db::open(serverParams(), &error, kAdmin))
            qFatal("Não foi possível conectar ao servidor de testes: %s", qPrintable(error));
    }
    return db::connection(kAdmin);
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

TestDatabase::TestDatabase(Content content) : m_params(serverParams()) {
    static int counter = 0;
    m_params.database = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    QSqlDatabase admin = adminConnection();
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
    db::dropDatabase(adminConnection(), m_params.database);
}

} // namespace testing
