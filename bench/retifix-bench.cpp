// retifix-bench: times the lookups of the service-order editor and of its pick lists
// over a large database, as the user would wait for them.
//   retifix-bench [--database NAME] [--runs N] [--only "Order list"]
// The server comes from RETIFIX_DB_HOST/PORT/USER/PASSWORD; the database is normally the
// one scripts/bulk-db.sh fills. Prints a Markdown table: median and worst of the runs.

#include "agenda/AgendamentoLogic.h"
#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistSearch.h"
#include "checklists/ChecklistStore.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/ServerEnvironment.h"
#include "lookups/ClientPickerLogic.h"
#include "lookups/CustomerVehicleSearchLogic.h"
#include "lookups/HistoryLogic.h"
#include "lookups/TechnicianPickerLogic.h"
#include "lookups/VehiclePickerLogic.h"
#include "management/OrderList.h"
#include "monitor/YardMonitor.h"
#include "orders/OsEditorLogic.h"
#include "orders/WarrantyFlag.h"
#include "registries/CustomerLogic.h"
#include "registries/ProductRegistry.h"
#include "ui/Interaction.h"
#include "warranty/WarrantyReportLogic.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

using Field = orders::OsEditorLogic::Field;

// Nothing may wait for an answer here; what would pop up is printed.
class ConsoleInteraction : public ui::Unattended {
public:
    // Only messages are printed here; questions are left to the Unattended base.
    void message(const QString& caption, const QString& text, ui::Icon) override {
        QTextStream(stderr) << "mensagem: " << caption << ": " << text << "\n";
    }
};

// A default Result has an empty lookup name, which the report uses to skip lookups left out by
// --only.
struct Result {
    QString lookup;
    double median;
    double worst;
    QString rows;
};

QTextStream out(stdout);
// --only: the lookups whose names start with it; the others are skipped and not listed.
QString only;

// Runs the lookup the given number of times; each run returns the rows it found.
Result measure(const QString& lookup, int runs, const std::function<QString()>& run) {
    // With --only unset, only is empty and every name starts with it, so everything is measured.
    if (!lookup.startsWith(only))
        return {};
    QList<double> times;
    QString rows;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Only the last run's rows are kept: every run does the same lookup.
        rows = run();
        times << timer.nsecsElapsed() / 1e6;
    }
    // Once sorted, index size / 2 is the median (the upper middle one for an even count: 4 runs
    // use index 2) and the last value is the worst.
    std::sort(times.begin(), times.end());
    const Result result{lookup, times.at(times.size() / 2), times.last(), rows};
    QTextStream(stderr) << lookup << ": " << result.median << " ms\n";
    return result;
}

// English grouping: 1234567 prints as "1,234,567".
QString number(qlonglong n) {
    return QLocale(QLocale::English).toString(n);
}

// Counts the rows of a statement run on the program's connection.
QString rowsOf(const QString& sql, const QVariantList& values) {
    QSqlQuery query = db::exec(sql, values);
    qlonglong n = 0;
    while (query.next())
        ++n;
    return number(n);
}

// Searches and waits as the window would: until the first rows are shown, or until the
// count is in too.
QString searchList(ui::SearchList& list, const QString& text, bool withCount = true) {
    bool shown = false;
    const QMetaObject::Connection connection =
        QObject::connect(&list, &ui::SearchList::listed, [&shown] { shown = true; });
    list.search(text);
    while (withCount ? list.isBusy() : !shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    const QString rows = number(list.model()->rowCount());
    return withCount && list.count() >= 0 ? rows + QStringLiteral(" of ") + number(list.count()) : rows;
}

// Waits out whatever the list still has running, such as the search it starts when built or the
// count after a first-page measure, so it doesn't land inside the next timed run.
void settle(ui::SearchList& list) {
    while (list.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString text(const QString& sql) {
    return db::scalar(sql).toString();
}

} // namespace

int main(int argc, char* argv[]) {
    // No windows are shown here, so a core application is enough.
    QCoreApplication application(argc, argv);
    ConsoleInteraction interaction;
    ui::setInteraction(&interaction);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Banco a medir."), QStringLiteral("nome"),
                      QStringLiteral("retifix_bulk")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Execuções de cada consulta."),
                      QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Mede só as consultas cujo nome começa assim."),
                      QStringLiteral("início")});
    parser.process(application);
    // Set before the first measure, which compares every lookup's name to it.
    only = parser.value(QStringLiteral("only"));
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    db::ConnectionParams params = db::serverFromEnvironment();
    params.database = parser.value(QStringLiteral("database"));
    QString error;
    if (!db::open(params, &error)) {
        QTextStream(stderr) << "Não foi possível conectar: " << error << "\n";
        return 1;
    }

    QList<Result> results;
    try {
        // The two totals only describe the database in the report's first line.
        const qlonglong orders = db::scalar(QStringLiteral("select count(*) from pedido")).toLongLong();
        const qlonglong customers =
            db::scalar(QStringLiteral("select count(*) from cadcliente")).toLongLong();
        // What the user types, taken from the data: a vehicle of an old order, the surname of
        // a customer half-way through the registry, an employee's first letters.
        const qlonglong sample = db::scalar(QStringLiteral("select min(numped) + (max(numped) - min(numped)) "
                                                           "div 3 from pedido where TipoOS='S' and "
                                                           "codcli<>1"))
                                     .toLongLong();
        // The plate comes back with its dashes removed; columns 3 to 6 (chassis, brand, model,
        // colour) give the texts typed into the suggestions.
        QSqlQuery vehicle =
            db::exec(QStringLiteral("select numped, codcli, REPLACE(placa,'-',''), numchassi, "
                                    "Marca, modelo, Cor from pedido where numped>=? and TipoOS='S' "
                                    "and codcli<>1 and placa<>'' order by numped limit 1"),
                     {sample});
        if (!vehicle.next())
            throw db::Error(QStringLiteral("Nenhum pedido com placa no banco."));
        const qlonglong codcli = vehicle.value(1).toLongLong();
        const QString placa = vehicle.value(2).toString();
        const QString surname =
            text(QStringLiteral(
                     "select cliente from cadcliente where codcli>=(select (min(codcli)+max(codcli)) div "
                     "2 from cadcliente) and cliente like '% %' order by codcli limit 1"))
                .section(u' ', -1);
        // The first two letters of the first employee who receives commission, typed into the
        // employee picker.
        const QString employee =
            text(QStringLiteral("select nome from cadfunc where recebecomissao='S' order by codfunc limit 1"))
                .left(2);
        QTextStream(stderr) << orders << " pedidos, " << customers << " clientes; placa " << placa
                            << ", cliente " << codcli << ", sobrenome " << surname << "\n";

        // The editor as a window would hold it, never posted: an order of that customer.
        orders::OsEditorLogic editor;
        editor.order().open(vehicle.value(0).toLongLong());

        results << measure(QStringLiteral("Plate lookup (AchaPlaca)"), runs, [&] {
            editor.order().setValue(db::col::pedido::placa, placa);
            editor.AchaPlaca();
            // Reports 1 when the lookup filled in a customer code, 0 when it did not.
            return number(editor.order().customerCodeText().isEmpty() ? 0 : 1);
        });
        // What is typed into each suggestion field: the plate's first three characters, four
        // characters from the middle of the chassis ("ABCDEFGH" gives "DEFG") and the first two of
        // brand, model and colour.
        const struct {
            Field field;
            QString name;
            QString typed;
        } suggestions[] = {
            {Field::Placa, QStringLiteral("plate"), placa.left(3)},
            {Field::Chassi, QStringLiteral("chassis"), vehicle.value(3).toString().mid(3, 4)},
            {Field::Marca, QStringLiteral("brand"), vehicle.value(4).toString().left(2)},
            {Field::Modelo, QStringLiteral("model"), vehicle.value(5).toString().left(2)},
            {Field::Cor, QStringLiteral("colour"), vehicle.value(6).toString().left(2)},
        };
        for (const auto& s : suggestions) {
            QVariantList values{s.typed};
            // The plate's suggestion statement takes the typed text twice, so it is bound twice.
            if (s.field == Field::Placa)
                values << s.typed;
            results << measure(QStringLiteral("Suggestions, %1 \"%2\"").arg(s.name, s.typed), runs, [&] {
                return rowsOf(orders::OsEditorLogic::suggestionStatement(s.field), values);
            });
        }

        lookups::ClientPickerLogic clientPicker(editor);
        settle(clientPicker);
        // A text nobody has reads the whole search index: the slowest a keystroke gets.
        const QString nobody = QStringLiteral("XQZW");
        // Each text is measured twice: until the first rows, then until the rows and the count;
        // settle in between keeps the first measure's count from overlapping the second.
        for (const QString& typed : {QString(), surname, nobody}) {
            // An empty text is named "empty text" in the table, any other is shown in quotes.
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Customer picker, %1: first rows").arg(name), runs,
                               [&] { return searchList(clientPicker, typed, false); });
            settle(clientPicker);
            results << measure(QStringLiteral("Customer picker, %1: rows and count").arg(name), runs,
                               [&] { return searchList(clientPicker, typed); });
        }

        // The registries' lists, as their windows read them.
        registries::CustomerList customerRegistry;
        settle(customerRegistry);
        for (const QString& typed : {QString(), surname, nobody}) {
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Customer registry list, %1: first page").arg(name), runs,
                               [&] { return searchList(customerRegistry, typed, false); });
            settle(customerRegistry);
        }
        // The list reads the filter through the lambda at each search, so changing productFilter
        // below switches which column the next search uses.
        registries::ProductFilter productFilter = registries::ProductFilter::Nome;
        registries::ProductList productRegistry([&productFilter] { return productFilter; });
        settle(productRegistry);
        // The first five characters of the 101st product that has a description.
        const QString description = text(
            QStringLiteral("select left(descricao, 5) from cadprod where descricao <> '' order by codprod "
                           "limit 1 offset 100"));
        const struct {
            registries::ProductFilter filter;
            QString name;
            QString typed;
        } productSearches[] = {
            {registries::ProductFilter::Nome, QStringLiteral("description"), description},
            {registries::ProductFilter::CodigoInterno, QStringLiteral("code"), QStringLiteral("12")}};
        for (const auto& search : productSearches) {
            productFilter = search.filter;
            results << measure(
                QStringLiteral("Product registry list, %1 \"%2\": first page").arg(search.name, search.typed),
                runs, [&] { return searchList(productRegistry, search.typed, false); });
            settle(productRegistry);
        }

        // Both employee searches wait for the count as well as the rows.
        lookups::TechnicianPickerLogic technicianPicker(editor);
        settle(technicianPicker);
        results << measure(QStringLiteral("Employee picker, empty text"), runs,
                           [&] { return searchList(technicianPicker, QString()); });
        results << measure(QStringLiteral("Employee picker, \"%1\"").arg(employee), runs,
                           [&] { return searchList(technicianPicker, employee); });

        lookups::CustomerVehicleSearchLogic vehicleSearch(editor);
        settle(vehicleSearch);
        for (const QString& typed : {QString(), surname, nobody}) {
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Customer-and-vehicle search, %1").arg(name), runs,
                               [&] { return searchList(vehicleSearch, typed); });
        }

        // The customer is set on the order first, because the vehicle statement and the vehicle
        // picker both list that customer's vehicles.
        editor.order().setCustomerCodeText(QString::number(codcli));
        results << measure(QStringLiteral("Vehicle picker, customer %1, opening list").arg(codcli), runs,
                           [&] { return rowsOf(orders::ServiceOrder::vehiclesStatement(), {codcli}); });
        lookups::VehiclePickerLogic vehiclePicker(editor.order());
        settle(vehiclePicker);
        results << measure(
            QStringLiteral("Vehicle picker, customer %1, \"%2\"").arg(codcli).arg(placa.left(3)), runs,
            [&] { return searchList(vehiclePicker, placa.left(3)); });

        // The vehicle's history, its lines and defects, as the editor's button opens it.
        const db::Statement history = lookups::historyByPlate(placa, true);
        results << measure(QStringLiteral("Vehicle history, plate %1").arg(placa), runs,
                           [&] { return rowsOf(history.sql, history.values); });
        // Reports the two row counts side by side, as "3 + 2".
        results << measure(QStringLiteral("Vehicle history, lines and defects of one order"), runs, [&] {
            const db::Statement lines = lookups::orderLines(vehicle.value(0));
            const db::Statement defects = lookups::orderDefects(vehicle.value(0));
            return rowsOf(lines.sql, lines.values) + QStringLiteral(" + ") +
                   rowsOf(defects.sql, defects.values);
        });
        lookups::VehicleSearchLogic vehicles;
        settle(vehicles);
        for (const QString& typed :
             {QString(), placa.left(3), vehicle.value(5).toString(), nobody, nobody.left(2)}) {
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Vehicles search, %1: first page").arg(name), runs,
                               [&] { return searchList(vehicles, typed, false); });
            settle(vehicles);
            // The lines of the first vehicle are measured only after the plate search, and only
            // when it found a vehicle, since lines(0) reads the first row.
            if (typed == placa.left(3) && !vehicles.rows().isEmpty()) {
                results << measure(QStringLiteral("Vehicles search, lines of the first vehicle"), runs, [&] {
                    const db::Statement lines = vehicles.lines(0);
                    return rowsOf(lines.sql, lines.values);
                });
            }
        }
        lookups::ObservationSearchLogic observations;
        settle(observations);
        for (const QString& typed : {QString(), placa.left(3)}) {
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Observation search, last 30 days, %1").arg(name), runs,
                               [&] { return searchList(observations, typed, false); });
            settle(observations);
        }
        // The warranty report over five years, for everyone and for a surname, and the earlier
        // orders of a plate that may carry a new order's warranty.
        warranty::WarrantyReportLogic warrantyReport;
        settle(warrantyReport);
        // Five years back from today, set before the searches so both use the same period.
        warrantyReport.setPeriod(QDate::currentDate().addYears(-5), QDate::currentDate());
        for (const QString& typed : {QString(), surname}) {
            const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
            results << measure(QStringLiteral("Warranty report, five years, %1").arg(name), runs,
                               [&] { return searchList(warrantyReport, typed, false); });
            settle(warrantyReport);
        }
        results << measure(QStringLiteral("Warranty candidates, plate %1").arg(placa), runs, [&] {
            // The earlier orders of the plate that may carry a warranty, with 0 as the second
            // argument.
            const db::Statement anteriores = orders::WarrantyFlag::candidates(placa, 0);
            return rowsOf(anteriores.sql, anteriores.values);
        });
        // The counter's order list: each filter with no text, then what is typed at the counter: a
        // plate's first letters, a model, a surname, a text nobody has and an order number.
        management::OrderList orderList;
        settle(orderList);
        const QStringList filterNames = management::OrderList::filterNames();
        // Each index from 0 up is cast to a Filter and named by filterNames at the same index, so
        // the two must list the filters in the same order.
        for (int filter = 0; filter < filterNames.size(); ++filter) {
            orderList.setFilter(management::OrderList::Filter(filter));
            results << measure(QStringLiteral("Order list, %1, empty text").arg(filterNames[filter]), runs,
                               [&] { return searchList(orderList, QString()); });
        }
        for (const auto filter :
             {management::OrderList::Filter::Todos, management::OrderList::Filter::NaoFaturados}) {
            orderList.setFilter(filter);
            // The last text is the sample order's own number.
            for (const QString& typed :
                 {placa.left(3), vehicle.value(5).toString(), surname, nobody, nobody.left(2),
                  vehicle.value(0).toString()}) {
                results << measure(
                    QStringLiteral("Order list, %1, \"%2\"").arg(filterNames[int(filter)], typed), runs,
                    [&] { return searchList(orderList, typed); });
            }
        }

        // The appointment window on the day with the most appointments, as the calendar lists it.
        const QDate busiest =
            db::scalar(QStringLiteral("select dtagendamento from cadagenda group by dtagendamento "
                                      "order by count(*) desc limit 1"))
                .toDate();
        agenda::AgendamentoLogic appointments;
        // When the agenda has no appointments, the query gives an invalid date and today is used
        // instead.
        appointments.setDate(busiest.isValid() ? busiest : QDate::currentDate());
        settle(appointments);
        results << measure(
            QStringLiteral("Appointments of the busiest day, %1").arg(busiest.toString(Qt::ISODate)), runs,
            [&] { return searchList(appointments, QString(), false); });
        // The checklist windows: the filling window's order list and the closed-order checklists, as
        // typed at the counter; and what opening an order's checklist reads.
        checklists::ChecklistOrderList checklistOrders;
        checklists::ClosedChecklistList closedChecklists;
        const std::pair<ui::SearchList*, QString> checklistLists[] = {
            {&checklistOrders, QStringLiteral("Checklist order list")},
            {&closedChecklists, QStringLiteral("Closed-order checklists")}};
        // Both checklist lists get the same eight texts, including two-letter prefixes, the text
        // nobody has and an order number.
        for (const auto& [list, title] : checklistLists) {
            for (const QString& typed :
                 {QString(), placa.left(3), placa.left(2), surname, surname.left(2), nobody, nobody.left(2),
                  vehicle.value(0).toString()}) {
                const QString name = typed.isEmpty() ? QStringLiteral("empty text") : u'"' + typed + u'"';
                results << measure(QStringLiteral("%1, %2: first page").arg(title, name), runs,
                                   [&] { return searchList(*list, typed, false); });
                settle(*list);
            }
        }
        // The latest order at or before the sample point that has a checklist.
        const qlonglong checked =
            db::scalar(QStringLiteral("select max(numped) from checklist where numped <= ?"), {sample})
                .toLongLong();
        results << measure(QStringLiteral("Checklist of order %1: row, header and page").arg(checked), runs,
                           [&] {
                               // Reports 1 when the stored page of that checklist has a checklist,
                               // 0 when it is empty.
                               const qlonglong codCheck = checklists::findChecklist(checked);
                               return number(checklists::storedPage(codCheck).checklist.isEmpty() ? 0 : 1);
                           });
        // The yard monitor's refreshes, run every 30 seconds on every monitor: the late orders, the
        // request tiles (with those late orders), the open orders of the yard and their counts.
        results << measure(QStringLiteral("Yard monitor, late requests"), runs,
                           [&] { return rowsOf(monitor::yard::lateOrdersStatement(), {}); });
        // The late orders are read once, outside the clock, so the request tiles are timed alone
        // with a fixed list.
        const QList<qlonglong> late =
            monitor::yard::lateOrders(db::rows(db::exec(monitor::yard::lateOrdersStatement())));
        results << measure(QStringLiteral("Yard monitor, request tiles"), runs, [&] {
            const db::Statement tiles = monitor::yard::requestRowsStatement(late);
            return rowsOf(tiles.sql, tiles.values);
        });
        results << measure(QStringLiteral("Yard monitor, open orders"), runs,
                           [&] { return rowsOf(monitor::yard::yardStatement(), {}); });
        results << measure(QStringLiteral("Yard monitor, orders per stage"), runs,
                           [&] { return rowsOf(monitor::yard::yardCountsStatement(), {}); });

        // The two customer lists as the statements were first written: every row at once.
        const QString customerCondition =
            QStringLiteral(" (cliente like concat('%', ?, '%') or apelido like concat('%', ?, '%') or "
                           "fantasia like concat('%', "
                           "?, '%') or cpf like concat('%', ?, '%') or cnpj like concat('%', ?, '%'))");
        // The whole-table statements run at most three times: with the default of 5 runs, 3; with
        // --runs 2, 2.
        const int baselineRuns = std::min(runs, 3);
        results << measure(QStringLiteral("Customer picker, empty text, all rows at once"), baselineRuns,
                           [&] {
                               return rowsOf(QStringLiteral("select * from cadcliente where") +
                                                 customerCondition + QStringLiteral(" order by cliente"),
                                             QVariantList(5, QStringLiteral("")));
                           });
        // Four placeholders this time, bound with empty strings, so every customer with a service
        // order comes back.
        results << measure(
            QStringLiteral("Customer-and-vehicle search, empty text, all rows at once"), baselineRuns, [&] {
                return rowsOf(
                    QStringLiteral(
                        "select cadcliente.codcli,cadcliente.cliente,cadcliente.fantasia,cadcliente.cnpj,"
                        "cadcliente.cpf, pedido.numchassi,pedido.placa from cadcliente,pedido where "
                        "(cadcliente.cliente like concat('%', ?, '%') OR cadcliente.fantasia like "
                        "concat('%', ?, "
                        "'%') OR cadcliente.cpf like concat('%', ?, '%') OR cadcliente.cnpj like concat('%', "
                        "?, "
                        "'%')) and cadcliente.codcli= pedido.codcli and cadcliente.codcli<>1 and "
                        "pedido.tipoos='S' group by pedido.numchassi, cadcliente.codcli,pedido.placa "
                        "order by cadcliente.cliente"),
                    QVariantList(4, QStringLiteral("")));
            });
        // The history statements as they were first written: the plate compared through
        // REPLACE on the column, and every vehicle grouped at once.
        results << measure(
            QStringLiteral("Vehicle history, plate %1, dash removed from the column only").arg(placa),
            baselineRuns, [&] {
                // The dashless plate is compared to REPLACE over the column, so every order's
                // plate is rewritten before it is compared.
                return rowsOf(QStringLiteral("select pedido.numped from pedido left join cadcliente on "
                                             "pedido.codcli = cadcliente.codcli left join cadfunc on "
                                             "pedido.codfunc = cadfunc.codfunc where "
                                             "REPLACE(pedido.placa,'-','') = ? order by dtpedido desc"),
                              {placa});
            });
        // A single run: the statement groups every vehicle of every order at once, with the
        // vehicle index ignored, and its empty patterns match every plate.
        results << measure(QStringLiteral("Vehicles search, empty text, every group at once"), 1, [&] {
            return rowsOf(
                QStringLiteral(
                    "select placa, modelo, marca, count(*) qtde, (select cadfunc.nome from cadfunc where "
                    "cadfunc.codfunc=pedido.codfunc) Responsavel, (select cadfunc.nome from cadfunc where "
                    "cadfunc.codfunc=pedido.codfuncTecnico) Tecnico, (select cadfunc.nome from cadfunc where "
                    "cadfunc.codfunc=pedido.codfuncOrcamento) Orcamentista from pedido ignore index "
                    "(idx_pedido_veiculo) where LENGTH(placa)>3 and (pedido.modelo like '%%' or pedido.Marca "
                    "like '%%' or pedido.placa like '%%' or pedido.numped = 0) group by placa, modelo, marca "
                    "order by placa"),
                {});
        });
        // Printed only when every lookup has finished; a failure earlier exits with 1 and prints
        // no table.
        out << "Database `" << params.database << "`: " << number(orders) << " orders, " << number(customers)
            << " customers; " << runs << " runs per lookup (" << baselineRuns
            << " for the history and the customer lists at once, 1 for the vehicles grouped at once).\n\n";
    } catch (const db::Error& e) {
        QTextStream(stderr) << "Erro: " << e.message() << "\n";
        return 1;
    }

    out << "| Lookup | Median | Worst | Rows |\n|---|---:|---:|---:|\n";
    for (const Result& r : results) {
        // Lookups skipped by --only come back unnamed and are left out of the table.
        if (r.lookup.isEmpty())
            continue;
        // The same formatting as elsewhere: two decimals below 10 ms, none from 10 ms up.
        out << "| " << r.lookup << " | " << QString::number(r.median, 'f', r.median < 10 ? 2 : 0) << " ms | "
            << QString::number(r.worst, 'f', r.worst < 10 ? 2 : 0) << " ms | " << r.rows << " |\n";
    }
    return 0;
}
