/*
 * Drives the budget-entry window and its quick budget printout against a seeded test database, a
 * scripted interaction and a fixed clock. Each test slot gets fresh fixtures from init, which
 * seeds one resale product (code 100) and one service (code 200), and cleanup tears them down. GUI
 * tests find controls by their caption text, then read the grid and the total labels back.
 * lineValue and quickBudget call the entry logic and the printout builder directly. Modal dialogs
 * are handled by zero-delay timers queued before the action that opens them.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/QuickBudget.h"
#include "documents/TfrmImpressao.h"
#include "items/ProductGrid.h"
#include "items/TfrmLancOrcamento.h"
#include "items/TfrmProcProdOS.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using core::Money;
using items::TfrmLancOrcamento;

namespace {
// Key clicks go to the focus widget, so each GUI test checks this result and fails early if the
// window never becomes active.
bool activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Collects the text of every column of row r, in column order, so a whole row can be compared at
// once.
QStringList row(const QTableWidget* grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << grid->item(r, c)->text();
    return cells;
}

// Builds a budget line from whole numbers, with the subtotal set to punit times qt: punit 90 and
// qt 2 give 180.
documents::BudgetLine line(qlonglong codprod, const char* descricao, const char* und, int ptabela, int punit,
                           int qt, int pdesc) {
    return {codprod,
            QString::fromUtf8(descricao),
            QString::fromUtf8(und),
            Money::whole(ptabela),
            Money::whole(punit),
            Money::whole(qt),
            Money::whole(pdesc),
            Money::whole(punit * qt)};
}
} // namespace

class BudgetEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<TfrmLancOrcamento> m_window;

    // Looks a control up through the window by its caption; the cast yields null when that control
    // is not a line edit.
    QLineEdit* edit(const char* caption) const {
        return qobject_cast<QLineEdit*>(m_window->control(QString::fromUtf8(caption)));
    }
    QString text(const char* caption) const {
        return qobject_cast<QLabel*>(m_window->control(QString::fromUtf8(caption)))->text();
    }
    // Services, products and net total, in that order, as shown on their labels.
    QStringList totals() const {
        return {text("Total Serviços:"), text("Total Produtos:"), text("Total Líquido:")};
    }
    void type(const char* caption, const QString& value) {
        QLineEdit* e = edit(caption);
        e->setFocus();
        // Selecting first makes the keystrokes replace the field's content instead of appending to
        // it.
        e->selectAll();
        QTest::keyClicks(e, value);
    }
    void inserir() { QTest::mouseClick(m_window->control(QStringLiteral("INSERIR")), Qt::LeftButton); }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // The same moment is given to the fixed clock twice; it feeds the printout's print stamp
        // and its validity line.
        const QDateTime now(QDate(2027, 2, 28), QTime(16, 30, 0));
        m_clock = std::make_unique<FixedClock>(now, now);
        startCounterSession();
        db::exec(QStringLiteral("insert into cadprod (codprod, descricao, revenda, und, punit, vlmenorpreco, "
                                "qtestoque, excluido) values "
                                "(100, 'PASTILHA DE FREIO', 'S', 'JG', 100, 90, 5, 'N'),"
                                "(200, 'ALINHAMENTO', 'N', 'UN', 50, 50, 0, 'N')"));
        // Created last, after the session and the seeded products it is tested against.
        m_window = std::make_unique<TfrmLancOrcamento>();
    }
    void cleanup() {
        // Torn down in the reverse order of creation, and the global session is reset so that no
        // test sees another test's login.
        m_window.reset();
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
        core::session() = core::Session{};
    }

    void typingLines() {
        QVERIFY(activate(m_window.get()));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("DIGITAÇÃO DE ORÇAMENTO"));
        QVERIFY(!edit("% Desconto")->isVisible());
        type("Código do Produto/Serviço:", QStringLiteral("100"));
        // Typing code 100 alone fills the product labels from cadprod: descricao, punit,
        // vlmenorpreco and qtestoque, each with two decimals.
        QCOMPARE((QStringList{text("Item/Serviço:"), text("Preço Unitário:"), text("Menor Preço:"),
                              text("Estoque:")}),
                 (QStringList{"PASTILHA DE FREIO", "100,00", "90,00", "5,00"}));
        QCOMPARE(edit("Qtde:")->text(), QStringLiteral("1"));
        // The unit value field shows three decimals, while the labels show two.
        QCOMPARE(edit("Valor Unitário:")->text(), QStringLiteral("100,000"));
        type("Qtde:", QStringLiteral("2"));
        // Quantity 2 at 100,000 gives a subtotal of 200,00.
        QCOMPARE(edit("Sub. Total:")->text(), QStringLiteral("200,00"));
        inserir();
        QCOMPARE(row(m_window->grid(), 0),
                 (QStringList{"100", "PASTILHA DE FREIO", "2,00", "100,00", "200,00"}));
        QCOMPARE(totals(), (QStringList{"0,00", "200,00", "200,00"}));

        // A typed price changes the line, not the totals: those quote the list price.
        type("Código do Produto/Serviço:", QStringLiteral("200"));
        // Service 200 lists at 50. The typed 40 makes its subtotal 40,00, but the services total
        // shows 50,00, and the net total is 200 plus 50, which is 250.
        type("Valor Unitário:", QStringLiteral("40"));
        QCOMPARE(edit("Sub. Total:")->text(), QStringLiteral("40,00"));
        inserir();
        QCOMPARE(row(m_window->grid(), 1), (QStringList{"200", "ALINHAMENTO", "1,00", "40,00", "40,00"}));
        QCOMPARE(totals(), (QStringList{"50,00", "200,00", "250,00"}));

        // Thousands points group digits: "1.000" is a thousand.
        type("Código do Produto/Serviço:", QStringLiteral("100"));
        // Read as a decimal point, this would give a subtotal of 100,00; as a thousand it gives
        // 1000 times 100, which is 100000,00.
        type("Qtde:", QStringLiteral("1.000"));
        QCOMPARE(edit("Sub. Total:")->text(), QStringLiteral("100000,00"));

        QTableWidget* grid = m_window->grid();
        grid->setFocus();
        grid->selectRow(0);
        // Deleting the selected first row leaves only the service, so the products total drops to
        // zero and the net total is the service's 50.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(row(grid, 0).first(), QStringLiteral("200"));
        QCOMPARE(totals(), (QStringList{"50,00", "0,00", "50,00"}));
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(totals(), (QStringList{"0,00", "0,00", "0,00"}));
        // Nothing left to remove: nothing happens.
        QTest::keyClick(grid, Qt::Key_Delete);
        // The first action of the grid's menu is the delete command; triggered on an empty grid it
        // must also change nothing and show nothing.
        m_window->menu()->actions().first()->trigger();
        QCOMPARE(m_window->menu()->actions().first()->text(), QStringLiteral("Excluir"));
        QCOMPARE(grid->rowCount(), 0);
        // An empty description means the scripted interaction recorded no message during the whole
        // test.
        QCOMPARE(m_ui->describe(), QString());
    }

    void enterWithoutAProductOpensTheSearch() {
        QVERIFY(activate(m_window.get()));
        bool opened = false;
        // Queued with zero delay so that it runs inside the modal search dialog's event loop,
        // which the Return key below starts; opened stays false if no such dialog appears.
        QTimer::singleShot(0, this, [&opened] {
            auto* search = qobject_cast<items::TfrmProcProdOS*>(QApplication::activeModalWidget());
            opened = search != nullptr;
            if (!search)
                return;
            // The search fills its list without blocking, so this waits until both seeded items
            // are listed before choosing one.
            QTest::qWaitFor([search] { return search->grid()->model()->rowCount() == 2; });
            // Down in the search field moves into the list, and Return accepts the highlighted
            // first row.
            QTest::keyClick(search->searchEdit(), Qt::Key_Down);
            QTest::keyClick(search->grid(), Qt::Key_Return);
        });
        // No product has code 999, so Return in the code field opens the search instead of loading
        // a product.
        type("Código do Produto/Serviço:", QStringLiteral("999"));
        QTest::keyClick(edit("Código do Produto/Serviço:"), Qt::Key_Return);
        QVERIFY(opened);
        // The list is by description: the service comes first.
        QCOMPARE(edit("Código do Produto/Serviço:")->text(), QStringLiteral("200"));
        QCOMPARE(text("Item/Serviço:"), QStringLiteral("ALINHAMENTO"));
    }

    void lineValue_data() {
        QTest::addColumn<QString>("codprod");
        QTest::addColumn<QString>("preco");
        QTest::newRow("product takes the discount") << "100"
                                                    << "90,0000";
        QTest::newRow("service ignores it") << "200"
                                            << "50,0000";
    }
    void lineValue() {
        QFETCH(QString, codprod);
        QFETCH(QString, preco);
        items::BudgetEntryLogic logic;
        logic.carregaProduto(codprod);
        // Quantity 3 and discount 10: the product's list price 100 less ten percent gives 90,
        // while the service keeps its 50.
        const items::BudgetEntryLogic::Valor v = logic.valorDaLinha(Money::whole(3), Money::whole(10));
        QCOMPARE(v.preco.toPlainString(4), preco);
        // The subtotal must equal the price times the quantity, divided by one through Money's own
        // arithmetic.
        QCOMPARE(v.subtotal, Money::mulDiv(v.preco, Money::whole(3), Money::whole(1)));
    }

    void quickBudget_data() {
        QTest::addColumn<QList<documents::BudgetLine>>("lines");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("payments");
        // Products 100 and services 50 make 150. The cash 7% and debit 5% lines discount only the
        // products, so 93 plus 50 gives 143,00 and 95 plus 50 gives 145,00, while the term line
        // keeps 150,00.
        QTest::newRow("products 100, services 50")
            << QList<documents::BudgetLine>{line(100, "PASTILHA DE FREIO", "JG", 100, 100, 1, 0),
                                            line(200, "ALINHAMENTO", "UN", 50, 50, 1, 0)}
            << QStringList{"000100 JG  PASTILHA DE FREIO", "  1 x   100,00            100,00   100,00", " ",
                           "000200 UN  ALINHAMENTO",       "  1 x    50,00             50,00    50,00", " "}
            << QStringList{"DINHEIRO 7%........................143,00",
                           "DÉBITO   5%........................145,00",
                           "APRAZO.............................150,00"};
        // The long description is cut to fit the 41-column line. The products subtotal, 2 times
        // 90, is 180, so cash gives 167,40 and debit gives 171,00.
        QTest::newRow("discounted product")
            << QList<documents::BudgetLine>{line(100, "PASTILHA DE FREIO COM SENSOR DE DESGASTE", "JG", 100,
                                                 90, 2, 10)}
            << QStringList{"000100 JG  PASTILHA DE FREIO COM SENSOR D",
                           "  2 x   100,00   10,00%    90,00   180,00", " "}
            << QStringList{"DINHEIRO 7%........................167,40",
                           "DÉBITO   5%........................171,00",
                           "APRAZO.............................180,00"};
    }
    void quickBudget() {
        QFETCH(QList<documents::BudgetLine>, lines);
        QFETCH(QStringList, items);
        QFETCH(QStringList, payments);
        // Builds the whole printout as a list of 41-column lines.
        const QStringList l = documents::quickBudget(lines);
        const QString traco(41, u'-');
        // Entries 5 to 10 are the title block between dash lines, carrying the session's user and
        // the fixed clock's moment.
        QCOMPARE(l.mid(5, 6),
                 (QStringList{traco, QString(10, u' ') + "* * * ORCAMENTO * * *", traco,
                              "IMPRESSO POR: JULIANA", "IMPRESSO EM.: 28/02/2027 16:30:00", traco}));
        // Validity is seven days after the fixed clock's day.
        QCOMPARE(l.at(11), QStringLiteral("    ORCAMENTO VALIDO ATE: 07/03/2027"));
        // Item lines begin two entries below the column header.
        const qsizetype first = l.indexOf(QStringLiteral(" QTDE   PRECO    %DESC.  P.UINT. SUBTOTAL")) + 2;
        QCOMPARE(l.mid(first, items.size()), items);
        // The payment block sits under a dash line and is followed by the closing thanks, a blank
        // line, dashes and a final blank line.
        const qsizetype formas = l.indexOf(QString(10, u' ') + "FORMAS DE PAGAMENTOS");
        QCOMPARE(l.at(formas - 1), traco);
        QCOMPARE(l.mid(formas + 1, 3), payments);
        QCOMPARE(l.mid(formas + 4), (QStringList{QString(8, u' ') + "OBRIGADO PELA PREFERENCIA",
                                                 QString(41, u' '), traco, QString(41, u' ')}));
    }

    void quickBudgetButtonShowsTheLines() {
        QVERIFY(activate(m_window.get()));
        type("Código do Produto/Serviço:", QStringLiteral("200"));
        inserir();
        QString shown;
        // Runs inside the print preview's modal loop: it copies the memo's text, then rejects the
        // dialog so that the click returns.
        QTimer::singleShot(0, this, [&shown] {
            auto* print = qobject_cast<documents::TfrmImpressao*>(QApplication::activeModalWidget());
            if (!print)
                return;
            shown = print->memo()->toPlainText();
            print->reject();
        });
        QTest::mouseClick(m_window->control(QStringLiteral("ORÇAMENTO RÁPIDO")), Qt::LeftButton);
        // Only service 200 was inserted, so the term payment line shows its 50,00.
        QVERIFY(shown.contains(QStringLiteral("\n000200 UN  ALINHAMENTO\n")));
        QVERIFY(shown.contains(QStringLiteral("\nAPRAZO..............................50,00\n")));
    }
};

QTEST_MAIN(BudgetEntryTest)
#include "tst_budgetentry.moc"
