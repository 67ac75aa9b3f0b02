/*
 * Tests the workshop order search: OrderList filtering by type, free text and brand, its result
 * ordering and 500-row cap, the row colours, the count text and the checks before opening an
 * order. It also drives the TfrmProcuraDeOS window through key events for opening the editor,
 * searching again, the context menu, receipts, deletion and conversion. Each test starts from a
 * fresh database with a counter session, a branch-1 parameter row and the ten orders from
 * loadOrders. OrderList searches finish asynchronously, so every result is read only after settle
 * has seen the list stop being busy. The text filter is checked three ways: the list itself, the
 * full statement, and the optional rare-text statement, which must all agree.
 */
#include "CounterSession.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/MailSender.h"
#include "management/OrderListWindows.h"
#include "management/TfrmProcuraDeOS.h"
#include "orders/TfrmOsParticular.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using management::OrderList;
using management::TfrmProcuraDeOS;

namespace {

// Every kind of order the list tells apart (a name ends in a space), one day apart (206 and 210 share a day and are
// then listed by customer name); 207 (type C), 208 (not a workshop order) and 209 (no status)
// are never listed.
void loadOrders() {
    // Customer names with an apostrophe, a percent sign and a trailing space exercise quoting,
    // LIKE wildcards and significant spaces in the search.
    db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA D''AVILA'), "
                            "(11, 'BRUNO 50% SILVA'), (12, 'CARLA'), (13, 'DIEGO ')"));
    // Brand 4 has a blank name and is expected to be missing from the brand list.
    db::exec(
        QStringLiteral("insert into cadmarcas (codmarca, marca) values (1, 'FIAT'), (2, 'VW'), (3, 'FORD'), "
                       "(4, ' ')"));
    // 210 has the underscore model KA_X for the wildcard tests. 201 and 203 share a plate and
    // chassis, as do 202 and 206. Only 201 has internal remarks, which the window's panel shows.
    db::exec(QStringLiteral(
        "insert into pedido (numped, codcli, tipopedido, TipoOS, status, osgarantia, dtfatura, placa, "
        "numchassi, "
        "Marca, modelo, codmarca, dtpedido, obsinterna) values "
        "(201, 10, 'I', 'S', 'I', 'N', null, 'ABC1D23', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 1, '2024-05-01', "
        "'CLIENTE AVISADO'),"
        "(202, 11, 'I', 'S', 'A', 'N', '2024-05-10', 'DEF4G56', '9BWBBBBBBBB000002', 'VW', 'GOL', 2, "
        "'2024-05-02', null),"
        "(203, 10, 'O', 'S', 'O', 'N', null, 'ABC1D23', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 1, '2024-05-03', "
        "null),"
        "(204, 12, 'B', 'S', 'R', 'N', null, 'GHI7J89', '9BWCCCCCCCC000003', 'VW', 'FOX', 2, '2024-05-04', "
        "null),"
        "(205, 12, 'I', 'S', 'P', 'S', null, 'GHI7J89', '9BWCCCCCCCC000003', 'VW', 'FOX', 2, '2024-05-05', "
        "null),"
        "(206, 11, 'I', 'S', 'E', 'N', '2024-05-12', 'DEF4G56', '9BWBBBBBBBB000002', 'VW', 'GOL', 2, "
        "'2024-05-06', null),"
        "(207, 10, 'C', 'S', 'I', 'N', null, 'ABC1D23', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 1, '2024-05-07', "
        "null),"
        "(208, 10, 'I', 'N', 'I', 'N', null, 'ABC1D23', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 1, '2024-05-08', "
        "null),"
        "(209, 10, 'I', 'S', null, 'N', null, 'ABC1D23', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 1, "
        "'2024-05-09', null),"
        "(210, 13, 'O', 'S', 'O', 'N', '2024-05-11', 'JKL0M12', '9BFDDDDDDDD000004', 'FORD', 'KA_X', 3, "
        "'2024-05-06', null)"));
}

// Collects the numped column of the list's rows in display order.
QStringList numbers(const OrderList& list) {
    QStringList listed;
    for (const QSqlRecord& row : list.rows())
        listed << row.value(QStringLiteral("numped")).toString();
    return listed;
}

// Runs a statement directly on the test connection and collects numped the same way, so the built
// SQL can be compared with what the list shows.
QStringList numbers(const db::Statement& statement) {
    QStringList listed;
    QSqlQuery query = db::exec(statement.sql, statement.values);
    while (query.next())
        listed << query.value(QStringLiteral("numped")).toString();
    return listed;
}

// Builds a record holding only status, tipopedido, osgarantia and dtfatura. The invoice date is
// null unless faturado is set, so the colour rules can be tested without the database.
QSqlRecord row(const QString& status, const QString& tipo, const QString& garantia, bool faturado) {
    QSqlRecord record;
    const std::pair<const char*, QVariant> values[] = {
        {"status", status},
        {"tipopedido", tipo},
        {"osgarantia", garantia},
        {"dtfatura", faturado ? QVariant(QDate(2024, 5, 10)) : QVariant()}};
    for (const auto& [name, value] : values) {
        // Each field takes the type of its value before the value is set on it.
        QSqlField field(QString::fromLatin1(name), value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return record;
}

} // namespace

class ProcuraDeOSTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

    // Polls every 5 ms for up to 10 seconds. It returns false if the list is still busy, so the
    // caller's QVERIFY fails instead of comparing a half-loaded result.
    static bool settle(const ui::SearchList& list) {
        QDeadlineTimer deadline(10000);
        while (list.isBusy() && !deadline.hasExpired())
            QTest::qWait(5);
        return !list.isBusy();
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        // Adds the branch-1 parameter row before the orders are loaded.
        db::exec(
            QStringLiteral("insert into cadparametos (codfilial, qtdediasentregaservico) values (1, 1)"));
        loadOrders();
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // Each row gives a filter, a text, a brand code (0 for all) and the expected order numbers,
    // newest first and then by customer name. For example, "C1D" finds 201 and 203 through the
    // plate ABC1D23 and 210 because its number holds the typed digit 1. "GO " finds only 210,
    // through the trailing space in DIEGO, because GOL has no space after GO.
    void filtersTextAndBrand_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("brand");
        QTest::addColumn<QStringList>("listed");
        const auto row = [](const char* name, OrderList::Filter filter, const char* text, int brand,
                            QStringList listed) {
            QTest::newRow(name) << int(filter) << QString::fromUtf8(text) << brand << listed;
        };
        using F = OrderList::Filter;
        // With no text, the open filter drops invoiced orders (202, 206), budgets (203, 210), the
        // bonus (204) and the warranty order (205).
        row("open", F::NaoFaturados, "", 0, {"201"});
        row("invoiced", F::Faturados, "", 0, {"206", "202"});
        row("budgets", F::Orcamentos, "", 0, {"210", "203"});
        row("warranty", F::EmGarantia, "", 0, {"205"});
        // 206 and 210 share a day, so BRUNO's order comes before DIEGO's.
        row("all: same day by customer, never C, other kinds or no status", F::Todos, "", 0,
            {"206", "210", "205", "204", "203", "202", "201"});
        row("bonuses", F::Bonificacoes, "", 0, {"204"});
        row("delivered", F::Entregue, "", 0, {"206"});
        row("blanks are no text", F::Todos, "   ", 0, {"206", "210", "205", "204", "203", "202", "201"});
        row("plate fragment", F::Todos, "ABC", 0, {"203", "201"});
        row("plate fragment, open only", F::NaoFaturados, "ABC", 0, {"201"});
        row("digits typed also match order numbers", F::Todos, "C1D", 0, {"210", "203", "201"});
        row("chassis", F::Todos, "BBBB", 0, {"206", "202"});
        row("model", F::Todos, "FOX", 0, {"205", "204"});
        row("brand text", F::Todos, "FOR", 0, {"210"});
        row("customer with a quote", F::Todos, "D'AVILA", 0, {"203", "201"});
        // LIKE wildcards in typed text are matched literally: "%" and "_" match only those
        // characters, as the next rows check.
        row("percent sign is a character", F::Todos, "% SILVA", 0, {"206", "202"});
        row("percent sign matches only itself", F::Todos, "O%S", 0, {});
        row("underscore matches only itself", F::Todos, "_", 0, {"210"});
        row("order number by its digits", F::Todos, "N 203", 0, {"203"});
        row("brand picked", F::Todos, "", 2, {"206", "205", "204", "202"});
        row("brand and filter", F::NaoFaturados, "", 1, {"201"});
        // Text and brand combine: GOL is only on VW orders, so with FIAT picked nothing matches.
        row("brand and text", F::Todos, "GOL", 1, {});
        row("nothing matches", F::Todos, "ZZZ", 0, {});
        row("text through several columns, same day by customer", F::Todos, "O", 0,
            {"206", "210", "205", "204", "203", "202", "201"});
        row("customer and brand", F::Todos, "CARLA", 2, {"205", "204"});
        row("order number and filter", F::Orcamentos, "210", 0, {"210"});
        // Lower case and accents in the text still find the upper-case plate.
        row("case and accents fold as in the fields", F::Todos, "ábc", 0, {"203", "201"});
        row("underscore inside a fragment", F::Todos, "A_X", 0, {"210"});
        row("a trailing space counts", F::Todos, "GO ", 0, {"210"});
        row("two characters", F::Todos, "FO", 0, {"210", "205", "204"});
        // No order number contains the digits 0203 and no text column does, so the list is empty.
        row("digits of no order number", F::Todos, "0203", 0, {});
    }
    void filtersTextAndBrand() {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(int, brand);
        QFETCH(QStringList, listed);
        // Filter and brand are set before search, because search is what starts the query.
        OrderList list;
        list.setFilter(OrderList::Filter(filter));
        list.setBrand(brand);
        list.search(text);
        QVERIFY(settle(list));
        QCOMPARE(numbers(list), listed);
        // A search must not show any dialog.
        QCOMPARE(m_ui->describe(), QString());
        // Walking every order and starting from the text's fragments find the same list.
        QCOMPARE(numbers(OrderList::statement(text, OrderList::Filter(filter), brand)), listed);
        if (const std::optional<db::Statement> rare =
                OrderList::rareTextStatement(text, OrderList::Filter(filter), brand))
            QCOMPARE(numbers(*rare), listed);
    }

    // Order numbers hold the typed digits anywhere, never with a leading zero of their own.
    void orderNumbersByTheirDigits_data() {
        QTest::addColumn<QString>("text");
        // The digit strings include leading zeros, a repeated digit and one longer than any order
        // number.
        for (const char* digits : {"021", "210", "0021", "100", "1001", "999", "12345678901"})
            QTest::newRow(digits) << QString::fromLatin1(digits);
    }
    void orderNumbersByTheirDigits() {
        QFETCH(QString, text);
        // Extra orders hold the digits at different positions, up to the largest 32-bit signed
        // int. For example "021" must find 1021, 10021, 12021 and 100210 but not 21.
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, tipopedido, TipoOS, status, osgarantia, dtpedido) select n, 12, "
            "'I', 'S', 'I', 'N', '2024-06-01' from (select 21 n union select 1021 union select 2100 union "
            "select 10021 union select 12021 union select 100210 union select 1000 union select 10010 union "
            "select 99999 union select 1999 union select 2147483647) novos"));
        QStringList expected;
        QSqlQuery query = db::exec(
            QStringLiteral("select pedido.numped from pedido join cadcliente using (codcli) where pedido.numped "
                           "like concat('%', ?, '%') and TipoOS='S' and tipopedido<>'C' and status is not null "
                           "order by dtpedido desc, cadcliente.cliente, pedido.numped desc"),
            {text});
        while (query.next())
            expected << query.value(0).toString();
        const std::optional<db::Statement> rare = OrderList::rareTextStatement(text, OrderList::Filter::Todos, 0);
        // A rare-text statement must exist for every digit string in the table.
        QVERIFY(rare);
        QCOMPARE(numbers(*rare), expected);
    }

    // Another workstation (or program) changes an order's plate and a customer's name: the
    // fragments of the new texts find them at once.
    void changedTextsAreFoundAtOnce() {
        // The plate and the customer's name are changed directly in the tables, with nothing else
        // run in between. The new customer is inserted under one name and then renamed, so only
        // the later name may match.
        db::exec(QStringLiteral("update pedido set placa='QRS9T87' where numped=201"));
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (14, 'ELISA')"));
        db::exec(QStringLiteral("update cadcliente set cliente='ELISABETE' where codcli=14"));
        db::exec(QStringLiteral("update pedido set codcli=14 where numped=204"));
        for (const auto& [text, expected] :
             {std::pair{QStringLiteral("QRS"), QStringList{QStringLiteral("201")}},
              std::pair{QStringLiteral("BETE"), QStringList{QStringLiteral("204")}}}) {
            // Each text is searched with a new list, through both the list and the rare-text
            // statement.
            OrderList list;
            list.setFilter(OrderList::Filter::Todos);
            list.search(text);
            QVERIFY(settle(list));
            QCOMPARE(numbers(list), expected);
            const std::optional<db::Statement> rare =
                OrderList::rareTextStatement(text, OrderList::Filter::Todos, 0);
            QVERIFY(rare);
            QCOMPARE(numbers(*rare), expected);
        }
    }

    void listHoldsTheNewest500_data() {
        QTest::addColumn<QString>("text");
        // undated is how many of the extra orders get a null date; those are sorted last, so with
        // 200 the cut at 500 falls among them.
        QTest::addColumn<int>("undated");
        // The 500th order falls in the middle of a day, or among the undated ones (listed last).
        QTest::newRow("no text") << QString() << 0;
        QTest::newRow("text") << QStringLiteral("ZZZ") << 0;
        QTest::newRow("no text, undated last") << QString() << 200;
        QTest::newRow("text, undated last") << QStringLiteral("ZZZ") << 200;
    }
    void listHoldsTheNewest500() {
        QFETCH(QString, text);
        QFETCH(int, undated);
        // 600 more orders: the list is the 500 newest, undated ones last, the last day by customer,
        // whatever the text.
        db::exec(QStringLiteral(
                     "insert into pedido (numped, codcli, tipopedido, TipoOS, status, osgarantia, placa, "
                     "dtpedido) select 1000 + seq, 10 + seq % 4, 'I', 'S', 'I', 'N', 'ZZZ9Z99', "
                     "if(seq <= ?, null, '2025-01-01' + interval seq div 7 day) from seq_1_to_600"),
                 {undated});
        // The expected query mirrors the default filter the list uses when none is set (open
        // orders only), plus the plate condition when there is text.
        const QString newest =
            QStringLiteral("select pedido.numped from pedido join cadcliente using (codcli) where TipoOS='S' "
                           "and tipopedido<>'C' "
                           "and status is not null and dtfatura is null and tipopedido not in ('O','B') and "
                           "osgarantia='N' %1 "
                           "order by dtpedido desc, cadcliente.cliente, numped desc limit 500");
        OrderList list;
        // No filter is set here, so the list's default applies.
        list.search(text);
        QVERIFY(settle(list));
        QStringList expected;
        QSqlQuery query =
            db::exec(newest.arg(text.isEmpty() ? QString() : QStringLiteral("and placa like '%ZZZ%'")));
        while (query.next())
            expected << query.value(0).toString();
        // Guards that the cut really happens, so the comparison exercises the limit.
        QCOMPARE(expected.size(), 500);
        QCOMPARE(numbers(list), expected);
    }

    void brandsStartWithAll() {
        const QList<ui::ListItem> brands = OrderList::brands();
        QStringList names;
        for (const ui::ListItem& brand : brands)
            names << brand.text;
        // The all-brands entry comes first, then the names sorted. The blank-named brand does not
        // appear.
        QCOMPARE(names, (QStringList{"<< TODAS >>", "FIAT", "FORD", "VW"}));
        // The all-brands entry carries code 0, the brand value the filters treat as no brand.
        QCOMPARE(brands.first().code.toInt(), 0);
    }

    void colours_data() {
        QTest::addColumn<QSqlRecord>("record");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // Each row gives a status, type, warranty flag and invoiced flag, with the expected
        // background and text colours.
        const QColor white(255, 255, 255), black(0, 0, 0);
        QTest::newRow("inspection") << row("I", "I", "N", false) << QColor(128, 0, 128)
                                    << QColor(255, 255, 0);
        QTest::newRow("approved") << row("A", "I", "N", false) << QColor(192, 220, 192) << black;
        QTest::newRow("approved and invoiced") << row("A", "I", "N", true) << QColor(0, 128, 0) << white;
        QTest::newRow("delivered") << row("E", "I", "N", true) << QColor(0, 215, 215) << black;
        QTest::newRow("waiting for parts") << row("P", "I", "N", false) << QColor(128, 128, 128) << white;
        QTest::newRow("waiting for approval") << row("O", "I", "N", false) << QColor(0, 0, 255) << white;
        QTest::newRow("invoiced budget") << row("O", "O", "N", true) << QColor(128, 0, 0) << white;
        // A warranty order waiting for parts gets its own colours, distinct from the plain
        // waiting-for-parts row.
        QTest::newRow("warranty waiting for parts")
            << row("P", "I", "S", false) << QColor(255, 255, 0) << black;
        QTest::newRow("bonus approved") << row("A", "B", "N", false) << black << white;
        QTest::newRow("bonus waiting for pick-up")
            << row("R", "B", "S", true) << QColor(255, 125, 125) << black;
    }
    void colours() {
        QFETCH(QSqlRecord, record);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        const std::optional<OrderList::Colours> colours = OrderList::colours(record);
        QVERIFY(colours);
        QCOMPARE(colours->background, background);
        QCOMPARE(colours->text, text);
    }
    // Combinations no rule covers return no colours, so the grid keeps its own.
    void noRuleKeepsTheGridsColours() {
        QVERIFY(!OrderList::colours(row("X", "E", "N", false)));
        QVERIFY(!OrderList::colours(row("F", "I", "N", false)));
    }

    void countHasTwoDigits_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shown");
        // The count is padded to two digits; larger counts are shown whole.
        QTest::newRow("none") << 0 << QStringLiteral("QUANTIDADE: 00");
        QTest::newRow("seven") << 7 << QStringLiteral("QUANTIDADE: 07");
        QTest::newRow("full list") << 500 << QStringLiteral("QUANTIDADE: 500");
    }
    void countHasTwoDigits() {
        QFETCH(int, rows);
        QFETCH(QString, shown);
        QCOMPARE(OrderList::countText(rows), shown);
    }

    void openingRefusals_data() {
        QTest::addColumn<qlonglong>("numped");
        // Each row gives the order, the StatusServico to store and the expected message. An empty
        // message means the order may open.
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("shown");
        QTest::newRow("free") << 201LL << QString() << QString();
        QTest::newRow("no service state") << 201LL << QStringLiteral("X") << QString();
        QTest::newRow("in service") << 201LL << QStringLiteral("A")
                                    << QStringLiteral(
                                           "Atenção|information|Pedido não pode ser editado ESTÁ EM SERVIÇO");
        QTest::newRow("paused") << 201LL << QStringLiteral("P")
                                << QStringLiteral(
                                       "Atenção|information|Pedido não pode ser editado ESTÁ EM PAUSA");
        QTest::newRow("concluded") << 201LL << QStringLiteral("C")
                                   << QStringLiteral(
                                          "Atenção|information|Pedido não pode ser editado ESTÁ CONCLUÍDO");
        // For an invoiced order the cash-desk warning is shown, whatever its service state.
        QTest::newRow("invoiced, whatever its service")
            << 202LL << QStringLiteral("A")
            << QStringLiteral("Atenção|warning|Esta \"OS\" não será possível "
                              "ser editada pelo fato de já ter passada pelo "
                              "caixa.");
        // Order 999 does not exist, so opening it is refused as not found.
        QTest::newRow("gone") << 999LL << QString()
                              << QStringLiteral("Atenção|information|Pedido não encontrado");
    }
    void openingRefusals() {
        QFETCH(qlonglong, numped);
        QFETCH(QString, servico);
        QFETCH(QString, shown);
        // An empty servico stores NULL rather than an empty string.
        db::exec(QStringLiteral("update pedido set StatusServico=? where numped=?"),
                 {servico.isEmpty() ? QVariant() : QVariant(servico), numped});
        // mayOpen returns true exactly when no message is expected.
        QCOMPARE(OrderList::mayOpen(numped), shown.isEmpty());
        QCOMPARE(m_ui->describe(), shown);
    }

    void startNormalisesBudgets() {
        // Budget 203 is given status A before the window is built; constructing the window sets it
        // back to O.
        db::exec(QStringLiteral("update pedido set status='A' where numped=203"));
        TfrmProcuraDeOS window;
        QCOMPARE(db::scalar(QStringLiteral("select status from pedido where numped=203")).toString(),
                 QStringLiteral("O"));
        // The window starts with all brands and the open-orders filter, so only 201 is listed.
        QCOMPARE(window.brandBox()->currentText(), QStringLiteral("<< TODAS >>"));
        QCOMPARE(window.filterBox()->currentText(), QStringLiteral("NÃO FATURADOS"));
        QVERIFY(settle(window.list()));
        QCOMPARE(numbers(window.list()), QStringList{"201"});
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("QUANTIDADE: 01"));
        // Open orders per model and brand: the invoiced ones and those without a status do not count.
        QTRY_COMPARE(window.summaryGrid()->rowCount(), 2);
        QCOMPARE(window.summaryGrid()->item(0, 1)->text(), QStringLiteral("FOX"));
        QCOMPARE(window.summaryGrid()->item(0, 2)->text(), QStringLiteral("2"));
        QCOMPARE(window.panelValue(QStringLiteral("PLACA:"))->text(), QStringLiteral("ABC1D23"));
        QCOMPARE(window.panelValue(QStringLiteral("STATUS:"))->text(), QStringLiteral("EM INSPEÇÃO"));
        QCOMPARE(window.internalRemarks()->toPlainText(), QStringLiteral("CLIENTE AVISADO"));
    }

    void typedPlateOpensTheOrderAndSearchesAgain() {
        TfrmProcuraDeOS window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.filterBox()->setCurrentIndex(int(OrderList::Filter::Todos));
        window.searchField()->setFocus();
        QTest::keyClicks(window.searchField(), QStringLiteral("abc"));
        // Typed letters are upper-cased in the field.
        QCOMPARE(window.searchField()->text(), QStringLiteral("ABC"));
        QVERIFY(settle(window.list()));
        QTRY_COMPARE(numbers(window.list()), (QStringList{"203", "201"}));
        // Down in the search field moves focus to the grid; Down in the grid then moves from 203
        // to 201.
        QTest::keyClick(window.searchField(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window.grid());
        QTest::keyClick(window.grid(), Qt::Key_Down);
        QCOMPARE(window.currentRow()->value(QStringLiteral("numped")).toInt(), 201);

        // Looks at the editor once it is up, then closes it.
        qlonglong opened = 0;
        bool discounts = false;
        QTimer watcher;
        // Return opens the editor modally, so keyClick does not return until it closes. The timer
        // looks for the visible editor every 20 ms, records what it shows, inserts order 211 with
        // the same plate, and rejects the editor.
        connect(&watcher, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<orders::TfrmOsParticular*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible())
                return;
            watcher.stop();
            opened = editor->logic().order().value(QStringLiteral("numped")).toLongLong();
            discounts = editor->control(QStringLiteral("% DESCONTO:"))->isEnabled() &&
                        editor->control(QStringLiteral("VALOR DESCONTO(R$):"))->isEnabled();
            // Meanwhile the same plate came in again.
            db::exec(QStringLiteral(
                "insert into pedido (numped, codcli, tipopedido, TipoOS, status, osgarantia, "
                "placa, dtpedido) values (211, 12, 'I', 'S', 'I', 'N', 'ABC1D23', '2024-06-01')"));
            // An order opened for editing is left through its own save; here the window just closes.
            editor->done(QDialog::Rejected);
        });
        watcher.start(20);
        QTest::keyClick(window.grid(), Qt::Key_Return);
        // The editor opened the current row's order.
        QCOMPARE(opened, 201);
        // Opened from the list, the order takes both discounts.
        QVERIFY(discounts);
        // After the editor closes, the window stays open and searches again. 211 is the newest, so
        // it comes first.
        QVERIFY(window.isVisible());
        QVERIFY(settle(window.list()));
        QCOMPARE(numbers(window.list()), (QStringList{"211", "203", "201"}));
        QCOMPARE(m_ui->describe(), QString());
    }

    void orderInvoicedElsewhereAfterListingIsNotOpened() {
        TfrmProcuraDeOS window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(settle(window.list()));
        QCOMPARE(numbers(window.list()), QStringList{"201"});
        OtherWorkstation cashDesk(m_db->params());
        // The other connection invoices 201 after the window listed it.
        cashDesk.start([](const QSqlDatabase& db) {
            QSqlQuery(db).exec(QStringLiteral("update pedido set dtfatura='2024-05-20' where numped=201"));
        });
        QCOMPARE(cashDesk.finish(), QString());
        window.grid()->setFocus();
        QTest::keyClick(window.grid(), Qt::Key_Return);
        // Return re-checks the order and shows the cash-desk warning instead of opening the
        // editor.
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Esta \"OS\" não será possível ser editada pelo "
                                "fato de já ter passada pelo caixa."));
        // No editor may be left open: either no modal widget remains or the window itself is the
        // active one.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &window);
    }

    void f5OutsideTheListSearchesAgain() {
        TfrmProcuraDeOS window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(settle(window.list()));
        // 202 is made uninvoiced behind the list's back, so it appears only once the list searches
        // again.
        db::exec(QStringLiteral("update pedido set dtfatura=null where numped=202"));
        window.grid()->setFocus();
        // F5 in the grid does not search again, so the list still shows only 201.
        QTest::keyClick(window.grid(), Qt::Key_F5);
        QVERIFY(settle(window.list()));
        QCOMPARE(numbers(window.list()), QStringList{"201"});
        window.searchField()->setFocus();
        // F5 in the search field searches again, and 202 appears.
        QTest::keyClick(window.searchField(), Qt::Key_F5);
        QVERIFY(settle(window.list()));
        QCOMPARE(numbers(window.list()), (QStringList{"202", "201"}));
        // Escape in the search field closes the window.
        QTest::keyClick(window.searchField(), Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
    }

    // The program's list carries the status moves, the prints, the deletion and the conversions in
    // its menu, following the current row and the user's right to delete, and opens the vehicles'
    // history from its button.
    void theProgramsListHasItsMenuAndTheHistory_data() {
        QTest::addColumn<QString>("opCancPed");
        QTest::newRow("may delete") << "S";
        QTest::newRow("may not delete") << "N";
    }
    void theProgramsListHasItsMenuAndTheHistory() {
        QFETCH(QString, opCancPed);
        // Appends OpCancPed to the session's login record; its value decides whether the delete
        // entry is enabled.
        QSqlField gate(QStringLiteral("OpCancPed"), QMetaType(QMetaType::QString));
        gate.setValue(opCancPed);
        core::session().QueryLogin.append(gate);
        // Registration installs the menu filler and history opener that the window uses; both are
        // cleared at the end of the test.
        management::registerOrderListWindows();
        {
            TfrmProcuraDeOS window;
            QVERIFY(settle(window.list()));
            const QList<QAction*> entries = window.contextMenu()->actions();
            QStringList menu;
            // Each entry is rendered as text, a space and its shortcut, with separators as "-".
            for (const QAction* action : entries)
                menu << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + u' ' + action->shortcut().toString());
            QCOMPARE(menu, (QStringList{"Deixar \"OS\" como Aguardando Retirada  F2",
                                        "Aguardando Aprovação do Cliente  F3",
                                        "Aprovar  \"OS\" para Conserto  F4",
                                        "Colocar como AGUARDANDO PEÇA F5",
                                        "Colocar como ENTREGUE Ctrl+E",
                                        "Reabrir \"OS\" ",
                                        "-",
                                        "Histórico desse Veículo Ctrl+Q",
                                        "-",
                                        "Imprimir \"OS\" F6",
                                        "Imprimir Orçamento F7",
                                        "Imprimir Recibo F8",
                                        "Imprimir Orçamento com Valor F9",
                                        "Imprimir Impressora Térmica Ctrl+P",
                                        "Impressão Térmica SEM VALORES\tCtrl+Q ",
                                        "-",
                                        "Excluir Pedido F11",
                                        "-",
                                        "INFORMAR FINALIZAÇÃO DO SERVIÇO AO CLIENTE ",
                                        "-",
                                        "OS ou Bonificação para Orçamento Ctrl+O",
                                        "Orçamento ou Bonificação para OS Ctrl+S",
                                        "OS ou Orçamento para Bonificação Ctrl+B"}));
            // Finds an entry by exact text and returns null if there is none.
            const auto action = [&entries](const QString& caption) {
                for (QAction* a : entries)
                    if (a->text() == caption)
                        return a;
                return static_cast<QAction*>(nullptr);
            };
            QCOMPARE(action(QStringLiteral("Excluir Pedido"))->isEnabled(), opCancPed == u"S");
            // Counts enabled entries, skipping separators.
            const auto enabled = [&entries] {
                int n = 0;
                for (QAction* a : entries)
                    n += !a->isSeparator() && a->isEnabled();
                return n;
            };
            QVERIFY(enabled() > 0);
            // A text nothing matches empties the list, and every entry must follow the now-missing
            // current row and become disabled.
            QTest::keyClicks(window.searchField(), QStringLiteral("XQZW"));
            QVERIFY(settle(window.list()));
            QCOMPARE(window.list().model()->rowCount(), 0);
            QCOMPARE(enabled(), 0);
        }
        TfrmProcuraDeOS::setMenuFiller({});
        TfrmProcuraDeOS::setHistoryOpener({});
    }

    // From the list's keys: the receipt refuses an order not yet invoiced; the deletion shows the
    // cancellation term first, asks, deletes and searches the list again; the notice, with the relay
    // down, is kept in cademail with a quote of the customer's name intact.
    void receiptAndDeletionFromTheList() {
        db::exec(QStringLiteral("insert into cadempresa (codempresa, fantasia, email) values (1, 'OFICINA', "
                                "'oficina@example.com')"));
        // The relay points at the local port 9, where nothing listens, so sending fails and the
        // notice is only kept in cademail.
        documents::MailRelay relay;
        relay.host = QStringLiteral("127.0.0.1");
        relay.port = 9; // nothing listens there
        relay.startTls = false;
        documents::setMailRelay(relay);
        QSqlField gate(QStringLiteral("OpCancPed"), QMetaType(QMetaType::QString));
        gate.setValue(QStringLiteral("S"));
        core::session().QueryLogin.append(gate);
        management::registerOrderListWindows();
        {
            TfrmProcuraDeOS window;
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // Searching by the order's number leaves only 201 in the list.
            QTest::keyClicks(window.searchField(), QStringLiteral("201"));
            QVERIFY(settle(window.list()));
            QCOMPARE(numbers(window.list()), QStringList{"201"});
            window.grid()->setFocus();
            // F8 asks for a receipt; 201 is not invoiced, so a warning is shown instead.
            QTest::keyClick(window.grid(), Qt::Key_F8);
            QCOMPARE(m_ui->describe(),
                     QStringLiteral("Atenção|warning|Esta \"OS\" ainda não passou pelo caixa. Só "
                                    "posso emitir um recibo quando já tiver passado pelo caixa"));
            m_ui->shown.clear();
            // One yes for the deletion confirmation.
            m_ui->answer(true);
            QTest::keyClick(window.grid(), Qt::Key_F11);
            // F11 previews the cancellation term first, then asks for confirmation, then shows the
            // error from the failed send.
            QCOMPARE(m_ui->previews.size(), 1);
            QCOMPARE(m_ui->previews[0].title, QStringLiteral("TERMO DE CANCELAMENTO DE PEDIDO"));
            QVERIFY2(
                m_ui->describe().startsWith(QStringLiteral("Atenção|question|Tem certeza de que deseja "
                                                           "excluir esse pedido?\nRetifix|warning|Erro: ")),
                qPrintable(m_ui->describe()));
            // After deleting, the list searches again and is empty.
            QVERIFY(settle(window.list()));
            QCOMPARE(numbers(window.list()), QStringList{});
            QCOMPARE(
                db::scalar(QStringLiteral("select count(*) from pedidoexcluido where numped=201")).toInt(),
                1);
            // The stored notice keeps its subject, the company's address as recipient, and the
            // customer's name with its apostrophe intact.
            QCOMPARE(db::scalar(QStringLiteral("select concat(assunto, '|', destinatario, '|', "
                                               "locate('ANA D''AVILA', mensagem) > 0) from cademail")),
                     QVariant(QStringLiteral("Cancelamento de Pedido|oficina@example.com|1")));
        }
        TfrmProcuraDeOS::setMenuFiller({});
        TfrmProcuraDeOS::setHistoryOpener({});
        // Clears the relay along with the hooks, so later tests do not use it.
        documents::setMailRelay({});
    }

    // A conversion from the list's shortcut acts on the current order and searches the list again.
    void aConversionFromTheList() {
        management::registerOrderListWindows();
        {
            // 210 is made uninvoiced first, since an invoiced order is not converted.
            db::exec(QStringLiteral("update pedido set dtfatura=null where numped=210"));
            TfrmProcuraDeOS window;
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QVERIFY(settle(window.list()));
            window.filterBox()->setCurrentIndex(int(OrderList::Filter::Todos));
            // The text KA_X narrows the list to 210 alone.
            QTest::keyClicks(window.searchField(), QStringLiteral("KA_X"));
            QVERIFY(settle(window.list()));
            QCOMPARE(numbers(window.list()), QStringList{"210"});
            m_ui->answer(true);
            window.grid()->setFocus();
            // Ctrl+B asks whether to make the order a bonus; the queued yes lets it convert and
            // the success message follows.
            QTest::keySequence(window.grid(), QKeySequence(Qt::CTRL | Qt::Key_B));
            QCOMPARE(m_ui->describe(),
                     QStringLiteral("Atenção|question|Deseja transformar para BONIFICAÇÃO este "
                                    "registro?\nAtenção|information|Registro alterado com sucesso"));
            QVERIFY(settle(window.list()));
            // The list searched again and its current row now shows type B.
            QCOMPARE(window.currentRow()->value(QStringLiteral("tipopedido")).toString(),
                     QStringLiteral("B"));
        }
        TfrmProcuraDeOS::setMenuFiller({});
        TfrmProcuraDeOS::setHistoryOpener({});
    }
};

// A full application is needed because these tests create and drive widgets.
QTEST_MAIN(ProcuraDeOSTest)
#include "tst_procuradeos.moc"
