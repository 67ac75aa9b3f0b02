/*
 * Drives the product consultation, item search, payment-price and special-discount windows with
 * simulated keys and clicks against a test database. It then checks grids, focus, accessible
 * names, stored rows and the messages and beeps recorded by m_ui. init gives every test a fresh
 * database, a fresh scripted interaction and a reset session on branch 1 with user 7. It also
 * seeds one section, a 5 % cash discount row and five products, among them 120, which is not for
 * resale. The helpers read a grid column in display order, click a header title and make a window
 * active before keys are sent to it.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/ProductGrid.h"
#include "items/TfrmConsultaProdutos.h"
#include "items/OrderDiscountWindow.h"
#include "items/TfrmPrecoFormaPgto.h"
#include "items/TfrmProcProdOS.h"
#include "orders/OsEditorLogic.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace testing;
using namespace items;

namespace {
// Returns the name a screen reader gets for the widget, used to check that edits are announced by
// their captions.
QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Collects one field's text for every row in the grid's current display order, so sorts and
// filters compare as a whole list; an empty model gives an empty list.
QStringList column(const ProductGrid* grid, const QString& field) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->cellText(row, grid->columnOf(field));
    return texts;
}

// Clicks 5 pixels inside the left edge of the section's title, at half the header's height, so the
// click lands on that section rather than on a border.
void clickTitle(ProductGrid* grid, int section) {
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

// Returns false if the window does not become active within QTest's wait, which the tests verify
// before sending keys.
bool activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// A minimal form on the shared base window with one line edit in its content panel, giving F7 a
// focused field to start from.
class BaseWindow : public ui::TfrmModelo {
public:
    BaseWindow() {
        field = new QLineEdit(contentPanel());
        (new QVBoxLayout(contentPanel()))->addWidget(field);
    }
    QLineEdit* field;
};
} // namespace

class ItemWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        core::session() = core::Session{};
        core::session().CODFILIAL = QStringLiteral("1");
        core::session().CODUSUARIO = QStringLiteral("7");
        core::session().USUARIO = QStringLiteral("ANA");
        db::exec(QStringLiteral("insert into cadsecao (codsecao, secao) values (1, 'FREIOS')"));
        db::exec(QStringLiteral("insert into caddesconto (tipo, perdesc) values ('D', 5)"));
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, codfabricante, codsecao, qtestoque, punit, "
            "prpadrao, vlmenorpreco, excluido, materiaprima, TabPreco) values "
            "(12, 'PASTILHA DE FREIO', 'S', 'PD580', 1, 5, 100, 0, 90, 'N', 'N', 'S'),"
            "(112, 'DISCO DE FREIO', 'S', 'BD12', 1, 0, 300, 0, 280, 'N', 'N', 'S'),"
            "(120, 'ALINHAMENTO', 'N', NULL, 1, 0, 90, 0, 90, 'N', 'N', 'S'),"
            "(7, 'AMORTECEDOR', 'S', 'GP7', 1, 2, 250, 0, 230, 'N', 'N', 'S'),"
            "(8, 'BOMBA D''AGUA', 'S', 'VK8', 1, 1, 200, 0, 190, 'N', 'N', 'S')"));
    }
    // The product lookup is set through a static call on TfrmModelo, so it is cleared here to keep
    // it from outliving the test that registered it; m_ui goes before the database.
    void cleanup() {
        ui::TfrmModelo::setProductLookup({});
        m_ui.reset();
        m_db.reset();
    }

    void consultation() {
        TfrmConsultaProdutos window;
        // The window is already maximized from construction, before it is shown.
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QVERIFY(activate(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Consulta de Produtos"));
        // The count uses two digits, so five products show as "05"; QTRY waits because the grid
        // fills after the window is shown.
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("05"));
        ProductGrid* grid = window.grid();

        // The internal-code filter matches "12" inside a code, so 12, 112 and 120 are listed, in
        // descending code order.
        QTest::mouseClick(window.filterButton(ConsultaProdutosLogic::Filtro::CodInterno), Qt::LeftButton);
        QCOMPARE(window.searchLabel()->text(), QStringLiteral("Digite o Código Inteno do Produto desejado:"));
        QCOMPARE(accessibleName(window.searchEdit()), window.searchLabel()->text());
        QCOMPARE(QApplication::focusWidget(), window.searchEdit());
        QTest::keyClicks(window.searchEdit(), QStringLiteral("12"));
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("03"));
        QCOMPARE(column(grid, QStringLiteral("codprod")), QStringList({"120", "112", "12"}));

        // Each click on the codprod title flips the order: ascending on the first click,
        // descending again on the second, with the current row back at the top.
        clickTitle(grid, grid->columnOf(QStringLiteral("codprod")));
        QCOMPARE(column(grid, QStringLiteral("codprod")), QStringList({"12", "112", "120"}));
        clickTitle(grid, grid->columnOf(QStringLiteral("codprod")));
        QCOMPARE(column(grid, QStringLiteral("codprod")), QStringList({"120", "112", "12"}));
        QCOMPARE(grid->currentRow(), 0);

        // The lowest-price column starts hidden. F5, sent to whatever holds focus, shows it and F6
        // hides it again. Values use a decimal comma: 90,00 for 120, 280,00 for 112, 90,00 for 12.
        const int menorPreco = grid->columnOf(QStringLiteral("vlmenorpreco"));
        QVERIFY(grid->isColumnHidden(menorPreco));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(!grid->isColumnHidden(menorPreco));
        QCOMPARE(column(grid, QStringLiteral("vlmenorpreco")), QStringList({"90,00", "280,00", "90,00"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(grid->isColumnHidden(menorPreco));

        // Down in the search edit moves focus into the grid, and two more Downs reach row 2, which
        // is product 12 in the descending order.
        window.searchEdit()->setFocus();
        QTest::keyClick(window.searchEdit(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);

        // While the shortage panel is open, the grid and search are disabled and focus sits on the
        // quantity edit. Typing "3.5x" turns the dot into a comma and refuses the letter with one
        // beep.
        window.shortageAction()->trigger();
        QVERIFY(window.shortagePanel()->isVisible());
        QVERIFY(!grid->isEnabled());
        QVERIFY(!window.searchEdit()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), window.quantityEdit());
        QCOMPARE(accessibleName(window.quantityEdit()), QStringLiteral("Qtde:"));
        QTest::keyClicks(window.quantityEdit(), QStringLiteral("3.5x"));
        QCOMPARE(window.quantityEdit()->text(), QStringLiteral("3,5"));
        // Return closes the panel and records the shortage for the current row's product. The row
        // holds codprod 12 at its punit of 100, quantity 3.5, and 0 for client and order.
        QTest::keyClick(window.quantityEdit(), Qt::Key_Return);
        QVERIFY(!window.shortagePanel()->isVisible());
        QVERIFY(grid->isEnabled());
        QCOMPARE(db::scalar(QStringLiteral(
                                "select concat_ws('|', CodProd, CodCli, Qt, NumPed, VLUNIT) from ruptura"))
                     .toString(),
                 QStringLiteral("12|0|3.5|0|100"));
        QCOMPARE(m_ui->beeps, 1); // the letter

        // Escape closes the window; an empty describe() means no message was shown during the
        // whole test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_ui->describe(), QString());
    }

    void f7OpensTheConsultation() {
        // F7 in a base window opens the consultation as a modal child. The zero timer runs inside
        // the event loop the key press enters; it checks the active modal window and closes it
        // through its exit button, so keyClick can return.
        registerProductLookup();
        BaseWindow base;
        QVERIFY(activate(&base));
        base.field->setFocus();
        bool opened = false;
        QTimer::singleShot(0, this, [&opened] {
            auto* consulta = qobject_cast<TfrmConsultaProdutos*>(QApplication::activeModalWidget());
            opened = consulta && consulta->isVisible() && consulta->parentWidget() != nullptr;
            if (consulta)
                consulta->exitButton()->click();
        });
        QTest::keyClick(base.field, Qt::Key_F7);
        QVERIFY(opened);
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &base);
    }

    // Choosing passes the product code to the callback and hides the window.
    void itemSearchChoosesByEnterOrDoubleClick() {
        qlonglong chosen = 0;
        auto window = std::make_unique<TfrmProcProdOS>([&chosen](qlonglong codprod) { chosen = codprod; });
        QVERIFY(activate(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Procura Itens"));
        QCOMPARE(accessibleName(window->searchEdit()), QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"));
        // On Linux a combo's accessible name is its value; the caption is what Windows reads.
        QCOMPARE(window->kindCombo()->accessibleName(), QStringLiteral("TIPO DE PRODUTO"));
        QCOMPARE(window->kindCombo()->currentText(), QStringLiteral("TODOS"));
        QTRY_COMPARE(window->grid()->model()->rowCount(), 5);

        // Typed text is uppercased, and "DE" matches DISCO DE FREIO (112) and PASTILHA DE FREIO
        // (12). The stock box keeps only 12, which has 5 in stock against 0 for 112; clearing the
        // box brings both back.
        QTest::keyClicks(window->searchEdit(), QStringLiteral("de"));
        QCOMPARE(window->searchEdit()->text(), QStringLiteral("DE"));
        QTRY_COMPARE(column(window->grid(), QStringLiteral("codprod")), QStringList({"112", "12"}));
        window->stockBox()->click();
        QTRY_COMPARE(column(window->grid(), QStringLiteral("codprod")), QStringList({"12"}));
        window->stockBox()->click();
        QTRY_COMPARE(window->grid()->model()->rowCount(), 2);
        // Down moves focus from the search into the grid at row 0 (112); one more Down reaches 12,
        // and Return chooses it.
        QTest::keyClick(window->searchEdit(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window->grid());
        QTest::keyClick(window->grid(), Qt::Key_Down);
        QTest::keyClick(window->grid(), Qt::Key_Return);
        QCOMPARE(chosen, 12);
        QVERIFY(!window->isVisible());

        // A new window is needed because the first one closed when a product was chosen. Kind
        // index 1 leaves only the service 120.
        chosen = 0;
        window = std::make_unique<TfrmProcProdOS>([&chosen](qlonglong codprod) { chosen = codprod; });
        QVERIFY(activate(window.get()));
        window->kindCombo()->setCurrentIndex(1); // SERVIÇOS
        QTRY_COMPARE(column(window->grid(), QStringLiteral("codprod")), QStringList({"120"}));
        ProductGrid* grid = window->grid();
        // A double click as the system delivers it: a click, then a press that is also a double click.
        const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
        // The lone click must leave chosen at 0; only the press delivered as a double click
        // chooses.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(chosen, 0);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(chosen, 120);
        QVERIFY(!window->isVisible());
    }

    // The window is fixed to one payment means, cash 'D', and a choice hands back the code and the
    // price from that means' column.
    void paymentPriceHandsBackCodeAndPrice() {
        qlonglong chosen = 0;
        core::Money price;
        const auto choice = [&chosen, &price](qlonglong codprod, core::Money preco) {
            chosen = codprod;
            price = preco;
        };
        auto window = std::make_unique<TfrmPrecoFormaPgto>(
            PrecoFormaPgtoLogic::Forma{QStringLiteral("D"), QStringLiteral("DINHEIRO")}, choice);
        QVERIFY(activate(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("PREÇO POR FORMA DE PAGAMENTO"));
        QCOMPARE(window->paymentLabel()->text(), QStringLiteral("DINHEIRO"));
        QTRY_COMPARE(window->grid()->model()->rowCount(), 5);
        // "pastilha" leaves only product 12. Its cash column is 100 less the 5 % cash discount,
        // 95,00; the card column has no discount row in this database and keeps 100,00.
        QTest::keyClicks(window->searchEdit(), QStringLiteral("pastilha"));
        QTRY_COMPARE(window->grid()->model()->rowCount(), 1);
        QCOMPARE(window->grid()->cellText(0, window->grid()->columnOf(QStringLiteral("DINHEIRO"))),
                 QStringLiteral("95,00"));
        QCOMPARE(window->grid()->cellText(0, window->grid()->columnOf(QStringLiteral("CARTAO"))),
                 QStringLiteral("100,00"));
        QTest::keyClick(window->searchEdit(), Qt::Key_Down);
        QTest::keyClick(window->grid(), Qt::Key_Return);
        QCOMPARE(chosen, 12);
        // The price comes back with four decimals, 95,0000, not the two shown in the grid.
        QCOMPARE(price.toString(4), QStringLiteral("95,0000"));
        QVERIFY(!window->isVisible());

        chosen = 0;
        window = std::make_unique<TfrmPrecoFormaPgto>(
            PrecoFormaPgtoLogic::Forma{QStringLiteral("D"), QStringLiteral("DINHEIRO")}, choice);
        QVERIFY(activate(window.get()));
        // Waiting until the search is no longer busy makes Return act on the empty grid. It warns,
        // chooses nothing and leaves the window open.
        QTest::keyClicks(window->searchEdit(), QStringLiteral("zzz"));
        QTRY_COMPARE(window->grid()->model()->rowCount(), 0);
        QTRY_VERIFY(!window->logic().isBusy());
        QTest::keyClick(window->searchEdit(), Qt::Key_Down);
        QTest::keyClick(window->grid(), Qt::Key_Return);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Selecione um produto ou serviço para prosseguir"));
        QCOMPARE(chosen, 0);
        QVERIFY(window->isVisible());
    }

    // Order 50 has one line of 2 × 100, so the window opens with 200,00 as the read-only order
    // value and focus on the percentage.
    void specialDiscountFollowsTheTypingAndWritesBack() {
        db::exec(QStringLiteral("insert into pedido (numped, codcli, CodMoeda, tipopedido, TipoOS, status, "
                                "vldesconto, percdesconto) values (50, 10, 1, 'I', 'S', 'I', 0, 0)"));
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(50, 12, 10, 2, 100, 200)"));
        orders::OsEditorLogic editor;
        editor.create();
        editor.open(50);

        TfrmDescEspecial window(editor.order());
        QVERIFY(activate(&window));
        using Campo = TfrmDescEspecial::Campo;
        QCOMPARE(window.edit(Campo::Pedido)->text(), QStringLiteral("200,00"));
        QVERIFY(window.edit(Campo::Pedido)->isReadOnly());
        QCOMPARE(accessibleName(window.edit(Campo::Desconto)), QStringLiteral("R$ DESCONTO"));
        QCOMPARE(QApplication::focusWidget(), window.edit(Campo::Percentual));

        // Tab reaches the discount value. Typing 50 updates the others while typing: 50/200 = 25 %
        // and 200 − 50 = 150 net.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.edit(Campo::Desconto));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
        QCOMPARE(window.edit(Campo::Percentual)->text(), QStringLiteral("25,00"));
        QCOMPARE(window.edit(Campo::Liquido)->text(), QStringLiteral("150,00"));

        // Return formats the discount with two decimals and moves to the net field. 180.5 stays as
        // typed, with a comma; the discount becomes 200 − 180,5 = 19,50 and the percentage
        // 19,5/200 = 9,75.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(window.edit(Campo::Desconto)->text(), QStringLiteral("50,00"));
        QCOMPARE(QApplication::focusWidget(), window.edit(Campo::Liquido));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("180.5"));
        QCOMPARE(window.edit(Campo::Liquido)->text(), QStringLiteral("180,5"));
        QCOMPARE(window.edit(Campo::Desconto)->text(), QStringLiteral("19,50"));
        QCOMPARE(window.edit(Campo::Percentual)->text(), QStringLiteral("9,75"));

        // Escape closes the window and writes back to the order row: discount 19.5, percentage
        // 9.75, net 180.5, with no message shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.descontoTexto(), QStringLiteral("19,50"));
        QCOMPARE(db::scalar(
                     QStringLiteral("select concat_ws('|', vldesconto, percdesconto, vlliquido) from pedido"))
                     .toString(),
                 QStringLiteral("19.5|9.75|180.5"));
        QCOMPARE(m_ui->describe(), QString());
    }
};

QTEST_MAIN(ItemWindowsTest)
#include "tst_itemwindows.moc"
