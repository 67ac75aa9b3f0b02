/*
 * Tests the pick lists the service-order editor opens: customers, technicians, customers with
 * their vehicles, one customer's vehicles, and the phone correction. Each test gets a new
 * TestDatabase, a ScriptedInteraction and the shared workshop. It then builds an editor through
 * idleEditor or editingEditor, passes it (or its order) to the list, waits for settled and reads
 * rows with column or rowOf. The checks cover search matching and order, literal wildcards, paging
 * equal to the whole list, failing queries, and what a pick writes into the editor's order.
 */
#include "LookupFixture.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "lookups/ClientPickerLogic.h"
#include "lookups/CustomerVehicleSearchLogic.h"
#include "lookups/PhoneCorrectionLogic.h"
#include "lookups/TechnicianPickerLogic.h"
#include "lookups/VehiclePickerLogic.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <memory>

using namespace testing;
using Editor = orders::OsEditorLogic;

namespace {

// Chooses which list typedWildcardsAreText builds.
enum class Lista { Clientes, Tecnicos, ClientesVeiculos, Veiculos };

// Five placeholders, one per searched field, so callers pass the typed text five times. With empty
// text each pattern is '%%', which matches any row where at least one of the five fields is not
// null.
const QString kCustomerCondition =
    QStringLiteral("(cliente like concat('%', ?, '%') or apelido like concat('%', ?, '%') or fantasia like "
                   "concat('%', ?, '%') "
                   "or cpf like concat('%', ?, '%') or cnpj like concat('%', ?, '%'))");

// The first column of every result row, as strings, in query order.
QStringList codes(const QString& sql, const QVariantList& values) {
    QStringList result;
    QSqlQuery query = db::exec(sql, values);
    while (query.next())
        result << query.value(0).toString();
    return result;
}

// Reads every page of the list.
bool readAll(ui::SearchList& logic) {
    // Stops with false as soon as a page fails to settle in time; true once no page is left.
    while (logic.hasMore()) {
        logic.fetchMore();
        if (!settled(logic))
            return false;
    }
    return true;
}

} // namespace
// Registered so that QFETCH can carry a Lista.
Q_DECLARE_METATYPE(Lista)

class LookupsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<Editor> m_editor;

    // Replaces any editor from earlier in the test with a new one that has only been created, with
    // no order being edited.
    Editor& idleEditor() {
        m_editor = std::make_unique<Editor>();
        m_editor->create();
        return *m_editor;
    }
    // The same, followed by novo(), so an unsaved new order is being edited.
    Editor& editingEditor() {
        idleEditor().novo();
        return *m_editor;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        loadWorkshop();
    }
    void cleanup() {
        m_editor.reset();
        m_ui.reset();
        m_db.reset();
    }

    void customerPickerOpensWithEveryCustomerAndTheCount() {
        Editor& editor = editingEditor();
        // Set to 1 beforehand so that the check below shows the picker's construction resets it to
        // 0.
        editor.setProcuraPlaca(1);
        lookups::ClientPickerLogic picker(editor);
        QCOMPARE(editor.ProcuraPlaca(), 0);
        QSignalSpy counted(&picker, &ui::SearchList::countChanged);
        QVERIFY(settled(picker));
        // Names in order, the customer without a name first.
        QCOMPARE(column(picker, QStringLiteral("codcli")), (QStringList{"13", "10", "14", "11", "1", "12"}));
        // The count is reported once for the opening load.
        QCOMPARE(counted.count(), 1);
        // Six customers give "QUANTIDADE: 06".
        QCOMPARE(lookups::ClientPickerLogic::quantidade(picker.count()), QStringLiteral("QUANTIDADE: 06"));
        QCOMPARE(m_ui->describe(), QString());
    }

    void countLabelHasAtLeastTwoDigits_data() {
        QTest::addColumn<qlonglong>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << 0LL << "QUANTIDADE: 00";
        QTest::newRow("one digit") << 7LL << "QUANTIDADE: 07";
        // Numbers longer than two digits are shown in full.
        QTest::newRow("many") << 200000LL << "QUANTIDADE: 200000";
    }
    void countLabelHasAtLeastTwoDigits() {
        QFETCH(qlonglong, count);
        QFETCH(QString, label);
        QCOMPARE(lookups::ClientPickerLogic::quantidade(count), label);
    }

    void customerPickerSearches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Lowercase silva still finds the three SILVA customers, so matching ignores letter case.
        QTest::newRow("name") << "silva" << QStringList{"10", "14", "11"};
        QTest::newRow("nickname") << "NANA" << QStringList{"10"};
        QTest::newRow("trade name") << "PEÇAS" << QStringList{"11"};
        // 666.7 falls inside customer 12's cpf, 555.666.777-88, not at its start.
        QTest::newRow("cpf") << "666.7" << QStringList{"12"};
        QTest::newRow("cnpj") << "0001-95" << QStringList{"11"};
        QTest::newRow("a quote is just text") << "O'B" << QStringList{"12"};
        QTest::newRow("nothing") << "ZZZ" << QStringList{};
    }
    void customerPickerSearches() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        lookups::ClientPickerLogic picker(editingEditor());
        picker.search(text);
        QVERIFY(settled(picker));
        QCOMPARE(column(picker, QStringLiteral("codcli")), expected);
        QCOMPARE(picker.count(), expected.size());
        QCOMPARE(m_ui->describe(), QString());
    }

    void pagesAddUpToTheWholeList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("every customer, pages of 1") << "" << 1;
        QTest::newRow("every customer, pages of 2") << "" << 2;
        QTest::newRow("a name, pages of 2") << "SILVA" << 2;
    }
    void pagesAddUpToTheWholeList() {
        QFETCH(QString, text);
        QFETCH(int, pageSize);
        // More names that tie and more without a name, so that pages break inside them.
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente, apelido) values (20, 'ANA SILVA', null), "
            "(21, null, 'X'), (3, null, 'Y'), (22, 'ZECA SILVA', null)"));
        lookups::ClientPickerLogic picker(editingEditor());
        picker.setPageSize(pageSize);
        picker.search(text);
        QVERIFY(settled(picker));
        // The first load brings exactly one page.
        QCOMPARE(picker.model()->rowCount(), pageSize);
        QVERIFY(readAll(picker));
        // The whole list read in one query with the same condition and sort; the paged rows and
        // the count must equal it.
        const QStringList all = codes(QStringLiteral("select codcli from cadcliente where ") +
                                          kCustomerCondition + QStringLiteral(" order by cliente, codcli"),
                                      QVariantList(5, text));
        QCOMPARE(column(picker, QStringLiteral("codcli")), all);
        QCOMPARE(picker.count(), all.size());
    }

    void customerPickerPickLoadsTheCustomer_data() {
        QTest::addColumn<QString>("codcli");
        QTest::addColumn<QString>("placa");
        // Customer 11 has one vehicle, so its plate is written into the order.
        QTest::newRow("one vehicle: filled") << "11"
                                             << "GHI9012";
        // Customer 10 has two vehicles: the plate stays empty and no vehicle picker is requested,
        // since ProcuraPlaca is 0 after the picker opened.
        QTest::newRow("two vehicles: no picker after a search") << "10"
                                                                << "";
    }
    void customerPickerPickLoadsTheCustomer() {
        QFETCH(QString, codcli);
        QFETCH(QString, placa);
        Editor& editor = editingEditor();
        lookups::ClientPickerLogic picker(editor);
        QVERIFY(settled(picker));
        QSignalSpy vehiclePicker(&editor, &Editor::vehiclePickerRequested);
        // Picks by row index, so the row is located by codcli first.
        QVERIFY(picker.pick(rowOf(picker, QStringLiteral("codcli"), codcli)));
        QCOMPARE(editor.order().customerCodeText(), codcli);
        QCOMPARE(editor.order().customer().value(QStringLiteral("codcli")).toString(), codcli);
        QCOMPARE(editor.order().text(QStringLiteral("placa")), placa);
        QCOMPARE(vehiclePicker.count(), 0);
        // After the pick, ProcuraPlaca is back to 1.
        QCOMPARE(editor.ProcuraPlaca(), 1);
        // An index outside the list is refused.
        QVERIFY(!picker.pick(-1));
    }

    void technicianPickerMatchesTheStartOfTheName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Only employees who earn commission are listed, so 7 never is.
        QTest::newRow("everyone who earns commission") << "" << QStringList{"5", "6", "8"};
        QTest::newRow("JO") << "JO" << QStringList{"5", "6"};
        // "joão" finds JOÃO PEREIRA, so letter case and accents are ignored.
        QTest::newRow("letter case and accents") << "joão" << QStringList{"5"};
        // OÃO lies inside JOÃO but not at its start, so nothing is found: the match is on the
        // start of the name.
        QTest::newRow("not inside the name") << "OÃO" << QStringList{};
        QTest::newRow("no commission, never") << "JONAS" << QStringList{};
        // The quote is part of the text, and MARIA D'ÁVILA is found.
        QTest::newRow("a quote is just text") << "MARIA D'" << QStringList{"8"};
    }
    void technicianPickerMatchesTheStartOfTheName() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        lookups::TechnicianPickerLogic picker(editingEditor());
        picker.search(text);
        QVERIFY(settled(picker));
        QCOMPARE(column(picker, QStringLiteral("codfunc")), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    void technicianPickBecomesTheEditorsTechnician() {
        Editor& editor = editingEditor();
        lookups::TechnicianPickerLogic picker(editor);
        QVERIFY(settled(picker));
        QSignalSpy changed(&editor, &Editor::technicianChanged);
        // Picks JOSÉ LIMA's row.
        QVERIFY(picker.pick(rowOf(picker, QStringLiteral("codfunc"), QStringLiteral("6"))));
        QCOMPARE(editor.edtCodfunc(), QStringLiteral("6"));
        QCOMPARE(editor.qryFuncionario().value(QStringLiteral("nome")).toString(),
                 QStringLiteral("JOSÉ LIMA"));
        // A pick emits technicianChanged exactly once.
        QCOMPARE(changed.count(), 1);
    }

    void searchErrorsAreShownOnceAndTheListStays_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("employee picker") << "cadfunc" << 3;
        // Both the rows query and the count query fail, yet only one message box is shown.
        QTest::newRow("customer picker: rows and count fail, one box") << "cadcliente" << 6;
    }
    void searchErrorsAreShownOnceAndTheListStays() {
        QFETCH(QString, table);
        QFETCH(int, rows);
        Editor& editor = editingEditor();
        std::unique_ptr<ui::SearchList> list;
        if (table == QLatin1String("cadfunc"))
            list = std::make_unique<lookups::TechnicianPickerLogic>(editor);
        else
            list = std::make_unique<lookups::ClientPickerLogic>(editor);
        // Settled before the drop, so the rows already loaded are the ones that must stay.
        QVERIFY(settled(*list));
        // Dropping the table makes the next search's query fail.
        db::exec(QStringLiteral("drop table %1").arg(table));
        list->search(QStringLiteral("JO"));
        QVERIFY(settled(*list));
        // Exactly one Stop box captioned Retifix, naming the missing table.
        QCOMPARE(m_ui->shown.size(), 1);
        QCOMPARE(m_ui->shown.first().caption, QStringLiteral("Retifix"));
        QCOMPARE(m_ui->shown.first().icon, ui::Icon::Stop);
        QVERIFY(m_ui->shown.first().text.contains(table));
        // The earlier rows are kept: 3 technicians or 6 customers.
        QCOMPARE(list->model()->rowCount(), rows);
    }

    void customerVehicleSearchListsServiceVehicles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // codcli/placa
        // Sorted by customer name, then code, then chassis: 10's two vehicles, then 14, then 11.
        // Order 102 repeats ABC1234 but is listed once.
        const QStringList silva{"10/ABC1234", "10/DEF5678", "14/MNO7890", "11/GHI9012"};
        // Customer 1 is left out, and 12 has only a counter sale (TipoOS B).
        QTest::newRow("everyone but customer 1 and counter sales") << "" << silva;
        QTest::newRow("name") << "SILVA" << silva;
        QTest::newRow("trade name") << "PEÇAS" << QStringList{"11/GHI9012"};
        QTest::newRow("cpf") << "999" << QStringList{"14/MNO7890"};
        // Customer 1 stays out even when typed by name.
        QTest::newRow("customer 1 even by name") << "CONSUMIDOR" << QStringList{};
        // O'BRIEN is customer 12, whose only order is a counter sale.
        QTest::newRow("a quote is just text") << "O'BRIEN" << QStringList{};
    }
    void customerVehicleSearchListsServiceVehicles() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        lookups::CustomerVehicleSearchLogic search(editingEditor());
        search.search(text);
        QVERIFY(settled(search));
        QStringList rows;
        for (const QSqlRecord& row : search.model()->records())
            rows << row.value(QStringLiteral("codcli")).toString() + u'/' +
                        row.value(QStringLiteral("placa")).toString();
        QCOMPARE(rows, expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    // A percent sign, an underscore or a backslash typed into a search is looked for as it is.
    void typedWildcardsAreText_data() {
        QTest::addColumn<Lista>("lista");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // codcli, codfunc or placa
        QTest::newRow("customers: a percent sign") << Lista::Clientes << "%" << QStringList{"15"};
        QTest::newRow("customers: a backslash") << Lista::Clientes << "C\\D" << QStringList{"15"};
        // As a wildcard, A_A would match ANA SILVA; taken as text it finds nothing.
        QTest::newRow("customers: an underscore") << Lista::Clientes << "A_A" << QStringList{};
        // JO_ as a wildcard would also match JOÃO and JOSÉ; as text, only employee 9.
        QTest::newRow("technicians: an underscore") << Lista::Tecnicos << "JO_" << QStringList{"9"};
        QTest::newRow("technicians: a backslash") << Lista::Tecnicos << "JO_C\\" << QStringList{"9"};
        // Customer 15's name holds the underscore, and its order 108 supplies the vehicle.
        QTest::newRow("customers and vehicles: an underscore")
            << Lista::ClientesVeiculos << "_" << QStringList{"15"};
        // Customer 10's vehicles are searched; only plate XY%9999 holds a percent sign.
        QTest::newRow("vehicles: a percent sign") << Lista::Veiculos << "%" << QStringList{"XY%9999"};
        QTest::newRow("vehicles: an underscore") << Lista::Veiculos << "_" << QStringList{};
    }
    void typedWildcardsAreText() {
        QFETCH(Lista, lista);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // Bound values, so the percent sign, backslash and underscore reach the table as typed.
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (15, ?)"),
                 {QStringLiteral("OFICINA 100% C\\D_E")});
        db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, ativo, recebecomissao) values "
                                "(9, ?, 'S', 'S')"),
                 {QStringLiteral("JO_C\\ LIMA")});
        db::exec(QStringLiteral("insert into pedido (numped, codcli, placa, TipoOS) values "
                                "(108, 15, 'PQR1111', 'S'), (109, 10, 'XY%9999', 'S')"));
        Editor& editor = editingEditor();
        std::unique_ptr<ui::SearchList> list;
        QString field = QStringLiteral("codcli");
        switch (lista) {
        case Lista::Clientes:
            list = std::make_unique<lookups::ClientPickerLogic>(editor);
            break;
        case Lista::Tecnicos:
            list = std::make_unique<lookups::TechnicianPickerLogic>(editor);
            field = QStringLiteral("codfunc");
            break;
        case Lista::ClientesVeiculos:
            list = std::make_unique<lookups::CustomerVehicleSearchLogic>(editor);
            break;
        case Lista::Veiculos:
            // The vehicle picker lists the vehicles of the order's customer, here 10.
            editor.order().setCustomerCodeText(QStringLiteral("10"));
            list = std::make_unique<lookups::VehiclePickerLogic>(editor.order());
            field = QStringLiteral("placa");
            break;
        }
        // The opening load is awaited before the typed search, so only the search's rows are
        // compared.
        QVERIFY(settled(*list));
        list->search(text);
        QVERIFY(settled(*list));
        QCOMPARE(column(*list, field), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    void customerVehiclePagesAddUpToTheWholeList() {
        // Pages of one customer each, customers with ties and without names among them.
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente, apelido, cpf) values "
                                "(20, 'ANA SILVA', null, '1'), (21, null, null, '2'), (3, null, null, '3')"));
        // Order 204 has a chassis but no plate, and 201 has no chassis.
        db::exec(QStringLiteral("insert into pedido (numped, codcli, placa, numchassi, TipoOS) values "
                                "(201, 20, 'PQR1111', null, 'S'), (202, 20, 'PQR2222', 'X1', 'S'), "
                                "(203, 21, 'STU3333', null, 'S'), (204, 3, null, 'X2', 'S')"));
        lookups::CustomerVehicleSearchLogic search(editingEditor());
        // One row per page, so pages break inside ties and between nulls.
        search.setPageSize(1);
        search.search(QString());
        QVERIFY(settled(search));
        QVERIFY(readAll(search));
        QStringList rows;
        for (const QSqlRecord& row : search.model()->records())
            rows << row.value(QStringLiteral("codcli")).toString() + u'/' +
                        row.value(QStringLiteral("numchassi")).toString() + u'/' +
                        row.value(QStringLiteral("placa")).toString();
        // The whole list in one query with the same filter, grouping and sort; the paged rows must
        // equal it row for row.
        QSqlQuery all = db::exec(QStringLiteral(
            "select cadcliente.codcli, pedido.numchassi, pedido.placa from cadcliente, pedido "
            "where (cadcliente.cliente like '%%' OR cadcliente.fantasia like '%%' OR cadcliente.cpf like "
            "'%%' "
            "OR cadcliente.cnpj like '%%') and cadcliente.codcli=pedido.codcli and cadcliente.codcli<>1 "
            "and pedido.tipoos='S' group by pedido.numchassi, cadcliente.codcli, pedido.placa "
            "order by cadcliente.cliente, cadcliente.codcli, pedido.numchassi, pedido.placa"));
        QStringList expected;
        while (all.next())
            expected << all.value(0).toString() + u'/' + all.value(1).toString() + u'/' +
                            all.value(2).toString();
        QCOMPARE(rows, expected);
    }

    void customerVehicleSearchShowsChassisOrPlate_data() {
        QTest::addColumn<QString>("usaChassi");
        QTest::addColumn<bool>("chassis");
        // UsaChassi S in the general parameters turns the chassis column on.
        QTest::newRow("S") << "S" << true;
        QTest::newRow("N") << "N" << false;
        // With no parameters row, the default is off.
        QTest::newRow("not set") << "" << false;
    }
    void customerVehicleSearchShowsChassisOrPlate() {
        QFETCH(QString, usaChassi);
        QFETCH(bool, chassis);
        if (!usaChassi.isEmpty())
            db::exec(QStringLiteral("insert into paramgerais (UsaChassi) values (?)"), {usaChassi});
        lookups::CustomerVehicleSearchLogic search(editingEditor());
        QCOMPARE(search.usaChassi(), chassis);
        QVERIFY(settled(search));
    }

    void customerVehiclePickStartsAnOrderOnlyWhenIdle_data() {
        QTest::addColumn<bool>("editing");
        // Picking with the editor at rest creates an order: one more pedido row and a new order
        // number.
        QTest::newRow("editor at rest: a new order") << false;
        // Picking with an unsaved order fills that order: same number, no new row.
        QTest::newRow("unsaved order: written into it") << true;
    }
    void customerVehiclePickStartsAnOrderOnlyWhenIdle() {
        QFETCH(bool, editing);
        Editor& editor = editing ? editingEditor() : idleEditor();
        const qlonglong before = editor.order().number();
        const int orders = db::scalar(QStringLiteral("select count(*) from pedido")).toInt();
        lookups::CustomerVehicleSearchLogic search(editor);
        QVERIFY(settled(search));
        QSignalSpy changed(&editor.order(), &orders::ServiceOrder::changed);
        QSignalSpy picker(&search, &lookups::CustomerVehicleSearchLogic::customerPickerRequested);
        QVERIFY(search.pick(rowOf(search, QStringLiteral("placa"), QStringLiteral("GHI9012"))));
        QCOMPARE(editor.order().number() == before, editing);
        // The count of pedido rows grows by one only when the editor was at rest.
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedido")).toInt(),
                 orders + (editing ? 0 : 1));
        // Either way the editor ends up editing a new order.
        QCOMPARE(editor.state(), Editor::State::EditingNew);
        QCOMPARE(editor.order().customerCodeText(), QStringLiteral("11"));
        QCOMPARE(editor.order().text(QStringLiteral("numchassi")), QStringLiteral("9BDCCCCCCCC000003"));
        QCOMPARE(editor.order().text(QStringLiteral("placa")), QStringLiteral("GHI9012"));
        // The customer lookup ran: the one vehicle's details are in the order.
        QCOMPARE(editor.order().text(QStringLiteral("modelo")), QStringLiteral("FIT"));
        QCOMPARE(editor.order().customer().value(QStringLiteral("cliente")).toString(),
                 QStringLiteral("BRUNO SILVA"));
        QVERIFY(changed.count() >= 1);
        // A pick does not ask for the customer picker.
        QCOMPARE(picker.count(), 0);
    }

    void customerVehiclePickKeepsTheChosenVehicle() {
        // A customer with two vehicles: the lookup offers no picker right after a search
        // (ProcuraPlaca 0) and the chosen plate stays.
        Editor& editor = editingEditor();
        editor.setProcuraPlaca(0);
        lookups::CustomerVehicleSearchLogic search(editor);
        QVERIFY(settled(search));
        QSignalSpy vehiclePicker(&editor, &Editor::vehiclePickerRequested);
        QVERIFY(search.pick(rowOf(search, QStringLiteral("placa"), QStringLiteral("DEF5678"))));
        QCOMPARE(vehiclePicker.count(), 0);
        QCOMPARE(editor.order().text(QStringLiteral("placa")), QStringLiteral("DEF5678"));
        // The chassis follows the picked plate, not customer 10's other vehicle.
        QCOMPARE(editor.order().text(QStringLiteral("numchassi")), QStringLiteral("9BWBBBBBBBB000002"));
    }

    void unpaidInstalmentsOfTheCustomer() {
        // Customer 10 has two open instalments of order 101, plus one of order 100 that was paid
        // (dtquitacao set); customer 11 has one open.
        db::exec(QStringLiteral("insert into contasreceber (codcli, numped, parcela, dtfaturamento, "
                                "dtvencimento, dtquitacao, vlliq) "
                                "values (10, 101, '2/2', '2024-01-10', '2024-03-10', null, 50), "
                                "(10, 101, '1/2', '2024-01-10', '2024-02-10', null, 50), "
                                "(10, 100, '1/1', '2023-12-01', '2023-12-31', '2023-12-30', 80), "
                                "(11, 104, '1/1', '2024-02-11', '2024-03-11', null, 90)"));
        Editor& editor = editingEditor();
        // Only the unpaid rows of customer 10, sorted by due date, so 1/2 (February) comes before
        // 2/2 (March), each with the customer's name.
        const QList<QSqlRecord> rows = lookups::CustomerVehicleSearchLogic::debitos(10);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(QStringLiteral("parcela")).toString(), QStringLiteral("1/2"));
        QCOMPARE(rows.at(1).value(QStringLiteral("parcela")).toString(), QStringLiteral("2/2"));
        QCOMPARE(rows.at(0).value(QStringLiteral("cliente")).toString(), QStringLiteral("ANA SILVA"));
        lookups::CustomerVehicleSearchLogic search(editor);
        QVERIFY(settled(search));
        // Picking customer 10's vehicle loads the same two open instalments.
        QVERIFY(search.pick(rowOf(search, QStringLiteral("placa"), QStringLiteral("ABC1234"))));
        QCOMPARE(search.debitosDoCliente().size(), 2);
    }

    void vehiclePickerListsTheCustomersVehicles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // A null text means no search call, so the list shows what it loads on opening: customer
        // 10's two vehicles.
        QTest::newRow("opening: the editor's list") << QString() << QStringList{"ABC1234", "DEF5678"};
        QTest::newRow("plate") << "DEF" << QStringList{"DEF5678"};
        // AAAA0 falls inside 101's chassis, 9BWAAAAAAAA000001.
        QTest::newRow("chassis") << "AAAA0" << QStringList{"ABC1234"};
        // GHI9012 belongs to customer 11, outside this picker.
        QTest::newRow("other customer's vehicle") << "GHI" << QStringList{};
        QTest::newRow("a quote is just text") << "A'" << QStringList{};
    }
    void vehiclePickerListsTheCustomersVehicles() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Editor& editor = editingEditor();
        editor.order().setCustomerCodeText(QStringLiteral("10"));
        lookups::VehiclePickerLogic picker(editor.order());
        if (!text.isNull())
            picker.search(text);
        QVERIFY(settled(picker));
        QCOMPARE(column(picker, QStringLiteral("placa")), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    void vehiclePickWritesPlateModelYearAndBrand() {
        Editor& editor = editingEditor();
        editor.order().setCustomerCodeText(QStringLiteral("10"));
        // Colour set first, to check that a pick does not overwrite it with the vehicle's PRETO.
        editor.order().setValue(QStringLiteral("Cor"), QStringLiteral("AMARELO"));
        lookups::VehiclePickerLogic picker(editor.order());
        QVERIFY(settled(picker));
        QSignalSpy changed(&editor.order(), &orders::ServiceOrder::changed);
        QVERIFY(picker.pick(rowOf(picker, QStringLiteral("placa"), QStringLiteral("DEF5678"))));
        // Writing four fields emits changed only once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.order().text(QStringLiteral("placa")), QStringLiteral("DEF5678"));
        QCOMPARE(editor.order().text(QStringLiteral("modelo")), QStringLiteral("GOL"));
        QCOMPARE(editor.order().text(QStringLiteral("ano")), QStringLiteral("2018"));
        QCOMPARE(editor.order().text(QStringLiteral("Marca")), QStringLiteral("VW"));
        QCOMPARE(editor.order().text(QStringLiteral("Cor")), QStringLiteral("AMARELO"));
    }

    void phoneCorrectionWritesThePhoneClicked_data() {
        QTest::addColumn<int>("telefone");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("tel1");
        QTest::addColumn<QString>("tel2");
        // Slot 1 is replaced by the new number; slot 2 keeps (11)3111-1111.
        QTest::newRow("first phone") << 1 << "(11)91111-1111"
                                     << "(11)92222-3333"
                                     << "(11)3111-1111";
        // Slot 2 is replaced; slot 1 keeps (11)91111-1111.
        QTest::newRow("second phone") << 2 << "(11)3111-1111"
                                      << "(11)91111-1111"
                                      << "(11)92222-3333";
    }
    void phoneCorrectionWritesThePhoneClicked() {
        QFETCH(int, telefone);
        QFETCH(QString, before);
        QFETCH(QString, tel1);
        QFETCH(QString, tel2);
        Editor& editor = editingEditor();
        editor.order().setCustomerCodeText(QStringLiteral("10"));
        // Chooses which of the customer's two phones the correction edits; currentNumber reads
        // that slot.
        editor.setTelefone(telefone);
        lookups::PhoneCorrectionLogic phone(editor);
        QCOMPARE(phone.currentNumber(), before);
        QSignalSpy changed(&editor.order(), &orders::ServiceOrder::customerChanged);
        // Saves to the database and to the order's loaded customer, and emits customerChanged
        // once.
        QVERIFY(phone.salvar(QStringLiteral("(11)92222-3333")));
        QCOMPARE(db::scalar(QStringLiteral("select concat(tel1, '|', tel2) from cadcliente where codcli=10"))
                     .toString(),
                 tel1 + u'|' + tel2);
        QCOMPARE(editor.order().customer().value(QStringLiteral("tel1")).toString(), tel1);
        QCOMPARE(editor.order().customer().value(QStringLiteral("tel2")).toString(), tel2);
        QCOMPARE(changed.count(), 1);
        // Other customers' phones are untouched: customer 11's tel1 is still null.
        QCOMPARE(db::scalar(QStringLiteral("select tel1 from cadcliente where codcli=11")).isNull(), true);
    }
};

QTEST_GUILESS_MAIN(LookupsTest)
#include "tst_lookups.moc"
