// retifix-db: installs or upgrades the schema of a database and loads the demo workshop.
// The server comes from RETIFIX_DB_HOST, RETIFIX_DB_PORT, RETIFIX_DB_USER and
// RETIFIX_DB_PASSWORD, so the password never shows in a process list.

#include "db/Database.h"
#include "db/SchemaInstaller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Instala o esquema do Retifix e os dados de demonstração."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("install | demo"));
    parser.addOption({QStringLiteral("database"), QStringLiteral("Nome do banco."), QStringLiteral("nome")});
    parser.process(application);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QString name = parser.value(QStringLiteral("database"));
    if ((command != QLatin1String("install") && command != QLatin1String("demo")) || name.isEmpty()) {
        err << "uso: retifix-db install|demo --database NOME\n";
        return 2;
    }

    db::ConnectionParams params;
    params.host = qEnvironmentVariable("RETIFIX_DB_HOST", QStringLiteral("127.0.0.1"));
    params.port = qEnvironmentVariable("RETIFIX_DB_PORT", QStringLiteral("3306")).toInt();
    params.user = qEnvironmentVariable("RETIFIX_DB_USER", QStringLiteral("root"));
    params.password = qEnvironmentVariable("RETIFIX_DB_PASSWORD");
    try {
        QString error;
        if (!db::open(params, &error, QStringLiteral("server"))) {
            err << "Não foi possível conectar: " << error << "\n";
            return 1;
        }
        db::createDatabase(db::connection(QStringLiteral("server")), name);
        params.database = name;
        if (!db::open(params, &error)) {
            err << "Não foi possível abrir o banco " << name << ": " << error << "\n";
            return 1;
        }
        db::SchemaInstaller installer(db::connection());
        const int applied = installer.install();
        QTextStream(stdout) << "Esquema na versão " << installer.currentVersion() << " (" << applied
                            << " script(s) aplicados)\n";
        if (command == QLatin1String("demo")) {
            installer.loadDemoData();
            QTextStream(stdout) << "Dados de demonstração carregados\n";
        }
    } catch (const db::Error& error) {
        err << "Erro: " << error.message() << "\n";
        return 1;
    }
    return 0;
}
