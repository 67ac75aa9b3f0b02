/*
 * Checks the vehicle-history lookups against the pick lists' workshop plus extra orders, items and
 * defects. It covers the statement built from an editor's order, the plate history window, the
 * vehicle search (including literal wildcards and paging), the vehicles window and the observation
 * search by date range and text. Each test gets a new TestDatabase, ScriptedInteraction and
 * fixture from init. cleanup requires that nothing was described by the interaction. Windows load
 * asynchronously, so reads wait through settled() or QTRY_COMPARE.
 */
#include "FixedClock.h"
#include "LookupFixture.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "lookups/HistoryLogic.h"
#include "lookups/TfrmConsultaObs.h"
#include "lookups/TfrmHistorico.h"
#include "lookups/TfrmHistoricoVeiculos.h"
#include "ui/SelectedRowDelegate.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <memory>

using namespace testing;

namespace {

// Beside the pick lists' workshop: one vehicle kept with and without the plate's dash, one
// without model or brand (seen three ways), typed characters that are wildcards in a like,
// and the orders the observation search leaves out (no status, a counter sale, no service order).
void loadHistory() {
    // The workshop comes first, because the history rows refer to its customers and employees.
    loadWorkshop();
    // Gives 101 codfunc 5 and 102 codfunc 6, so the newer ABC1234 order, 102, carries JOSÉ LIMA as
    // its adviser.
    db::exec(QStringLiteral("update pedido set codfunc = numped - 96 where numped in (101, 102)"));
    // 201 and 202 share a chassis, one plate with a dash and one without. Vehicle STU5678 appears
    // with no model or brand (203), with a model only (207) and with a brand only (208).
    db::exec(QStringLiteral(
        "insert into pedido (numped, codcli, placa, numchassi, modelo, Marca, status, TipoOS, tipopedido, "
        "osgarantia, dtpedido, codfunc) values "
        "(201, 10, 'PQR-1234', '9BWPPPPPPPP000201', 'UNO', 'FIAT', 'E', 'S', 'I', 'N', '2023-01-05', 5),"
        "(202, 11, 'PQR1234', '9BWPPPPPPPP000201', 'UNO', 'FIAT', 'A', 'S', 'I', 'N', '2024-06-01', 6),"
        "(203, 14, 'STU5678', null, null, null, 'R', 'S', 'B', null, '2024-05-05', null),"
        "(204, 12, 'VWX9999', null, '100% ELÉTRICO', 'BYD', 'P', 'S', 'E', 'N', '2024-05-06', null),"
        "(205, 12, 'YZA1111', null, 'A_B', 'D''AGOSTINO', 'I', 'S', 'I', 'N', '2024-04-10', null),"
        "(206, 12, 'YZA2222', null, 'AXB', 'KIA', null, 'S', 'I', 'N', '2024-05-07', null),"
        "(207, 14, 'STU5678', null, 'CELTA', null, 'E', 'S', 'C', 'N', '2024-05-08', null),"
        "(208, 14, 'STU5678', null, null, 'GM', 'E', 'N', 'I', 'N', '2024-05-09', null),"
        "(209, 10, 'BCD4321', null, 'KA', 'FORD', 'E', 'S', 'I', 'S', '2024-05-10', null)"));
    // Product 2 has revenda N, the service the history window paints yellow.
    db::exec(QStringLiteral("insert into cadprod (codprod, descricao, und, revenda) values "
                            "(1, 'PASTILHA', 'JG', 'S'), (2, 'MAO DE OBRA', 'UN', 'N')"));
    // Only orders 201 and 203 have lines.
    db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, vlliq) values "
                            "(201, 2, 10, 1, 80), (201, 1, 10, 2, 150), (203, 1, 14, 1, 75)"));
    // Defects exist for 201, with a mechanic's note, and for 203, without one.
    db::exec(QStringLiteral("insert into problemaitens (numped, descricao, ObsMecanico) values "
                            "(201, 'BARULHO NA RODA', 'PASTILHA GASTA'), (203, 'FREIO FRACO', null)"));
}

// Joins the chosen fields of a row with '/' and rows with "; ", e.g. "PASTILHA/N; MAO DE OBRA/S";
// nulls become empty, giving "STU5678///1/".
QString joined(const QList<QSqlRecord>& rows, const QStringList& fields) {
    QStringList lines;
    for (const QSqlRecord& row : rows) {
        QStringList values;
        for (const QString& field : fields)
            values << row.value(field).toString();
        lines << values.join(u'/');
    }
    return lines.join(QStringLiteral("; "));
}

QString numbers(const QList<QSqlRecord>& rows) {
    return joined(rows, {QStringLiteral("numped")});
}

// The columns the vehicle search rows are compared on, in the order of vehicleSearch_data's
// strings.
const QStringList kVehicle = {QStringLiteral("placa"), QStringLiteral("modelo"), QStringLiteral("marca"),
                              QStringLiteral("qtde"), QStringLiteral("Responsavel")};

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        loadHistory();
    }
    // Every test must end without a message having been shown; this check runs before teardown.
    void cleanup() {
        QCOMPARE(m_ui->describe(), QString());
        m_ui.reset();
        m_db.reset();
    }

    void theEditorsVehicle_data() {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("chassi");
        QTest::addColumn<QString>("orders"); // "none": the window does not open
        QTest::newRow("plate") << "PQR1234" << "" << "202; 201";
        QTest::newRow("plate shown with its dash") << "PQR-1234" << "" << "202; 201";
        // ABC has no digit, so the chassis is used; it finds 101 and 102, newest first.
        QTest::newRow("chassis when the plate has no digit") << "ABC" << "9BWAAAAAAAA000001" << "102; 101";
        // Neither value has a digit, so historyOfOrder gives no statement.
        QTest::newRow("no digit in either") << "ABC" << "XYZ" << "none";
    }
    // The editor needs create() and novo() before its order can be written; the statement is then
    // run directly to list the order numbers.
    void theEditorsVehicle() {
        QFETCH(QString, placa);
        QFETCH(QString, chassi);
        QFETCH(QString, orders);
        orders::OsEditorLogic editor;
        editor.create();
        editor.novo();
        editor.order().setValue(QStringLiteral("placa"), placa);
        editor.order().setValue(QStringLiteral("numchassi"), chassi);
        const std::optional<db::Statement> statement = lookups::historyOfOrder(editor.order());
        if (orders == QLatin1String("none")) {
            QVERIFY(!statement);
            return;
        }
        QVERIFY(statement);
        QList<QSqlRecord> rows;
        QSqlQuery query = db::exec(statement->sql, statement->values);
        while (query.next())
            rows << query.record();
        QCOMPARE(numbers(rows), orders);
    }

    // A plate kept with its dash is found by the plate as typed, and the other way round;
    // the window shows the newest order's vehicle, the lines (services after parts, in
    // yellow) and the defects of the order under the cursor.
    void vehicleHistory_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed without the dash") << "PQR1234";
        QTest::newRow("typed with the dash") << "PQR-1234";
    }
    void vehicleHistory() {
        QFETCH(QString, typed);
        lookups::TfrmHistorico window(lookups::historyByPlate(typed, false));
        QCOMPARE(window.windowTitle(), QStringLiteral("Histórico Veículo"));
        QVERIFY(settled(window.orders()));
        QCOMPARE(numbers(window.orders().rows()), QStringLiteral("202; 201"));
        // The labels come from the newest order, 202, so the plate shows without a dash.
        QCOMPARE(window.lblPlaca()->text(), QStringLiteral("PQR1234"));
        QCOMPARE(window.lblChassi()->text(), QStringLiteral("9BWPPPPPPPP000201"));
        QCOMPARE(window.ordersGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SISTEMA"));

        // Row 1 is order 201, the older one; choosing it makes the items and defects grids reload
        // for that order.
        window.ordersGrid()->setCurrentIndex(window.ordersGrid()->model()->index(1, 0));
        // Retried until the asynchronous item load arrives: the part comes before the service.
        QTRY_COMPARE(joined(window.items().rows(), {QStringLiteral("descricao"), QStringLiteral("servico")}),
                     QStringLiteral("PASTILHA/N; MAO DE OBRA/S"));
        QTRY_COMPARE(joined(window.defects().rows(), {QStringLiteral("descricao")}),
                     QStringLiteral("BARULHO NA RODA"));
        // Asks the grid's delegate for the style of a cell; a row with no brush yields an invalid
        // QColor, so unpainted rows compare equal to QColor().
        const auto colours = [](QTableView* grid, int row) {
            QStyleOptionViewItem option;
            static_cast<ui::SelectedRowDelegate*>(grid->itemDelegate())
                ->initStyleOption(&option, grid->model()->index(row, 1));
            return option.backgroundBrush.style() == Qt::NoBrush ? QColor() : option.backgroundBrush.color();
        };
        QCOMPARE(colours(window.itemsGrid(), 0), QColor());
        QCOMPARE(colours(window.itemsGrid(), 1), QColor(Qt::yellow));
        // The row made current above is painted dark green.
        QCOMPARE(colours(window.ordersGrid(), 1), QColor(Qt::darkGreen));
    }

    void vehicleSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("vehicles"); // plate/model/brand/orders/adviser of the latest
        // Two vehicles because the plates differ. Each has one order, with advisers 5 (JOÃO) for
        // 201 and 6 (JOSÉ) for 202.
        QTest::newRow("plate kept both ways")
            << "PQR" << "PQR-1234/UNO/FIAT/1/JOÃO PEREIRA; PQR1234/UNO/FIAT/1/JOSÉ LIMA";
        // Orders 101 and 102 count 2. The adviser is 102's, codfunc 6, since it is the latest.
        QTest::newRow("two orders, the latest's adviser") << "ABC" << "ABC1234/UNO/FIAT/2/JOSÉ LIMA";
        // STU5678's three rows sort null model and brand first (203), then null model with brand
        // GM (208), then CELTA (207). 208's TipoOS N does not keep it out.
        QTest::newRow("nulls first, model before brand")
            << "STU" << "STU5678///1/; STU5678//GM/1/; STU5678/CELTA//1/";
        QTest::newRow("order number") << "207" << "STU5678/CELTA//1/";
        // If % were a wildcard, 0% would match every plate or chassis holding a 0; only 204's
        // model holds "0%".
        QTest::newRow("percent sign literally") << "0%" << "VWX9999/100% ELÉTRICO/BYD/1/";
        // Literally A_B, so 206's model AXB, which a wildcard underscore would match, is left out.
        QTest::newRow("underscore literally") << "A_B" << "YZA1111/A_B/D'AGOSTINO/1/";
        QTest::newRow("quote") << "D'AG" << "YZA1111/A_B/D'AGOSTINO/1/";
        QTest::newRow("nothing") << "NADA" << "";
    }
    // The logic's rows, the statement walking every vehicle and the statement built from fragments
    // must all give the same list.
    void vehicleSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, vehicles);
        lookups::VehicleSearchLogic logic;
        logic.search(typed);
        QVERIFY(settled(logic));
        QCOMPARE(joined(logic.rows(), kVehicle), vehicles);
        // Walking every vehicle and starting from the text's fragments list the same vehicles.
        const auto listed = [](const db::Statement& statement) {
            QList<QSqlRecord> rows;
            QSqlQuery query = db::exec(statement.sql, statement.values);
            while (query.next())
                rows << query.record();
            return joined(rows, kVehicle);
        };
        QCOMPARE(listed(lookups::VehicleSearchLogic::statement(typed, nullptr, 200, false)), vehicles);
        // The fragment form is checked only when OrderFragments::of gives a result for the text.
        if (orders::OrderFragments::of(typed, lookups::VehicleSearchLogic::kFields))
            QCOMPARE(listed(lookups::VehicleSearchLogic::statement(typed, nullptr, 200, true)), vehicles);
    }

    // Page after page, null models and brands included, the list is the one read at once, whether
    // every vehicle is walked or a text's fragments find them.
    void vehicleSearchPages_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("vehicles");
        // Fifteen vehicles in all when no text is typed.
        QTest::newRow("every vehicle") << QString() << 15;
        QTest::newRow("a text") << QStringLiteral("STU") << 3;
    }
    // Each list is settled once right after construction and again after its search, before
    // anything is read.
    void vehicleSearchPages() {
        QFETCH(QString, typed);
        QFETCH(int, vehicles);
        lookups::VehicleSearchLogic whole;
        QVERIFY(settled(whole));
        whole.search(typed);
        QVERIFY(settled(whole));
        QVERIFY(!whole.hasMore());
        lookups::VehicleSearchLogic paged;
        QVERIFY(settled(paged));
        // One row per page, so page breaks fall between the three STU5678 rows with null models
        // and brands.
        paged.setPageSize(1);
        paged.search(typed);
        QVERIFY(settled(paged));
        // Keeps fetching until no page is left, waiting for each before asking again.
        while (paged.hasMore()) {
            paged.fetchMore();
            QVERIFY(settled(paged));
        }
        QCOMPARE(joined(paged.rows(), kVehicle), joined(whole.rows(), kVehicle));
        QCOMPARE(whole.rows().size(), vehicles);
    }

    // A vehicle without model or brand still shows its lines and its latest order's defects.
    void aVehicleWithoutModelShowsItsLines() {
        lookups::TfrmHistoricoVeiculos window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Histórico de Veículos"));
        // Typing the order number is enough to run the search; no button is clicked.
        window.searchField()->setText(QStringLiteral("203"));
        // Order 203 belongs to customer 14, ANA SILVA, and has one line, PASTILHA.
        QTRY_COMPARE(joined(window.lines().rows(), {QStringLiteral("numped"), QStringLiteral("descricao"),
                                                    QStringLiteral("cliente")}),
                     QStringLiteral("203/PASTILHA/ANA SILVA"));
        QTRY_COMPARE(joined(window.defects().rows(), {QStringLiteral("descricao")}), QStringLiteral("FREIO FRACO"));
    }

    // A null from means the dates are left as the window opens them.
    void observationSearch_data() {
        QTest::addColumn<QDate>("from"); // null: as the window opens, on 2024-05-10
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("orders"); // number/status/type/warranty
        const QDate wideFrom(2023, 1, 1);
        const QDate wideTo(2024, 12, 31);
        // Between 2024-04-10 and 2024-05-10, newest first. 206 has no status, 207 is a counter
        // sale (tipopedido C) and 208 has TipoOS N, so all three are left out. 205, dated exactly
        // on the first day, stays in.
        QTest::newRow("last thirty days, both ends")
            << QDate() << QDate() << ""
            << "209/ENTREGUE/INTERNO/SIM; 204/AGUARDANDO PEÇAS/EXTERNO/NÃO; 203/AGUARDANDO RETIRADA/BONIFICAÇÃO/; "
               "205/EM INSPEÇÃO/INTERNO/NÃO";
        QTest::newRow("one day") << QDate(2024, 5, 5) << QDate(2024, 5, 5) << ""
                                 << "203/AGUARDANDO RETIRADA/BONIFICAÇÃO/";
        // PQR matches the plate with and without its dash.
        QTest::newRow("plate") << wideFrom << wideTo << "PQR" << "202/APROVADO/INTERNO/NÃO; 201/ENTREGUE/INTERNO/NÃO";
        QTest::newRow("customer") << wideFrom << wideTo << "BRUNO" << "202/APROVADO/INTERNO/NÃO";
        QTest::newRow("order number") << wideFrom << wideTo << "203" << "203/AGUARDANDO RETIRADA/BONIFICAÇÃO/";
        QTest::newRow("quote") << wideFrom << wideTo << "D'AG" << "205/EM INSPEÇÃO/INTERNO/NÃO";
        // Only 204's model, "100% ELÉTRICO", holds a percent sign.
        QTest::newRow("percent sign literally") << wideFrom << wideTo << "%" << "204/AGUARDANDO PEÇAS/EXTERNO/NÃO";
    }
    void observationSearch() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, typed);
        QFETCH(QString, orders);
        // Pins the current time to 2024-05-10 09:00, so the window's default range is predictable.
        FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)), QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        lookups::TfrmConsultaObs window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Consulta Observação"));
        // The window opens with the range a month back from the fixed day, both ends included.
        QCOMPARE(window.dt1()->date(), QDate(2024, 4, 10));
        QCOMPARE(window.dt2()->date(), QDate(2024, 5, 10));
        if (from.isValid()) {
            window.dt1()->setDate(from);
            window.dt2()->setDate(to);
        }
        window.searchField()->setText(typed);
        // The search runs on the button click, and the result is read after the logic settles.
        QTest::mouseClick(window.btnPesquisar(), Qt::LeftButton);
        QVERIFY(settled(window.logic()));
        QCOMPARE(joined(window.logic().rows(), {QStringLiteral("numped"), QStringLiteral("status_1"),
                                                QStringLiteral("tipopedido_1"), QStringLiteral("osgarantia_1")}),
                 orders);
    }

    // The order under the cursor shows its defects and the mechanics' notes on them.
    void observationDefects() {
        lookups::TfrmConsultaObs window;
        // Moving the start back to 2023 brings order 201 into the range.
        window.dt1()->setDate(QDate(2023, 1, 1));
        // Only 201's plate is stored with a dash, so PQR- finds that order alone, and its defect
        // and mechanic's note are shown.
        window.searchField()->setText(QStringLiteral("PQR-"));
        QTRY_COMPARE(joined(window.defects().rows(), {QStringLiteral("descricao"), QStringLiteral("ObsMecanico")}),
                     QStringLiteral("BARULHO NA RODA/PASTILHA GASTA"));
    }
};

// A full application, because these tests create widgets.
QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
