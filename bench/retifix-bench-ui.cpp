// retifix-bench-ui: what the counter waits for over a large database, through the program's own
// logic and windows (offscreen):
//   - each interactive action's median time, the statements it sends, and that time as a multiple
//     of (statements x one indexed point select's round trip, measured in the same run);
//   - the longest the interface thread is blocked while a search field is typed into, one key at
//     a time (a timer on the event loop notes every gap between its ticks);
//   - the resident memory with the editor, the order list and the yard monitor open.
//   retifix-bench-ui [--database NAME] [--runs N] [--skip-actions] [--skip-typing]
// The server comes from RETIFIX_DB_HOST/PORT/USER/PASSWORD. The writes work on orders made for the
// run, which are deleted, with every row that names them, before it ends.

#include "agenda/TfrmAgendamento.h"
#include "checklists/TfrmCheckOsFechada.h"
#include "core/Session.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/ServerEnvironment.h"
#include "db/StatementStats.h"
#include "db/Transaction.h"
#include "items/DefeitoLogic.h"
#include "items/TfrmConsultaProdutos.h"
#include "items/TfrmProcProdOS.h"
#include "lookups/TfrmBuscaClienteChassi.h"
#include "lookups/TfrmConsultaObs.h"
#include "lookups/TfrmHistoricoVeiculos.h"
#include "lookups/TfrmLocalizarVeiculo.h"
#include "lookups/TfrmPesquisaTecnicoOS.h"
#include "lookups/TfrmProcuraClienteOSParticular.h"
#include "management/OrderList.h"
#include "management/StatusMoves.h"
#include "management/TfrmProcuraDeOS.h"
#include "monitor/TfrmStatistica.h"
#include "orders/OsEditorLogic.h"
#include "orders/TfrmOsParticular.h"
#include "registries/CustomerLogic.h"
#include "registries/EmployeeLogic.h"
#include "registries/MunicipalityList.h"
#include "registries/ProductRegistry.h"
#include "registries/SmallRegistries.h"
#include "registries/TfmCadEquipe.h"
#include "registries/TfrmCadBox.h"
#include "registries/TfrmCadGarantias.h"
#include "registries/TfrmCadastroClientes.h"
#include "registries/TfrmCadastroDeFuncionarios.h"
#include "registries/TfrmCadastroProdutos.h"
#include "registries/TfrmCadastroUsuario.h"
#include "registries/TfrmProcMunicipios.h"
#include "registries/UsersLogic.h"
#include "ui/Interaction.h"
#include "ui/SearchList.h"
#include "warranty/TfrmServEmGarantia.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace db::col;

// Says yes to every question (the writes of the run must go through); what would pop up is printed.
class Yes : public ui::Unattended {
public:
    // Every confirmation the program asks for is answered yes, so cancelling, deleting and saving
    // inside the timed actions run to the end instead of stopping at a dialog.
    bool question(const QString&, const QString&) override { return true; }
    void message(const QString& caption, const QString& text, ui::Icon) override {
        // While quiet is set, messages are swallowed, so a section that raises many of them
        // neither floods stderr nor spends its timed runs printing; main turns it on around the
        // actions and the typing and off again afterwards.
        if (!quiet)
            QTextStream(stderr) << "mensagem: " << caption << ": " << text << "\n";
    }
    bool quiet = false;
};

// The Markdown report alone goes to stdout, while progress lines and messages go to stderr, so the
// table can be redirected to a file by itself.
QTextStream out(stdout);

// The list is taken by value so the caller's order is untouched. For an even count the upper of
// the two middle values is used: {1, 2, 3, 9} sorts to index 4/2 = 2, giving 3. An empty list
// gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Two decimals below 10 ms and none above it: 3.456 prints as "3.46" and 123.4 as "123".
QString ms(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 0);
}

// Searches and waits as the window would until its first rows are shown.
void firstPage(ui::SearchList& list) {
    // The flag is raised by the list's listed signal, which is connected before search is called
    // so that a signal emitted during the call itself is still caught.
    bool shown = false;
    const QMetaObject::Connection connection =
        QObject::connect(&list, &ui::SearchList::listed, [&shown] { shown = true; });
    list.search(QString());
    QElapsedTimer clock;
    clock.start();
    // The wait gives up after 60 seconds, in slices of at most 50 ms, so a list that never reports
    // still returns, and its time shows as about a minute.
    while (!shown && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The lambda holds a reference to the local flag, so it must be disconnected before the
    // function returns; a later listed signal would otherwise write to a variable that no longer
    // exists.
    QObject::disconnect(connection);
}

// One row of the actions table. statements is the average over the runs, so it can be fractional:
// 9 runs that send 25 statements in all give about 2.8.
struct Timed {
    QString action;
    double median = 0;     // ms
    double worst = 0;      // ms
    double statements = 0; // per run
};

// Runs the action the given number of times; before and after run, untimed and uncounted.
Timed measure(const QString& action, int runs, const std::function<void()>& run,
              const std::function<void()>& before = {}, const std::function<void()>& after = {}) {
    // Only run is timed and counted; before and after are called outside the clock and outside the
    // two statementsSent readings.
    QList<double> times;
    quint64 statements = 0;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        // The difference between this reading and the one after run is what run alone sent; the
        // total over all runs is then divided by runs.
        const quint64 sent = db::statementsSent(true);
        QElapsedTimer timer;
        timer.start();
        run();
        // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds with
        // sub-millisecond precision.
        times << timer.nsecsElapsed() / 1e6;
        statements += db::statementsSent(true) - sent;
        if (after)
            after();
    }
    // Every call in this file passes at least one run (runs is clamped to 1 or more, and the fixed
    // counts are 2000 and 50), so times is never empty when max_element reads it.
    const Timed timed{action, median(times), *std::max_element(times.begin(), times.end()),
                      double(statements) / runs};
    QTextStream(stderr) << action << ": " << timed.median << " ms, " << timed.statements << " statements\n";
    return timed;
}

// Resident memory of this process, in MB.
double residentMb() {
    // Reads the Linux process status file. The VmRSS line looks like "VmRSS:   123456 kB", so
    // 123456 / 1024 gives about 120.6 MB. When the file can't be opened or has no such line, -1 is
    // returned and the report prints it as it is.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// Every row of every table that names one of the run's orders, then the orders themselves.
void deleteRunOrders(const QList<qlonglong>& numbers) {
    // With no orders made, nothing is deleted and information_schema is never queried.
    if (numbers.isEmpty())
        return;
    // Found once per call: every base table of the current database that has a column named numped
    // in any letter case, except pedido itself, which is deleted last, after every row that names
    // the order.
    const QStringList tables = [] {
        QStringList names;
        QSqlQuery query = db::exec(QStringLiteral(
            "select table_name from information_schema.columns where table_schema = database() and "
            "lower(column_name) = 'numped' and lower(table_name) <> 'pedido' and table_name in "
            "(select table_name from information_schema.tables where table_schema = database() and "
            "table_type = 'BASE TABLE')"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }();
    for (const qlonglong numped : numbers) {
        for (const QString& table : tables)
            db::exec(QStringLiteral("delete from %1 where numped = ?").arg(db::quoted(table)), {numped});
        db::exec(QStringLiteral("delete from pedido where numped = ?"), {numped});
    }
}

// ---- the interface thread while typing --------------------------------------------------------

// Notes the longest gap between two turns of the event loop: a 1 ms timer that can't tick while
// something runs on the interface thread.
class Probe : public QObject {
public:
    // A precise 1 ms timer ticks on every free turn of the loop. Each tick records the time since
    // the previous tick, so a handler that blocks the thread for 80 ms leaves a gap of about 80
    // ms. The machine's own scheduling delays are counted too.
    Probe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_worst = std::max(m_worst, m_clock.nsecsElapsed() / 1e6);
            m_clock.restart();
        });
    }
    // Resets the worst gap and restarts the clock, so the first gap is measured from this call and
    // not from construction.
    void start() {
        m_worst = 0;
        m_clock.start();
        m_timer.start();
    }
    // Returns the worst gap seen since start; the timer stops ticking, but the value stays
    // readable until the next start.
    double stop() {
        m_timer.stop();
        return m_worst;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_worst = 0;
};

// Times every event the interface thread handles (outermost dispatch only): the longest, and what
// it was, tell which handler kept the thread from the user.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Nested dispatches (m_depth above zero) are passed through untimed because the outer
    // dispatch's time already includes them. Events handled on other threads are passed through
    // too, so m_depth and m_worst are only ever touched by the interface thread.
    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const double took = clock.nsecsElapsed() / 1e6;
        --m_depth;
        // Only the single longest event is kept, named by its receiver's class and the event
        // type's number, so the report can point at the handler that held the thread.
        if (took > m_worst) {
            m_worst = took;
            m_what = QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(receiver->metaObject()->className()))
                         .arg(int(event->type()));
        }
        return handled;
    }
    // Called before each field is typed into, so every field's worst handler is its own.
    void restart() {
        m_worst = 0;
        m_what.clear();
    }
    double worst() const { return m_worst; }
    const QString& what() const { return m_what; }

private:
    int m_depth = 0;
    double m_worst = 0;
    QString m_what;
};

// Keeps the event loop turning in slices of up to 5 ms until msecs have passed; timers, queued
// signals and finished searches are all delivered meanwhile.
void pump(int msecs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One row of the typing table: the window's name, the field's caption and what the probe and the
// application noted while it was typed into.
struct Field {
    QString window;
    QString field;
    double worst = 0;   // ms between two turns of the event loop (with the machine's own delays)
    double handler = 0; // ms of the longest event handled
    QString what;
    int keys = 0;
};

// The editable text fields a window offers while it is browsing: its searches.
QList<QLineEdit*> searchFields(QWidget* window) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            fields << edit;
    }
    return fields;
}

// The accessible name comes first, then the object name, and "(sem nome)" when both are empty.
QString captionOf(QLineEdit* edit) {
    if (!edit->accessibleName().isEmpty())
        return edit->accessibleName();
    return edit->objectName().isEmpty() ? QStringLiteral("(sem nome)") : edit->objectName();
}

// Each window gets the same 1366 x 740 size, so every window lays out and lists the same amount.
QList<Field> typeInto(const QString& name, QWidget* window, const QString& typed) {
    QList<Field> fields;
    window->resize(1366, 740);
    window->show();
    QApplication::setActiveWindow(window);
    // The lists the window loads on opening come in before typing starts, so their cost is not
    // charged to the first key.
    pump(1500); // its first lists come in
    Probe probe;
    for (QLineEdit* edit : searchFields(window)) {
        // Checked again because typing into an earlier field can hide or disable a later one.
        if (!edit->isVisible() || !edit->isEnabled())
            continue;
        edit->setFocus();
        pump(50);
        Field field{name, captionOf(edit)};
        // The cast is valid only because main constructs the application as a TimedApplication.
        auto* app = static_cast<TimedApplication*>(QCoreApplication::instance());
        app->restart();
        probe.start();
        // Each character goes in through its own keyClicks call with 40 ms of event loop after it,
        // so every keystroke starts its own round of handling, as it would at the keyboard. A
        // seven-letter surname is 7 keys, about 280 ms, then 400 ms more.
        for (const QChar c : typed) {
            QTest::keyClicks(edit, QString(c));
            ++field.keys;
            pump(40); // a fast typist: 25 keys a second
        }
        // The extra 400 ms lets the search started by the last key finish inside the measured
        // span.
        pump(400);
        field.worst = probe.stop();
        field.handler = app->worst();
        field.what = app->what();
        QTextStream(stderr) << name << " / " << field.field << ": " << field.worst << " ms, handler "
                            << field.handler << " ms (" << field.what << ")\n";
        fields << field;
        // The field is emptied and the window left to settle, so the next field starts from the
        // window's unfiltered state.
        edit->clear();
        pump(400);
    }
    return fields;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must be a TimedApplication: typeInto casts the application instance to that type.
    TimedApplication application(argc, argv);
    Yes interaction;
    // Set before any program logic runs, so no dialog can block this unattended run.
    ui::setInteraction(&interaction);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Banco a medir."), QStringLiteral("nome"),
                      QStringLiteral("retifix_bulk")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Execuções de cada ação."), QStringLiteral("n"),
                      QStringLiteral("9")});
    parser.addOption({QStringLiteral("skip-actions"), QStringLiteral("Não mede as ações.")});
    parser.addOption({QStringLiteral("skip-typing"), QStringLiteral("Não mede a digitação nas buscas.")});
    parser.addOption(
        {QStringLiteral("fresh-statements"),
         QStringLiteral("Prepara cada comando de novo, como antes de guardá-los (comparação).")});
    parser.process(application);
    // A zero, negative or non-numeric --runs becomes 1.
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    // With --fresh-statements, statements are no longer kept between runs, for comparing the two
    // ways of sending them.
    db::setKeepStatements(!parser.isSet(QStringLiteral("fresh-statements")));

    db::ConnectionParams params = db::serverFromEnvironment();
    params.database = parser.value(QStringLiteral("database"));
    QString error;
    // Exits with 1 before anything is written when the server can't be reached.
    if (!db::open(params, &error)) {
        QTextStream(stderr) << "Não foi possível conectar: " << error << "\n";
        return 1;
    }

    // Collected as the orders are made, so the catch block can delete them if a later step fails.
    QList<qlonglong> made; // the orders made for the run
    QList<Timed> timed;
    QList<Field> typing;
    // floorText is the divisor of the "multiple" column; floorBound is only reported.
    double floorText = 0;
    double floorBound = 0;
    double rssBefore = 0;
    double rssOpen = 0;
    try {
        // The counter's session: the first active user, or (the large database has none) the first
        // employee at the first branch.
        QSqlQuery user = db::exec(
            QStringLiteral("select * from cadusuario where ifnull(status, 'S') <> 'N' order by codusur "
                           "limit 1"));
        core::Session& s = core::session();
        // The branch is fixed to 1 in both cases.
        s.CODFILIAL = QStringLiteral("1");
        if (user.next()) {
            s.QueryLogin = user.record();
            s.USUARIO = user.value(cadusuario::login).toString();
            s.CODPERFIL = user.value(cadusuario::perfil).toString();
            s.CODUSUARIO = user.value(cadusuario::codusur).toString();
            s.CODFUNC = user.value(cadusuario::CodFunc).toString();
        } else {
            s.USUARIO = QStringLiteral("BENCH");
            s.CODUSUARIO = QStringLiteral("1");
            // With no user row, the session takes the lowest employee code.
            s.CODFUNC = db::scalar(QStringLiteral("select min(codfunc) from cadfunc")).toString();
        }

        // What is typed and opened, taken from the data: an order of a third of the way through, its
        // vehicle and customer, a product with stock, a specialty.
        const qlonglong sample =
            db::scalar(QStringLiteral("select min(numped) + (max(numped) - min(numped)) "
                                      "div 3 from pedido where TipoOS='S' and codcli<>1"))
                .toLongLong();
        QSqlQuery vehicle =
            db::exec(QStringLiteral("select numped, codcli, placa from pedido where numped>=? "
                                    "and TipoOS='S' and codcli<>1 and placa<>'' order by "
                                    "numped limit 1"),
                     {sample});
        // Without such an order there is nothing to open or look up, so the run stops through the
        // catch block.
        if (!vehicle.next())
            throw db::Error(QStringLiteral("Nenhum pedido com placa no banco."));
        const qlonglong numped = vehicle.value(0).toLongLong();
        const qlonglong codcli = vehicle.value(1).toLongLong();
        const QString placa = vehicle.value(2).toString();
        // The first customer with a space in the name from the middle of the code range; section('
        // ', -1) keeps its last word, so "ANA MARIA SOUZA" gives "SOUZA", the text typed in the
        // searches.
        const QString surname =
            db::scalar(QStringLiteral(
                           "select cliente from cadcliente where codcli>=(select (min(codcli)+max(codcli)) "
                           "div 2 from cadcliente) and cliente like '% %' order by codcli limit 1"))
                .toString()
                .section(u' ', -1);
        // The first resold product with more than 100 in stock; its price and code feed "Insert a
        // line".
        const qlonglong codprod = db::scalar(QStringLiteral("select codprod from cadprod where qtestoque > "
                                                            "100 and revenda='S' order by codprod limit 1"))
                                      .toLongLong();
        const QVariant specialty =
            db::scalar(QStringLiteral("select min(codespecialidade) from cadespecialidade"));
        // The workshop queue's last place moves with every order queued; it is put back at the end.
        const QVariant queueBefore =
            db::scalar(QStringLiteral("select ultima from filaoficina where id = 1"));
        // Read now and printed with the value after the cleanup, to show whether the cancelled
        // order gave its stock back.
        const QVariant stockBefore =
            db::scalar(QStringLiteral("select qtestoque from cadprod where codprod = ?"), {codprod});

        // The floor: one indexed point select, as text (one round trip) and bound (as the program
        // sends its statements: the driver resets a kept statement before each run, a round trip more).
        const int floorRuns = 2000;
        // The order number is written into the text, so each run is a single round trip; the next
        // measure binds it instead.
        floorText = measure(QStringLiteral("Point select, text"), floorRuns, [&] {
                        db::scalar(QStringLiteral("select numped from pedido where numped = %1").arg(numped));
                    }).median;
        floorBound = measure(QStringLiteral("Point select, bound"), floorRuns, [&] {
                         db::scalar(QStringLiteral("select numped from pedido where numped = ?"), {numped});
                     }).median;
        // Both floors count as one statement each, and their worst is 0, so the worst column is
        // left blank; the text floor's multiple is 1.00 by construction.
        timed << Timed{QStringLiteral("Floor: one indexed point select (text)"), floorText, 0, 1}
              << Timed{QStringLiteral("One indexed point select, bound"), floorBound, 0, 1};
        // What any committed write costs at least: the server writes its log to disk at the commit.
        timed << measure(QStringLiteral("One row written and committed (and written back)"), 50, [] {
            db::Transaction transaction;
            db::exec(QStringLiteral("update filaoficina set ultima = ultima + ? where id = 1"), {1});
            db::exec(QStringLiteral("update filaoficina set ultima = ultima - ? where id = 1"), {1});
            transaction.commit();
        });

        if (!parser.isSet(QStringLiteral("skip-actions"))) {
            interaction.quiet = true;
            // Each run builds, creates and destroys its own editor, so the time includes create as
            // well as open.
            timed << measure(QStringLiteral("Open the editor on an order"), runs, [&] {
                orders::OsEditorLogic editor;
                editor.create();
                editor.open(numped);
            });

            // This editor is shared by every action below, which work on the order made just
            // after.
            orders::OsEditorLogic editor;
            editor.create();
            // After each untimed run, the new order's number is kept for deletion and the editor
            // cancels, so each run starts from the same state.
            timed << measure(
                QStringLiteral("\"Novo\""), runs, [&] { editor.novo(); }, {},
                [&] {
                    made << editor.order().number();
                    editor.cancelar();
                });
            // One more order is made and kept open: the remaining actions write to it.
            editor.novo();
            const qlonglong runOrder = editor.order().number();
            made << runOrder;
            timed << measure(QStringLiteral("Plate lookup (AchaPlaca)"), runs, [&] {
                editor.order().setValue(pedido::placa, placa);
                editor.AchaPlaca();
            });
            // The order is given the sample customer and posted, and one defect of the first
            // specialty is saved before lines are inserted into it.
            editor.order().setCustomerCodeText(QString::number(codcli));
            editor.order().post();
            items::DefeitoLogic defeito(editor);
            defeito.novo();
            defeito.tblProblema.setValue(QStringLiteral("codespecialidade"), specialty);
            defeito.salvar();
            interaction.quiet = false;
            timed << measure(QStringLiteral("Insert a line"), runs, [&] {
                editor.setEstouEditando(false);
                defeito.carregaProduto(QString::number(codprod));
                // The unit price goes in with a decimal comma and two places: 12.5 becomes
                // "12,50".
                defeito.inserir(QStringLiteral("1"),
                                QString::number(defeito.qryProduto.value(cadprod::punit).toDouble(), 'f', 2)
                                    .replace(u'.', u','),
                                QVariant());
            });
            // Before each timed save, the order is reopened untimed, so every run saves the same
            // freshly opened order.
            timed << measure(
                QStringLiteral("\"Salvar\""), runs, [&] { editor.salvar(); }, [&] { editor.open(runOrder); });
            int move = 0;
            // The move alternates so that each run really changes the status: run 1 makes move 1
            // (odd) and goes to AguardandoAprovacao, run 2 makes 2 and goes to AguardandoPeca, and
            // so on.
            timed << measure(QStringLiteral("Status move"), runs, [&] {
                management::StatusMoves::run(++move % 2 ? management::Move::AguardandoAprovacao
                                                        : management::Move::AguardandoPeca,
                                             runOrder);
            });
            timed << measure(QStringLiteral("Open the order list"), runs, [&] {
                management::OrderList list;
                firstPage(list);
            });
            // The window is built on the stack each run and destroyed at the end of it.
            timed << measure(QStringLiteral("Open the yard monitor"), runs, [&] {
                monitor::TfrmStatistica window;
                pump(0);
                QElapsedTimer clock;
                clock.start();
                // Both panels are in when no search of the window is running.
                while (clock.elapsed() < 60000) {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
                    if (!window.refreshing())
                        break;
                }
            });
            timed << measure(QStringLiteral("Customer registry: first page"), runs, [&] {
                registries::CustomerList list;
                firstPage(list);
            });
            timed << measure(QStringLiteral("Product registry: first page"), runs, [&] {
                registries::ProductList list([] { return registries::ProductFilter::Nome; });
                firstPage(list);
            });
            timed << measure(QStringLiteral("Municipality search: first page"), runs, [&] {
                registries::MunicipalityList list;
                firstPage(list);
            });
            // Each entry makes a new registry logic; measure owns it through unique_ptr, so every
            // run lists from a fresh object.
            const std::pair<QString, std::function<registries::RegistryLogic*()>> registries[] = {
                {QStringLiteral("Employees"), [] { return new registries::EmployeeLogic; }},
                {QStringLiteral("Users"), [] { return new registries::UsersLogic; }},
                {QStringLiteral("Bays"), [] { return registries::bays([] { return true; }); }},
                {QStringLiteral("Service areas"), [] { return registries::serviceAreas(); }},
                {QStringLiteral("Warranty types"), [] { return registries::warrantyTypes(); }},
                {QStringLiteral("Teams"), [] { return registries::teams(); }},
            };
            for (const auto& [name, make] : registries) {
                timed << measure(name + QStringLiteral(" registry: list"), runs, [&] {
                    std::unique_ptr<registries::RegistryLogic> logic(make());
                    logic->list();
                });
            }
            // The run's order goes as the editor deletes one (its lines give their stock back).
            editor.open(runOrder);
            editor.cancelar();
            interaction.quiet = false;
            deleteRunOrders(made);
            // Cleared so that a failure after this point does not try to delete the same orders
            // again.
            made.clear();
            // The queue's last place is written back only when a value was read at the start.
            if (queueBefore.isValid())
                db::exec(QStringLiteral("update filaoficina set ultima = ? where id = 1"), {queueBefore});
            const QVariant stockAfter =
                db::scalar(QStringLiteral("select qtestoque from cadprod where codprod = ?"), {codprod});
            QTextStream(stderr) << "estoque do produto " << codprod << ": " << stockBefore.toString()
                                << " -> " << stockAfter.toString() << "\n";
        }

        if (!parser.isSet(QStringLiteral("skip-typing"))) {
            interaction.quiet = true;
            orders::OsEditorLogic editor;
            editor.create();
            // The editor is opened on the sample order because several lookup windows below take
            // it.
            editor.open(numped);
            const std::pair<QString, std::function<QWidget*()>> windows[] = {
                {QStringLiteral("TfrmProcuraDeOS"), [] { return new management::TfrmProcuraDeOS; }},
                {QStringLiteral("TfrmProcuraClienteOSParticular"),
                 [&] { return new lookups::TfrmProcuraClienteOSParticular(editor); }},
                {QStringLiteral("TfrmPesquisaTecnicoOS"),
                 [&] { return new lookups::TfrmPesquisaTecnicoOS(editor); }},
                {QStringLiteral("TfrmBuscaClienteChassi"),
                 [&] { return new lookups::TfrmBuscaClienteChassi(editor); }},
                {QStringLiteral("TfrmLocalizarVeiculo"),
                 [&] { return new lookups::TfrmLocalizarVeiculo(editor); }},
                {QStringLiteral("TfrmHistoricoVeiculos"), [] { return new lookups::TfrmHistoricoVeiculos; }},
                {QStringLiteral("TfrmConsultaObs"), [] { return new lookups::TfrmConsultaObs; }},
                {QStringLiteral("TfrmConsultaProdutos"), [] { return new items::TfrmConsultaProdutos; }},
                {QStringLiteral("TfrmProcProdOS"),
                 [] { return new items::TfrmProcProdOS([](qlonglong) {}); }},
                {QStringLiteral("TfrmAgendamento"), [] { return new agenda::TfrmAgendamento; }},
                {QStringLiteral("TfrmCheckOsFechada"), [] { return new checklists::TfrmCheckOsFechada; }},
                {QStringLiteral("TfrmServEmGarantia"), [] { return new warranty::TfrmServEmGarantia; }},
                {QStringLiteral("TfrmCadastroClientes"), [] { return new registries::TfrmCadastroClientes; }},
                {QStringLiteral("TfrmCadastroProdutos"), [] { return new registries::TfrmCadastroProdutos; }},
                {QStringLiteral("TfrmCadastroDeFuncionarios"),
                 [] { return new registries::TfrmCadastroDeFuncionarios; }},
                {QStringLiteral("TfrmCadastroUsuario"), [] { return new registries::TfrmCadastroUsuario; }},
                {QStringLiteral("TfrmCadBox"), [] { return new registries::TfrmCadBox; }},
                {QStringLiteral("TfrmCadGarantias"), [] { return new registries::TfrmCadGarantias; }},
                {QStringLiteral("TfmCadEquipe"), [] { return new registries::TfmCadEquipe; }},
                {QStringLiteral("TfrmProcMunicipios"),
                 [] { return new registries::TfrmProcMunicipios([](const QSqlRecord&) {}); }},
            };
            for (const auto& [name, make] : windows) {
                // unique_ptr owns the window; with delete-on-close turned off, closing it can't
                // delete what unique_ptr deletes again at the end of the iteration.
                std::unique_ptr<QWidget> window(make());
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                // The sample surname is typed into every search field of every window in the list.
                typing << typeInto(name, window.get(), surname);
            }
            interaction.quiet = false;
        }

        // The three windows a counter keeps open all day.
        rssBefore = residentMb();
        {
            // The three windows live only in this block: they are destroyed after rssOpen is read.
            orders::TfrmOsParticular editorWindow(numped);
            management::TfrmProcuraDeOS orderList;
            monitor::TfrmStatistica monitorWindow;
            for (QWidget* window :
                 std::initializer_list<QWidget*>{&editorWindow, &orderList, &monitorWindow}) {
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                window->resize(1366, 740);
                window->show();
            }
            // Five seconds of event loop let the windows' first lists and the monitor's panels
            // come in before memory is read.
            pump(5000);
            rssOpen = residentMb();
        }
    } catch (const db::Error& e) {
        QTextStream(stderr) << "Erro: " << e.message() << "\n";
        try {
            deleteRunOrders(made);
        } catch (const db::Error& again) {
            QTextStream(stderr) << "Erro ao apagar as OS da medição " << again.message() << "\n";
        }
        return 1;
    }

    out << "Database `" << params.database << "`; " << runs
        << " runs per action (the point selects 2000).\n\n";
    out << "| Action | Median | Worst | Statements | Multiple of statements x floor "
           "|\n|---|---:|---:|---:|---:|\n";
    for (const Timed& t : timed) {
        // The median divided by what the action's statements would cost at the floor: 6 ms for 3
        // statements with a 0.5 ms floor gives 6 / 1.5 = 4.00. An action that sent no statements
        // shows 0.
        const double multiple = t.statements > 0 ? t.median / (t.statements * floorText) : 0;
        out << "| " << t.action << " | " << ms(t.median) << " ms | "
            << (t.worst > 0 ? ms(t.worst) + " ms" : "") << " | "
            << QString::number(t.statements, 'f', t.statements == int(t.statements) ? 0 : 1) << " | "
            << QString::number(multiple, 'f', 2) << " |\n";
    }
    if (!typing.isEmpty()) {
        out << "\n| Window | Field | Keys | Longest event handled | Worst gap between turns of the loop |\n"
               "|---|---|---:|---:|---:|\n";
        for (const Field& f : typing)
            out << "| " << f.window << " | " << f.field << " | " << f.keys << " | " << ms(f.handler)
                << " ms | " << ms(f.worst) << " ms |\n";
    }
    // Either value prints as -1 where the process's status file can't be read.
    out << "\nResident memory: " << ms(rssBefore) << " MB before, " << ms(rssOpen)
        << " MB with the editor, the order list and the yard monitor open.\n";
    return 0;
}
