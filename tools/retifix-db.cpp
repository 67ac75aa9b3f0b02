// retifix-db: installs or upgrades the schema of a database, loads the demo workshop or
// fills it with a large generated workshop for benchmarks. The server comes from
// RETIFIX_DB_HOST, RETIFIX_DB_PORT, RETIFIX_DB_USER and RETIFIX_DB_PASSWORD, so the
// password never shows in a process list.

#include "bulk/BulkGenerator.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/ServerEnvironment.h"
#include "demo/DemoData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// A whole number option; false when it is given and is not one.
bool countOption(const QCommandLineParser& parser, const QString& name, qint64* value) {
    // An absent option leaves *value untouched, so the default already in BulkSize stays.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    *value = parser.value(name).toLongLong(&ok);
    // Negative numbers and non-numbers are rejected. For example, "-5" parses fine but returns
    // false, and main then exits with code 2.
    return ok && *value >= 0;
}

bool bulkSize(const QCommandLineParser& parser, bulk::BulkSize* size) {
    // The checks stop at the first invalid option.
    return countOption(parser, QStringLiteral("orders"), &size->orders) &&
           countOption(parser, QStringLiteral("customers"), &size->customers) &&
           countOption(parser, QStringLiteral("products"), &size->products);
}

// Generates into the current default connection, printing timestamped progress and then the counts
// actually added.
int fillBulk(const bulk::BulkSize& size) {
    QTextStream out(stdout);
    QElapsedTimer clock;
    clock.start();
    // Seconds with one decimal; 12345 ms prints as "12.3".
    const auto elapsed = [&clock] { return QString::number(clock.elapsed() / 1000.0, 'f', 1); };
    bulk::BulkGenerator generator(db::connection());
    generator.setProgress(
        [&](const QString& message) { out << "[" << elapsed() << " s] " << message << Qt::endl; });
    out << "Gerando " << size.orders << " pedidos, " << size.customers << " clientes e " << size.products
        << " produtos" << Qt::endl;
    const bulk::BulkCounts added = generator.run(size);
    out << "Concluído em " << elapsed() << " s: " << added.customers << " clientes, " << added.products
        << " produtos, " << added.employees << " funcionários, " << added.vehicles << " veículos, "
        << added.orders << " pedidos, " << added.problems << " defeitos, " << added.lines << " itens, "
        << added.technicians << " técnicos, " << added.appointments << " agendamentos" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Instala o esquema do Retifix e os dados de demonstração, ou gera um banco grande."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("install | demo | bulk"));
    parser.addOption({QStringLiteral("database"), QStringLiteral("Nome do banco."), QStringLiteral("nome")});
    parser.addOption(
        {QStringLiteral("orders"), QStringLiteral("bulk: pedidos (1000000)."), QStringLiteral("n")});
    parser.addOption(
        {QStringLiteral("customers"), QStringLiteral("bulk: clientes (200000)."), QStringLiteral("n")});
    parser.addOption(
        {QStringLiteral("products"), QStringLiteral("bulk: produtos (20000)."), QStringLiteral("n")});
    parser.process(application);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QString name = parser.value(QStringLiteral("database"));
    const QStringList commands = {QStringLiteral("install"), QStringLiteral("demo"), QStringLiteral("bulk")};
    // An unknown or missing command, or no database name, prints usage and exits with code 2
    // before anything touches the server.
    if (!commands.contains(command) || name.isEmpty()) {
        err << "uso: retifix-db install|demo --database NOME\n"
               "     retifix-db bulk --database NOME [--orders N] [--customers N] [--products N]\n";
        return 2;
    }
    bulk::BulkSize size;
    // Sizes are validated for every command, even install and demo, which ignore them.
    if (!bulkSize(parser, &size)) {
        err << "--orders, --customers e --products pedem números inteiros não negativos\n";
        return 2;
    }

    db::ConnectionParams params = db::serverFromEnvironment();
    // Filling a million orders runs statements that take minutes on purpose.
    params.timeout = 0;
    try {
        QString error;
        // First a connection without a database, used only to create the named one. The default
        // connection is then opened on that database.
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
        // Returns how many schema scripts this run applied; zero when the database is already
        // current.
        const int applied = installer.install();
        QTextStream(stdout) << "Esquema na versão " << installer.currentVersion() << " (" << applied
                            << " script(s) aplicados)\n";
        // Installer notes go to the error channel as warnings and do not change the exit code.
        for (const QString& note : installer.notes())
            err << "Aviso: " << note << "\n";
        // install stops after the schema; demo also loads the demo workshop; bulk fills generated
        // data and returns its own exit code.
        if (command == QLatin1String("demo")) {
            demo::loadDemoData(db::connection());
            QTextStream(stdout) << "Dados de demonstração carregados\n";
        } else if (command == QLatin1String("bulk")) {
            return fillBulk(size);
        }
    } catch (const db::Error& error) {
        err << "Erro: " << error.message() << "\n";
        return 1;
    }
    return 0;
}
