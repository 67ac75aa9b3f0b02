// retifix-load: N workstations of a workshop on one database, each a process of its own with its own
// connection, driving the program's logic through random counter actions on a small shared set of
// products; then the invariants every shop relies on, checked and printed.
//   retifix-load --fresh | --database NAME  [--workstations N] [--actions M] [--seconds T] [--seed S]
//                [--kill-server DIR [--kills K]] [--ports P1,P2,...]
// The server comes from RETIFIX_DB_HOST/PORT/USER/PASSWORD. --kill-server names the folder of a
// server started by scripts/dbserver.sh (with DB_FLUSH_AT_COMMIT=2, so that a commit outlives the
// process): it is killed (SIGKILL) and started again K times during the run. --ports spreads the workstations
// over the nodes of a cluster. Exits 0 only when every workstation ended, no action's result contradicted its
// report and every invariant holds.

#include "app/LoginLogic.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/ServerEnvironment.h"
#include "demo/DemoData.h"
#include "load/Invariants.h"
#include "load/Workstation.h"
#include "ui/Interaction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <memory>

namespace {

// In a worker process this stream is the journal that the coordinator reads through the child's
// standard output. In the coordinator it carries the printed report. Error text from every worker
// is forwarded to the coordinator's err.
QTextStream out(stdout);
QTextStream err(stderr);

// The shared set: the first merchandise and services of the catalogue, the customers and the
// plates of earlier orders.
load::Shared readShared(qlonglong primeiroPedido) {
    load::Shared shared;
    shared.primeiroPedido = primeiroPedido;
    // Takes up to six resale items that are neither excluded nor raw material, plus up to two
    // non-resale items, each ordered by code. Every process reading the same database therefore
    // gets the same small set.
    for (const QSqlRecord& row : db::rows(db::exec(QStringLiteral(
             "(select codprod from cadprod where revenda='S' and ifnull(excluido,'N')='N' and "
             "ifnull(materiaprima,'N')='N' order by codprod limit 6) union all (select codprod from cadprod "
             "where revenda='N' and ifnull(excluido,'N')='N' order by codprod limit 2)"))))
        shared.produtos << row.value(0).toLongLong();
    for (const QSqlRecord& row : db::rows(db::exec(
             QStringLiteral("select codcli from cadcliente where codcli > 0 order by codcli limit 20"))))
        shared.clientes << row.value(0).toLongLong();
    for (const QSqlRecord& row :
         db::rows(db::exec(QStringLiteral("select distinct placa from pedido where placa is not null and "
                                          "placa <> '' order by placa limit 20"))))
        shared.placas << row.value(0).toString();
    // All three lists must be non-empty, since each action draws from them. The coordinator calls
    // this once before spawning workers, so an unsuitable database fails before any process
    // starts.
    if (shared.produtos.isEmpty() || shared.clientes.isEmpty() || shared.placas.isEmpty())
        throw db::Error(QStringLiteral("o banco não tem produtos, clientes e placas para a carga"));
    return shared;
}

// Connects, waiting for a server that may be starting again.
void connectPatiently(const db::ConnectionParams& params) {
    QString error;
    // Tries again every 100 ms. It throws once the open fails with attempt at 300, after 300
    // sleeps, which is about 30 seconds of waiting for a restarting server.
    for (int attempt = 0; !db::open(params, &error); ++attempt) {
        if (attempt == 300)
            throw db::Error(QStringLiteral("Não foi possível conectar: ") + error);
        QThread::msleep(100);
    }
}

// Runs in each child that the coordinator starts with --worker. It connects, logs in, reads the
// shared set and runs one Workstation whose journal goes to stdout. Any db::Error propagates to
// main, which exits 1 and so counts this station as crashed.
int worker(const QCommandLineParser& parser, const db::ConnectionParams& params) {
    connectPatiently(params);
    // A refused login says why on the error channel.
    class Login : public ui::Unattended {
        void message(const QString&, const QString& text, ui::Icon) override { err << text << "\n"; }
    } login;
    // The message-printing interaction is installed only around the login attempt and removed
    // right after it.
    ui::setInteraction(&login);
    // Every workstation logs in as the shop's administrator, as the demo workshop has it.
    if (app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin")).outcome !=
        app::LoginResult::Outcome::LoggedIn)
        throw db::Error(QStringLiteral("login recusado"));
    ui::setInteraction(nullptr);
    // The coordinator passes its computed first order number here, so every station agrees on
    // which orders belong to the run.
    load::Shared shared = readShared(parser.value(QStringLiteral("first")).toLongLong());
    // Empty parts are skipped, so an empty --only value yields an empty list.
    shared.somente = parser.value(QStringLiteral("only")).split(u',', Qt::SkipEmptyParts);
    load::Workstation station(parser.value(QStringLiteral("worker")).toInt(),
                              parser.value(QStringLiteral("seed")).toUInt(), shared, out);
    station.run(parser.value(QStringLiteral("actions")).toInt(),
                parser.value(QStringLiteral("seconds")).toInt());
    return 0;
}

struct Tally {
    int ok = 0;
    int recusa = 0;
    int falha = 0;
};

// Reads the workstations' journals as they come.
class Journals {
public:
    // Each line is split on spaces into kind, action and key. A line that is empty or unknown
    // leaves every counter unchanged.
    void read(const QByteArray& text) {
        for (const QByteArray& raw : text.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            const QString kind = line.section(u' ', 0, 0);
            const QString action = line.section(u' ', 1, 1);
            // A missing or non-numeric third field gives a key of 0.
            const qlonglong key = line.section(u' ', 2, 2).toLongLong();
            // This is recorded before the kind is looked at, so even a refused or failed cancel or
            // deletion excuses that order's absence later. For example, "falha excluir 1234 ..."
            // still adds 1234.
            if (action == QLatin1String("cancelar") || action == QLatin1String("excluir"))
                deletionTried << key;
            if (kind == QLatin1String("ok")) {
                ++tally[action].ok;
                // Only ok, recusa and falha lines count toward done; retries and violations don't.
                // The coordinator schedules server kills from this count.
                ++done;
                if (action == QLatin1String("aprovar-peca"))
                    ++approved[key];
                if (action == QLatin1String("nova-os") || action == QLatin1String("placa"))
                    created << key;
            } else if (kind == QLatin1String("recusa")) {
                ++tally[action].recusa;
                ++done;
            } else if (kind == QLatin1String("falha")) {
                ++tally[action].falha;
                ++done;
                // Failures are grouped by their text from the fourth field onward, cut to 90
                // characters, so repeats of one error collapse into one counted line.
                failures[line.section(u' ', 3).left(90)] += 1;
            } else if (kind == QLatin1String("reinicio")) {
                ++retries;
            } else if (kind == QLatin1String("violacao")) {
                // Everything after the kind word is kept as the violation's text.
                violations << line.section(u' ', 1);
            }
        }
    }

    QMap<QString, Tally> tally;
    QHash<qlonglong, int> approved;
    QList<qlonglong> created;
    QSet<qlonglong> deletionTried; // orders a cancel or a deletion was tried on, whatever came of it
    QMap<QString, int> failures;
    QStringList violations;
    int done = 0;
    int retries = 0;
};

// Kills the server of the folder with SIGKILL and starts it again on its port.
bool restartServer(const QString& folder, int port) {
    // The script gets "restart" as $0, the folder as $1 and the port as $2. It sources the server
    // script, reads the pid file, sends SIGKILL, then polls every 0.05 s until the pid is gone
    // before starting the server again. Each step is joined by &&, so the first failing step ends
    // the chain with a nonzero exit. Output is forwarded to this process's own channels.
    QProcess bash;
    bash.setProcessChannelMode(QProcess::ForwardedChannels);
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("source '%1' && pid=$(cat \"$1/mysqld.pid\") && kill -KILL \"$pid\" && "
                               "while kill -0 \"$pid\" 2>/dev/null; do sleep 0.05; done && "
                               "DB_FLUSH_AT_COMMIT=2 db_start \"$1\" \"$2\" 64M")
                    .arg(QStringLiteral(RETIFIX_DBSERVER_SCRIPT)),
                QStringLiteral("restart"), folder, QString::number(port)});
    // False if bash runs past 120 s or exits nonzero.
    return bash.waitForFinished(120000) && bash.exitCode() == 0;
}

int coordinator(const QCommandLineParser& parser, db::ConnectionParams params) {
    // Each count is clamped to at least 1; a missing or non-numeric value parses as 0 and becomes
    // 1.
    const int stations = std::max(1, parser.value(QStringLiteral("workstations")).toInt());
    const int actions = std::max(1, parser.value(QStringLiteral("actions")).toInt());
    const int seconds = std::max(1, parser.value(QStringLiteral("seconds")).toInt());
    const quint32 seed = parser.value(QStringLiteral("seed")).toUInt();
    const QString killFolder = parser.value(QStringLiteral("kill-server"));
    // Kills only happen when --kill-server names a folder.
    const int kills = killFolder.isEmpty() ? 0 : parser.value(QStringLiteral("kills")).toInt();
    QList<int> ports;
    for (const QString& port : parser.value(QStringLiteral("ports")).split(u',', Qt::SkipEmptyParts))
        ports << port.toInt();
    if (ports.isEmpty())
        ports << params.port;
    // The coordinator's own connection and the server restart both use the first port, so with
    // several nodes only that node is killed.
    params.port = ports.first();

    const bool fresh = parser.isSet(QStringLiteral("fresh"));
    if (fresh) {
        // The name carries the coordinator's pid, so concurrent fresh runs don't collide. It is
        // dropped and created over a connection with no database selected.
        params.database = QStringLiteral("load_%1").arg(QCoreApplication::applicationPid());
        QString error;
        db::ConnectionParams server = params;
        server.database.clear();
        if (!db::open(server, &error, QStringLiteral("server")))
            throw db::Error(QStringLiteral("Não foi possível conectar: ") + error);
        db::dropDatabase(db::connection(QStringLiteral("server")), params.database);
        db::createDatabase(db::connection(QStringLiteral("server")), params.database);
        db::close(QStringLiteral("server"));
        connectPatiently(params);
        db::SchemaInstaller(db::connection()).install();
        demo::loadDemoData(db::connection());
    } else {
        connectPatiently(params);
    }
    // One past the highest existing order number, or 1 on an empty table. For example, a maximum
    // of 57 makes orders from 58 on belong to the run.
    const qlonglong primeiro =
        db::scalar(QStringLiteral("select ifnull(max(numped), 0) + 1 from pedido")).toLongLong();
    // Built before any worker starts, from the same first order number.
    const load::Invariants invariants(primeiro);
    readShared(primeiro); // refuses a database without what the workstations need

    out << "Carga: " << stations << " estações × " << actions << " ações (até " << seconds << " s), "
        << "banco " << params.database << ", " << ports.size() << " nó(s), " << kills
        << " queda(s) do servidor\n";
    out.flush();

    Journals journals;
    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < stations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::SeparateChannels);
        // Ports are dealt round-robin. With 4 stations and ports 3307,3308, stations get 3307,
        // 3308, 3307, 3308.
        process->setProcessEnvironment([&] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("RETIFIX_DB_PORT"), QString::number(ports.at(i % ports.size())));
            return env;
        }());
        QProcess* raw = process.get();
        QObject::connect(raw, &QProcess::readyReadStandardOutput,
                         [raw, &journals] { journals.read(raw->readAllStandardOutput()); });
        QObject::connect(raw, &QProcess::readyReadStandardError,
                         [raw] { err << QString::fromUtf8(raw->readAllStandardError()); });
        // Each child re-runs this executable as worker i+1, numbered from 1. The seed is
        // seed*1000+i, so seed 1 gives 1000, 1001, and so on: different per station but
        // reproducible. --only is passed through even when empty.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--worker"), QString::number(i + 1), QStringLiteral("--database"),
                        params.database, QStringLiteral("--first"), QString::number(primeiro),
                        QStringLiteral("--actions"), QString::number(actions), QStringLiteral("--seconds"),
                        QString::number(seconds), QStringLiteral("--seed"), QString::number(seed * 1000 + i),
                        QStringLiteral("--only"), parser.value(QStringLiteral("only"))});
        processes.push_back(std::move(process));
    }

    // The server goes away at even steps of the run's actions.
    int restarts = 0;
    // Kill k+1 fires once done reaches total*(k+1)/(kills+1). With 4×300 = 1200 actions and 2
    // kills, that is after 400 and after 800 reported actions. If stations stop on time first,
    // some kills never fire, and the result fails.
    const qint64 total = qint64(stations) * actions;
    auto running = [&] {
        return std::any_of(processes.begin(), processes.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    while (running()) {
        // Processing events delivers the readyRead signals that feed the journals. The short wait
        // on each process keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (const auto& p : processes)
            p->waitForReadyRead(10);
        if (restarts < kills && journals.done >= total * (restarts + 1) / (kills + 1)) {
            out << "Servidor derrubado (SIGKILL) após " << journals.done << " ações; reiniciando\n";
            out.flush();
            // This blocks the loop until the server is back, so journal lines that arrive
            // meanwhile are read on the next pass.
            if (!restartServer(killFolder, params.port))
                throw db::Error(QStringLiteral("o servidor não voltou"));
            ++restarts;
        }
    }
    // Drains what the children wrote before exiting that no signal delivered.
    for (const auto& p : processes)
        journals.read(p->readAllStandardOutput());
    const double elapsed = clock.elapsed() / 1000.0;

    int crashed = 0;
    // A station counts as crashed if it did not exit normally with code 0, including a worker that
    // threw.
    for (const auto& p : processes)
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++crashed;

    out << "\n| Ação | ok | recusada | falhou |\n|---|---:|---:|---:|\n";
    for (auto it = journals.tally.cbegin(); it != journals.tally.cend(); ++it)
        out << "| " << it.key() << " | " << it->ok << " | " << it->recusa << " | " << it->falha << " |\n";
    out << "\nAções: " << journals.done << " em " << QString::number(elapsed, 'f', 1) << " s ("
        << QString::number(journals.done / elapsed, 'f', 1)
        << " por segundo); reinícios por conflito (1213): " << journals.retries
        << "; quedas do servidor superadas: " << restarts << "\n";
    for (auto it = journals.failures.cbegin(); it != journals.failures.cend(); ++it)
        out << "  falha ×" << it.value() << ": " << it.key() << "\n";

    // Also fails when fewer kills happened than were asked for.
    bool ok = crashed == 0 && journals.violations.isEmpty() && restarts == kills;
    out << "\nInvariantes:\n";
    out << (crashed == 0 ? "  OK " : "  FALHOU ") << "toda estação terminou (" << stations - crashed << " de "
        << stations << ")\n";
    out << (journals.violations.isEmpty() ? "  OK " : "  FALHOU ")
        << "nenhuma ação relatou um resultado que o banco não mostra\n";
    for (const QString& violation : journals.violations.mid(0, 10))
        out << "     " << violation << "\n";

    // Every order reported made is there, or a deletion took it since.
    QStringList lost;
    QSet<qlonglong> numbers;
    // A number reported made twice is a fault. A number that is absent is a fault only if no
    // cancel or deletion was ever tried on it.
    for (const qlonglong numped : journals.created) {
        if (numbers.contains(numped))
            lost << QStringLiteral("pedido %1 relatado criado duas vezes").arg(numped);
        numbers.insert(numped);
        const bool there =
            db::scalar(QStringLiteral("select count(*) from pedido where numped=?"), {numped}).toInt();
        if (!there && !journals.deletionTried.contains(numped))
            lost << QStringLiteral("pedido %1 relatado criado e ausente").arg(numped);
    }
    out << (lost.isEmpty() ? "  OK " : "  FALHOU ") << "todo pedido relatado criado existe ou foi excluído\n";
    for (const QString& fault : lost.mid(0, 10))
        out << "     " << fault << "\n";
    ok = ok && lost.isEmpty();

    // Each check is printed with up to ten of its faults, and any fault fails the run.
    for (const load::Invariants::Check& check : invariants.check(journals.approved)) {
        out << (check.faults.isEmpty() ? "  OK " : "  FALHOU ") << check.name << "\n";
        for (const QString& fault : check.faults.mid(0, 10))
            out << "     " << fault << "\n";
        ok = ok && check.faults.isEmpty();
    }
    out << (ok ? "\nResultado: todas as invariantes valem\n" : "\nResultado: FALHOU\n");
    out.flush();
    // Only a fresh database from a run that passed is dropped, unless --keep is given; a failing
    // one stays for inspection.
    if (fresh && ok && !parser.isSet(QStringLiteral("keep")))
        db::exec(QStringLiteral("drop database ") + db::quoted(params.database));
    return ok ? 0 : 1;
}

} // namespace

// One executable plays both roles: --worker makes it a station process, otherwise it coordinates.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("fresh"), QStringLiteral("Cria um banco novo com a demonstração.")},
        {QStringLiteral("keep"), QStringLiteral("Mantém o banco novo depois da carga.")},
        {QStringLiteral("database"), QStringLiteral("Banco da carga."), QStringLiteral("nome")},
        {QStringLiteral("workstations"), QStringLiteral("Estações simuladas."), QStringLiteral("n"),
         QStringLiteral("4")},
        {QStringLiteral("actions"), QStringLiteral("Ações por estação."), QStringLiteral("n"),
         QStringLiteral("300")},
        {QStringLiteral("seconds"), QStringLiteral("Tempo máximo de cada estação."), QStringLiteral("s"),
         QStringLiteral("600")},
        {QStringLiteral("seed"), QStringLiteral("Semente dos sorteios."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("kill-server"), QStringLiteral("Pasta do servidor a derrubar durante a carga."),
         QStringLiteral("pasta")},
        {QStringLiteral("kills"), QStringLiteral("Quantas quedas."), QStringLiteral("n"),
         QStringLiteral("2")},
        {QStringLiteral("ports"), QStringLiteral("Portas dos nós do cluster."), QStringLiteral("p1,p2,...")},
        {QStringLiteral("only"), QStringLiteral("Só estas ações (para isolar uma falha)."),
         QStringLiteral("a,b,...")},
        {QStringLiteral("worker"), QStringLiteral("(interno) número da estação."), QStringLiteral("n")},
        {QStringLiteral("first"), QStringLiteral("(interno) primeiro pedido da carga."), QStringLiteral("n")},
    });
    parser.process(application);
    // The server comes from the environment. The database name is whatever --database gave, empty
    // when it is absent.
    db::ConnectionParams params = db::serverFromEnvironment();
    params.database = parser.value(QStringLiteral("database"));
    try {
        if (parser.isSet(QStringLiteral("worker")))
            return worker(parser, params);
        // A coordinator needs either a fresh database or a named one; without either it exits with
        // usage code 2.
        if (!parser.isSet(QStringLiteral("fresh")) && params.database.isEmpty()) {
            err << "uso: retifix-load (--fresh | --database NOME) [opções]\n";
            return 2;
        }
        return coordinator(parser, params);
    } catch (const db::Error& error) {
        err << "retifix-load: " << error.message() << "\n";
        return 1;
    }
}
