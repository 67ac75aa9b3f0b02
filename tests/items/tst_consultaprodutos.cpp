/*
 * Exercises the product lookup logic without a GUI: the filter column and text, the stock-only
 * switch, column ordering, the shortage report and row styling. init seeds two sections and nine
 * products, five that the lookup lists and four that it never lists, and then creates the logic.
 * Searches finish asynchronously, so each test waits for the logic to leave its busy state before
 * reading rows. informarFalta and estilo are static and take a row record directly.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/ConsultaProdutosLogic.h"

#include <QSqlField>
#include <QTest>
#include <memory>

using namespace testing;
using items::ConsultaProdutosLogic;
using Filtro = ConsultaProdutosLogic::Filtro;
using items::RowStyle;
Q_DECLARE_METATYPE(Filtro)
Q_DECLARE_METATYPE(RowStyle)

namespace {
// Reads codprod from each listed row, keeping the order the logic currently holds.
QList<qlonglong> codes(const ConsultaProdutosLogic& logic) {
    QList<qlonglong> list;
    for (const QSqlRecord& row : logic.rows())
        list << row.value(QStringLiteral("codprod")).toLongLong();
    return list;
}

// Polls for up to five seconds for the search to finish; false means it never settled.
bool settled(const ConsultaProdutosLogic& logic) {
    return QTest::qWaitFor([&logic] { return !logic.isBusy(); }, 5000);
}
} // namespace

class ConsultaProdutosTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<ConsultaProdutosLogic> m_logic;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Starts from an empty global session; only the shortage test fills it.
        core::session() = core::Session{};
        db::exec(
            QStringLiteral("insert into cadsecao (codsecao, secao) values (1, 'FREIOS'), (2, 'SERVIÇOS')"));
        // Listed: 7, 8, 12, 112, 120. Never listed: 30 to 33.
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, codfabricante, ean13, Referencia, aplicacao, "
            "codsecao, qtestoque, punit, excluido, materiaprima, TabPreco) values "
            "(12, 'PASTILHA DE FREIO', 'S', 'PD580', '7891000', 'PD/580', 'GOL', 1, 5, 120, 'N', 'N', 'S'),"
            "(112, 'DISCO DE FREIO', 'S', 'BD12', '7891120', 'D-1', 'ONIX', 1, 0, 300, 'N', 'N', 'S'),"
            "(120, 'ALINHAMENTO', 'N', NULL, NULL, NULL, NULL, 2, 0, 90, 'N', 'N', 'S'),"
            "(7, 'AMORTECEDOR', 'S', 'GP7', '7897000', 'A-7', 'UNO', 1, 2, 250, 'N', 'N', 'S'),"
            "(8, 'BOMBA D''AGUA', 'S', 'VK8', '7898000', 'B-8', 'PALIO', 1, 1, 200, 'N', 'N', 'S'),"
            "(30, 'CABO DE FREIO', 'S', 'C30', NULL, NULL, NULL, 1, 3, 50, 'N', 'N', 'N'),"
            "(31, 'CORREIA DE FREIO', 'S', 'C31', NULL, NULL, NULL, 1, 3, 50, 'N', 'S', 'S'),"
            "(32, 'COXIM DE FREIO', 'S', 'C32', NULL, NULL, NULL, 1, 3, 50, 'N', 'N', NULL),"
            "(33, 'CILINDRO DE FREIO', 'S', 'C33', NULL, NULL, NULL, 1, 3, 50, 'S', 'N', 'S')"));
        // Each of codes 30 to 33 is kept out by one column: 30 by TabPreco 'N', 32 by a null
        // TabPreco, 31 by materiaprima 'S' and 33 by excluido 'S'.
        m_logic = std::make_unique<ConsultaProdutosLogic>();
    }
    void cleanup() {
        m_logic.reset();
        m_ui.reset();
        m_db.reset();
    }

    void searchesTheFilterColumn_data() {
        QTest::addColumn<Filtro>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("somenteEstoque");
        QTest::addColumn<QList<qlonglong>>("expected");
        // Empty text lists the five visible products sorted by description: ALINHAMENTO 120,
        // AMORTECEDOR 7, BOMBA 8, DISCO 112 and PASTILHA 12.
        QTest::newRow("empty text: the catalog by description")
            << Filtro::Descricao << "" << false << QList<qlonglong>{120, 7, 8, 112, 12};
        QTest::newRow("description, anywhere")
            << Filtro::Descricao << "FREIO" << false << QList<qlonglong>{112, 12};
        // The single quote must reach the query as plain text and match only the water pump's
        // description.
        QTest::newRow("quote in the text") << Filtro::Descricao << "D'AG" << false << QList<qlonglong>{8};
        // No description holds a percent sign, so an empty list shows that % is not a wildcard;
        // likewise, reference D-1 would match D_1 if the underscore were one.
        QTest::newRow("a percent sign is text") << Filtro::Descricao << "%" << false << QList<qlonglong>{};
        QTest::newRow("an underscore is text") << Filtro::Referencia << "D_1" << false << QList<qlonglong>{};
        // Codes are matched as text containing 12, so 120 and 112 are listed along with 12, still
        // in description order.
        QTest::newRow("internal code contains 12")
            << Filtro::CodInterno << "12" << false << QList<qlonglong>{120, 112, 12};
        QTest::newRow("maker's code") << Filtro::CodFabricante << "580" << false << QList<qlonglong>{12};
        QTest::newRow("barcode") << Filtro::CodBarras << "1120" << false << QList<qlonglong>{112};
        QTest::newRow("reference") << Filtro::Referencia << "/" << false << QList<qlonglong>{12};
        QTest::newRow("application") << Filtro::Aplicacao << "ONI" << false << QList<qlonglong>{112};
        // Only 12, 7 and 8 have stock above zero; 112 and 120 hold none.
        QTest::newRow("stock only") << Filtro::Descricao << "" << true << QList<qlonglong>{7, 8, 12};
        // Only codes 30 to 33 contain a 3, and each of them is filtered out, so nothing is listed.
        QTest::newRow("price table, raw material, deleted: never")
            << Filtro::CodInterno << "3" << false << QList<qlonglong>{};
    }
    void searchesTheFilterColumn() {
        QFETCH(Filtro, filtro);
        QFETCH(QString, texto);
        QFETCH(bool, somenteEstoque);
        QFETCH(QList<qlonglong>, expected);
        // The filter and the stock switch are set before search, which starts the query with both.
        m_logic->setFiltro(filtro);
        m_logic->setSomenteEstoque(somenteEstoque);
        m_logic->search(texto);
        QVERIFY(settled(*m_logic));
        QCOMPARE(codes(*m_logic), expected);
        // No search may show a message or beep.
        QCOMPARE(m_ui->describe(), QString());
    }

    void newFilterEmptiesTheText() {
        m_logic->search(QStringLiteral("FREIO"));
        // Changing the filter clears the typed text and searches again, so all five products come
        // back.
        m_logic->setFiltro(Filtro::CodInterno);
        QCOMPARE(m_logic->text(), QString());
        QVERIFY(settled(*m_logic));
        QCOMPARE(codes(*m_logic).size(), 5);
    }

    void countHasTwoDigits_data() {
        QTest::addColumn<int>("products");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << "00";
        QTest::newRow("five") << 5 << "05";
        QTest::newRow("twelve") << 12 << "12";
    }
    void countHasTwoDigits() {
        QFETCH(int, products);
        QFETCH(QString, expected);
        // Inserts VELA 0 to VELA n-1 without a code, then counts them through the search;
        // quantidade pads the count to two digits.
        for (int i = 0; i < products; ++i)
            db::exec(
                QStringLiteral("insert into cadprod (descricao, revenda, codsecao, excluido, materiaprima, "
                               "TabPreco) values (concat('VELA ', ?), 'S', 1, 'N', 'N', 'S')"),
                {i});
        m_logic->search(QStringLiteral("VELA"));
        QVERIFY(settled(*m_logic));
        QCOMPARE(m_logic->quantidade(), expected);
    }

    void titleClicksToggleTheOrder() {
        m_logic->refresh();
        QVERIFY(settled(*m_logic));
        // The first click on a column sorts it ascending.
        QCOMPARE(m_logic->ordenarPor(QStringLiteral("codprod")), Qt::AscendingOrder);
        // Codes sort as numbers, not as text.
        QCOMPARE(codes(*m_logic), (QList<qlonglong>{7, 8, 12, 112, 120}));
        // A second click on the same column reverses the order.
        QCOMPARE(m_logic->ordenarPor(QStringLiteral("codprod")), Qt::DescendingOrder);
        QCOMPARE(codes(*m_logic), (QList<qlonglong>{120, 112, 12, 8, 7}));
        // A new list keeps the order the user chose.
        m_logic->search(QStringLiteral("FREIO"));
        QVERIFY(settled(*m_logic));
        QCOMPARE(codes(*m_logic), (QList<qlonglong>{112, 12}));
        // The next click toggles the new list back to ascending.
        QCOMPARE(m_logic->ordenarPor(QStringLiteral("codprod")), Qt::AscendingOrder);
        QCOMPARE(codes(*m_logic), (QList<qlonglong>{12, 112}));
        // Another column starts ascending again; empty values come first.
        m_logic->search(QString());
        QVERIFY(settled(*m_logic));
        // Leaves codprod sorted either way, so the next call is a change of column.
        m_logic->ordenarPor(QStringLiteral("codprod"));
        QCOMPARE(m_logic->ordenarPor(QStringLiteral("codfabricante")), Qt::AscendingOrder);
        // Maker codes sort as text, with 120's null first and then BD12, GP7, PD580 and VK8.
        QCOMPARE(codes(*m_logic), (QList<qlonglong>{120, 112, 7, 12, 8}));
    }

    void shortageStoresNoCustomerAndNoOrder() {
        // The branch "01" is stored as the number 1, and the user name carries a quote to show
        // that it is stored as typed.
        core::session().CODFILIAL = QStringLiteral("01");
        core::session().CODUSUARIO = QStringLiteral("7");
        core::session().USUARIO = QStringLiteral("O'HARA");
        m_logic->search(QStringLiteral("PASTILHA"));
        QVERIFY(settled(*m_logic));
        // "2,5" uses the comma decimal and is stored as 2.5. With no customer and no order, both
        // codes are stored as 0, and VLUNIT is the product's punit of 120.
        QVERIFY(ConsultaProdutosLogic::informarFalta(m_logic->rows().at(0), QStringLiteral("2,5")));
        const QString stored =
            db::scalar(
                QStringLiteral("select concat_ws('|', CodFilial, CodProd, CodCli, Qt, Data = current_date, "
                               "Hora is not null, CodUsur, Usuario, NumPed, VLUNIT) from ruptura"))
                .toString();
        QCOMPARE(stored, QStringLiteral("1|12|0|2.5|1|1|7|O'HARA|0|120"));
    }

    void shortageNeedsAQuantity_data() {
        QTest::addColumn<QString>("quantidade");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0,00";
        QTest::newRow("no number") << "abc";
        QTest::newRow("twenty digits") << "99999999999999999999";
        // Each value is refused before anything is stored: empty, zero, not a number, or more
        // digits than the column keeps.
        QTest::newRow("more digits than the column keeps") << "100000000000";
    }
    void shortageNeedsAQuantity() {
        QFETCH(QString, quantidade);
        m_logic->refresh();
        QVERIFY(settled(*m_logic));
        // Takes the first product listed; a refusal returns false, writes no row and beeps exactly
        // once.
        QVERIFY(!ConsultaProdutosLogic::informarFalta(m_logic->rows().at(0), quantidade));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from ruptura")).toInt(), 0);
        QCOMPARE(m_ui->beeps, 1);
    }

    void rowPainting_data() {
        QTest::addColumn<QString>("revenda");
        QTest::addColumn<QString>("promocional");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<RowStyle>("expected");
        // A default-constructed style is the expected style for plain goods.
        const RowStyle plain;
        const RowStyle yellow{Qt::yellow, Qt::transparent, false, 0};
        const RowStyle selected{Qt::transparent, Qt::transparent, true, 9};
        const RowStyle green{Qt::darkGreen, Qt::white, false, 0};
        const RowStyle greenSelected{Qt::darkGreen, Qt::white, true, 9};
        // Services take yellow as their first colour unless selected, while a promotion keeps dark
        // green on white whether selected or not.
        QTest::newRow("goods") << "S"
                               << "N" << false << plain;
        QTest::newRow("service") << "N"
                                 << "N" << false << yellow;
        QTest::newRow("service, selected") << "N"
                                           << "N" << true << selected;
        QTest::newRow("promotion") << "S"
                                   << "S" << false << green;
        QTest::newRow("promotion, selected") << "S"
                                             << "S" << true << greenSelected;
    }
    void rowPainting() {
        QFETCH(QString, revenda);
        QFETCH(QString, promocional);
        QFETCH(bool, selected);
        QFETCH(RowStyle, expected);
        QSqlRecord row;
        // A bare record holding just the two fields the expected styles depend on, with their
        // exact spellings.
        row.append(QSqlField(QStringLiteral("revenda"), QMetaType(QMetaType::QString)));
        row.append(QSqlField(QStringLiteral("Promocional"), QMetaType(QMetaType::QString)));
        row.setValue(0, revenda);
        row.setValue(1, promocional);
        QVERIFY(ConsultaProdutosLogic::estilo(row, selected) == expected);
    }
};

// No window is shown, so the test runs under the GUI-less main.
QTEST_GUILESS_MAIN(ConsultaProdutosTest)
#include "tst_consultaprodutos.moc"
