// retifix-gallery: renders windows with the demo workshop to PNG files, headless
// (QT_QPA_PLATFORM=offscreen), as the user would see them after logging in as ADMIN.
//   retifix-gallery --out DIR [--fresh-demo | --database NAME] [window...]
// The server comes from RETIFIX_DB_HOST/PORT/USER/PASSWORD.

#include "app/Application.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/ServerEnvironment.h"
#include "demo/DemoData.h"
#include "gallery/GalleryWindows.h"
#include "items/TfrmConsultaProdutos.h"
#include "management/OrderListWindows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // The application is set up and the recorder installed before any window exists, so every
    // message a window shows goes through the recorder and is counted against it.
    QApplication application(argc, argv);
    app::setupApplication(application);
    gallery::RecordingInteraction interaction;
    ui::setInteraction(&interaction);
    // These registrations come before the parser and any window; the product lookup and order list
    // windows are built only further down.
    items::registerProductLookup();
    management::registerOrderListWindows();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Pasta das imagens."), QStringLiteral("pasta")});
    parser.addOption(
        {QStringLiteral("database"), QStringLiteral("Banco com dados."), QStringLiteral("nome")});
    parser.addOption(
        {QStringLiteral("fresh-demo"), QStringLiteral("Cria um banco novo com a demonstração.")});
    parser.addPositionalArgument(QStringLiteral("janela"),
                                 QStringLiteral("Janelas a desenhar (todas se omitido)."));
    // QCommandLineParser::process handles --help and rejects unknown options by exiting, before
    // any connection is opened.
    parser.process(application);
    QTextStream err(stderr);

    db::ConnectionParams server = db::serverFromEnvironment();
    const bool fresh = parser.isSet(QStringLiteral("fresh-demo"));
    QString database = parser.value(QStringLiteral("database"));
    const QString out = parser.value(QStringLiteral("out"));
    // --out is always needed, and so is --database unless --fresh-demo makes a database of its
    // own. A usage error returns 2, while a run with failed windows returns 1.
    if (out.isEmpty() || (!fresh && database.isEmpty())) {
        err << "uso: retifix-gallery --out PASTA (--fresh-demo | --database NOME) [janela...]\n";
        return 2;
    }

    QString error;
    // The "server" connection is kept as the admin handle: it creates and drops the fresh database
    // and is still open for the drop after db::close() at the end.
    if (!db::open(server, &error, QStringLiteral("server"))) {
        err << "Não foi possível conectar: " << error << "\n";
        return 1;
    }
    const QSqlDatabase admin = db::connection(QStringLiteral("server"));
    int failures = 0;
    try {
        if (fresh) {
            // The process id keeps concurrent runs from sharing a database. The database is
            // dropped first, in case one with the same name is left from an earlier process.
            database = QStringLiteral("gallery_%1").arg(QCoreApplication::applicationPid());
            db::dropDatabase(admin, database);
            db::createDatabase(admin, database);
            db::ConnectionParams params = server;
            params.database = database;
            // The schema and demo data go in through a separate "install" connection, which is
            // closed before any window opens.
            if (!db::open(params, &error, QStringLiteral("install")))
                throw db::Error(error);
            db::SchemaInstaller installer(db::connection(QStringLiteral("install")));
            installer.install();
            demo::loadDemoData(db::connection(QStringLiteral("install")));
            db::close(QStringLiteral("install"));
        }

        // The windows start as the program does: from sys.txt and banco.txt in their folder.
        QTemporaryDir folder;
        const gallery::Context context = gallery::programFolder(folder.path(), server, database);

        // The windows that do not start the program work on the connection it would have opened.
        db::ConnectionParams params = server;
        params.database = database;
        // This open passes no connection name, and it is the connection the windows' own queries
        // run on.
        if (!db::open(params, &error))
            throw db::Error(error);
        QDir().mkpath(out);
        const auto all = gallery::windows();
        QStringList names = parser.positionalArguments();
        // With no window named, every factory runs in the map's key order.
        if (names.isEmpty()) {
            for (const auto& [name, factory] : all)
                names << name;
        }
        for (const QString& name : names) {
            const auto it = all.find(name);
            // An unknown name counts as a failure but does not stop the remaining windows.
            if (it == all.end()) {
                err << "janela desconhecida: " << name << "\n";
                ++failures;
                continue;
            }
            // Any message shown while the window is built, shown or settled raises complaints past
            // this snapshot and fails that window.
            const int before = interaction.complaints;
            std::unique_ptr<QWidget> window = it->second(context);
            window->show();
            // One event pass lets the window lay itself out. settle then waits for its queries, so
            // the picture shows loaded data.
            QCoreApplication::processEvents();
            gallery::settle(*window);
            const QString file = QDir(out).filePath(name + QStringLiteral(".png"));
            // A window fails when its picture cannot be saved or when it showed a message. Only
            // the files that were written are printed to stdout.
            if (!window->grab().save(file) || interaction.complaints != before) {
                err << "falhou: " << name << "\n";
                ++failures;
            } else {
                QTextStream(stdout) << file << "\n";
            }
            // The window is destroyed by its unique_ptr when the iteration ends.
            window->hide();
        }
    } catch (const db::Error& e) {
        err << "Erro: " << e.message() << "\n";
        ++failures;
    }
    // The connections are closed before the fresh database is dropped.
    db::close();
    if (fresh)
        db::dropDatabase(admin, database);
    return failures == 0 ? 0 : 1;
}
