/*
 * Drives the product registry window against a freshly seeded database in each test. It checks the
 * list filters, the defaults and storage of a new product, edits that write only what changed, and
 * the rules for deleting a product. Each test builds the window and acts through its widgets or
 * their signals. It then compares the grid, the enabled buttons, rows read back with SQL, and the
 * messages the scripted interaction recorded. An empty describe() is how a test asserts that no
 * message box appeared.
 */
#include "OtherWorkstation.h"
#include "RegistryTesting.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "items/ConsultaProdutosLogic.h"
#include "items/ProcProdOSLogic.h"
#include "registries/TfrmCadastroProdutos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace testing;
using registries::ProductFilter;
using registries::TfrmCadastroProdutos;
// Registers ProductFilter with Qt's meta-type system so the data-driven test can hold it in a
// QTest column and read it back with QFETCH.
Q_DECLARE_METATYPE(ProductFilter)

namespace {

// Runs a single-value query, with optional bound values, and returns the result as text, so
// numbers and concatenations are compared as strings.
QString stored(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toString();
}

// Waits for the list to load, then reads the first column of every grid row as a product code,
// keeping display order because tests compare that order.
QList<qlonglong> listedCodes(const TfrmCadastroProdutos& window) {
    waitForList(window);
    QList<qlonglong> codes;
    for (int r = 0; r < window.grid()->rowCount(); ++r)
        codes << window.grid()->item(r, 0)->text().toLongLong();
    return codes;
}

// Looks a control up by its caption and casts it to a line edit; qobject_cast yields null when the
// control is of another kind.
QLineEdit* edit(const TfrmCadastroProdutos& window, const QString& caption) {
    return qobject_cast<QLineEdit*>(window.control(caption));
}

// Selects the item whose data equals the code and emits activated by hand, because setCurrentIndex
// alone does not emit it and the window reacts to a user's choice.
void choose(QComboBox* combo, const QVariant& code) {
    combo->setCurrentIndex(combo->findData(code));
    Q_EMIT combo->activated(combo->currentIndex());
}

// Opens a listed product as a double click does.
void openListed(TfrmCadastroProdutos& window, qlonglong code) {
    // indexOf yields -1 when the code is not listed; QVERIFY then fails the test and returns from
    // this helper only, so nothing is opened.
    const int row = int(listedCodes(window).indexOf(code));
    QVERIFY(row >= 0);
    window.grid()->selectRow(row);
    Q_EMIT window.grid()->cellDoubleClicked(row, 0);
}

} // namespace

// Each test and each data row runs on its own TestDatabase and ScriptedInteraction, made in init
// and dropped in cleanup, so no row or recorded message carries over.
class ProductsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Seed: two sections, two brands, supplier 7, then five products whose codes share the
        // prefixes 12 and 2, with maker codes and positions holding % and _ or differing from them
        // only there, which the filter cases rely on.
        db::exec(
            QStringLiteral("insert into cadsecao (codsecao, secao) values (1, 'SUSPENSAO'), (2, 'FREIOS')"));
        db::exec(
            QStringLiteral("insert into cadmarcas (codmarca, marca) values (1, 'NAKATA'), (2, 'COFAP')"));
        db::exec(
            QStringLiteral("insert into cadfornec (codfornec, fornecedor) values (7, 'AUTOPECAS SUL LTDA')"));
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, modelo, codfabricante, posicao, revenda, codsecao, "
            "qtestoque, excluido, materiaprima, TabPreco) values "
            "(12, 'AMORTECEDOR DIANT', 'GOL G5', 'HG-31', 'A_1', 'S', 1, 5, 'N', 'N', 'S'),"
            "(120, 'KIT AMORTECEDOR', 'GOLF', 'HG31', 'AB1', 'S', 1, 2, 'N', 'N', 'S'),"
            "(125, 'PASTILHA DIANT', NULL, 'PD%5', 'B2', 'S', 2, 0, 'N', 'N', 'S'),"
            "(212, 'CORREIA DENTADA', 'UNO', 'PD12', 'C3', 'S', 1, 1, 'N', 'N', 'S'),"
            "(1200, 'BALANCEAMENTO', NULL, NULL, NULL, 'N', 1, 0, 'N', 'N', 'S')"));
    }
    void cleanup() {
        // Releases the interaction before the database, the reverse of their creation in init.
        m_ui.reset();
        m_db.reset();
    }

    // The window opens on the list of every product with "Nome" chosen and nothing to edit; another
    // choice searches the same text again in its own column.
    void openingAndChoosingAFilter() {
        TfrmCadastroProdutos window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Cadastro de Produtos"));
        QCOMPARE(window.pages()->tabText(0), QStringLiteral("Detalhes"));
        QCOMPARE(window.pages()->tabText(1), QStringLiteral("Listagem"));
        // Index 1 is Listagem: the window opens on the list, not on the details.
        QCOMPARE(window.pages()->currentIndex(), 1);
        // Ordered by description: AMORTECEDOR DIANT, BALANCEAMENTO, CORREIA DENTADA, KIT
        // AMORTECEDOR, PASTILHA DIANT.
        QCOMPARE(listedCodes(window), (QList<qlonglong>{12, 1200, 212, 120, 125}));
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Sair [ESC]"));
        auto* rg = window.findChild<QGroupBox*>(QStringLiteral("rg"));
        QCOMPARE(rg->title(), QStringLiteral("Filtros:"));
        QStringList choices;
        for (QRadioButton* radio : rg->findChildren<QRadioButton*>())
            choices << radio->text() + (radio->isChecked() ? QStringLiteral("*") : QString());
        QCOMPARE(choices, (QStringList{"Nome*", "Modelo", "Código Fabricante", "Código Interno", "Posição"}));
        QCOMPARE(window.promptLabel()->text(), QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO:"));
        // With Nome chosen, 12 is looked for at the start of descriptions, and none starts with
        // it.
        type(window.filterText(), QStringLiteral("12"));
        QCOMPARE(listedCodes(window), QList<qlonglong>{});
        // The fourth radio button is Código Interno; the same 12 is now matched against codes as
        // text, listing 12, 1200, 120 and 125 but not 212, still in description order.
        rg->findChildren<QRadioButton*>().at(3)->click();
        QCOMPARE(window.promptLabel()->text(),
                 QStringLiteral("Digite o código interno do produto desejado:"));
        QCOMPARE(listedCodes(window), (QList<qlonglong>{12, 1200, 120, 125}));
        QCOMPARE(m_ui->describe(), QString());
    }

    // Each choice searches its own column by prefix, as typed (in capitals), with its own prompt.
    void listFilters_data() {
        QTest::addColumn<ProductFilter>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QList<qlonglong>>("expected");
        QTest::newRow("name is a prefix") << ProductFilter::Nome << "amort"
                                          << "DIGITE A DESCRIÇÃO DO PRODUTO:" << QList<qlonglong>{12};
        QTest::newRow("model") << ProductFilter::Modelo << "GOL"
                               << "Digite o modelo do produto desejado:" << QList<qlonglong>{12, 120};
        // PD% must match only PD%5: were % a wildcard, PD12 of product 212 would be listed too.
        QTest::newRow("maker's code, a percent sign is a character")
            << ProductFilter::CodigoFabricante << "PD%"
            << "Digite o código do fabricante do produto:" << QList<qlonglong>{125};
        // Codes compare as text prefixes, so 12 lists 1200 but not 212.
        QTest::newRow("internal code is a text prefix")
            << ProductFilter::CodigoInterno << "12"
            << "Digite o código interno do produto desejado:" << QList<qlonglong>{12, 1200, 120, 125};
        QTest::newRow("internal code with a letter")
            << ProductFilter::CodigoInterno << "1A"
            << "Digite o código interno do produto desejado:" << QList<qlonglong>{};
        // 012 finds nothing, so a leading zero is not ignored when the code is matched as text.
        QTest::newRow("internal code with a leading zero")
            << ProductFilter::CodigoInterno << "012"
            << "Digite o código interno do produto desejado:" << QList<qlonglong>{};
        // Typed in small letters and matched as A_: were _ a wildcard, AB1 of product 120 would be
        // listed too.
        QTest::newRow("position, an underscore is a character")
            << ProductFilter::Posicao << "a_"
            << "Digite a posição do produto desejado:" << QList<qlonglong>{12};
        // A single quote must list nothing and raise no message box.
        QTest::newRow("a quote") << ProductFilter::Nome << "'"
                                 << "DIGITE A DESCRIÇÃO DO PRODUTO:" << QList<qlonglong>{};
    }
    void listFilters() {
        QFETCH(ProductFilter, filter);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QList<qlonglong>, expected);
        TfrmCadastroProdutos window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The prompt has to follow the chosen filter before anything is typed.
        window.setFilter(filter);
        QCOMPARE(window.promptLabel()->text(), prompt);
        type(window.filterText(), typed);
        // The field turns what is typed into capitals, so amort reads AMORT.
        QCOMPARE(window.filterText()->text(), typed.toUpper());
        QCOMPARE(listedCodes(window), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    // A new product is goods, active, in the price table, without stock or prices, registered today, and
    // both item searches of the editor find it at once; a description left empty is stored empty.
    void newProductIsFoundAtOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("consultation");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("description");
        QTest::newRow("item search") << "filtro de oleo" << false << "FILTRO"
                                     << "FILTRO DE OLEO";
        QTest::newRow("product consultation") << "filtro de oleo" << true << "OLEO"
                                              << "FILTRO DE OLEO";
        QTest::newRow("empty description") << "" << false << ""
                                           << "";
    }
    void newProductIsFoundAtOnce() {
        QFETCH(QString, typed);
        QFETCH(bool, consultation);
        QFETCH(QString, searched);
        QFETCH(QString, description);
        TfrmCadastroProdutos window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Novo switches to Detalhes (index 0) and leaves only Salvar and Cancelar enabled.
        QTest::mouseClick(window.button(QStringLiteral("Novo")), Qt::LeftButton);
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(enabledButtons(window), QStringLiteral("Salvar,Cancelar"));
        QCOMPARE(QApplication::focusWidget(), window.control(QStringLiteral("DESCRIÇÃO")));
        // The second radio button of the Tipo group must be Mercadoria and already checked.
        const auto* mercadoria = window.control(QStringLiteral("Tipo:"))->findChildren<QRadioButton*>().at(1);
        QVERIFY(mercadoria->text() == QStringLiteral("Mercadoria") && mercadoria->isChecked());
        // Nothing feeds the supplier search and the sale units yet.
        QVERIFY(!window.control(QStringLiteral("Procurar fornecedor"))->isEnabled());
        QVERIFY(!window.control(QStringLiteral("UND DE VENDA"))->isEnabled());
        // Nothing is typed for the empty-description row; the stored description must then be an
        // empty string, not NULL.
        if (!typed.isEmpty())
            type(edit(window, QStringLiteral("DESCRIÇÃO")), typed);
        // Section 1 is chosen in every row; the expected stored row shows it as codsecao 1.
        choose(qobject_cast<QComboBox*>(window.control(QStringLiteral("SEÇÃO:"))), 1);
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(), QString());
        // The new code is read as the highest one, which must lie above 1200, the highest seeded
        // code.
        const QString code = stored(QStringLiteral("select max(codprod) from cadprod"));
        QVERIFY(code.toLongLong() > 1200);
        // ifnull marks a NULL description as <null>, so the empty row proves an empty string is
        // stored. The expected fields after the description are revenda S, excluido N, foradelinha
        // N, materiaprima N, TabPreco S, ImpOS N, Alinhamento N, codsecao 1, then nine zeros for
        // stock, tax, commissions, costs, price and margins, and 1 for a registration date equal
        // to today.
        QCOMPARE(
            stored(QStringLiteral(
                       "select concat_ws('|', ifnull(descricao, '<null>'), revenda, excluido, foradelinha, "
                       "materiaprima, TabPreco, ImpOS, Alinhamento, codsecao, qtestoque, iss, comissao, "
                       "pcompra, "
                       "percomis, pcusto, punit, percustoop, perlucro, dtcadastro = current_date) "
                       "from cadprod where codprod = ?"),
                   {code}),
            description + QStringLiteral("|S|N|N|N|S|N|N|1|0|0|0|0|0|0|0|0|0|1"));
        // After saving, the window browses the saved product, so Editar and Excluir are enabled.
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Excluir,Sair [ESC]"));
        QVERIFY(listedCodes(window).contains(code.toLongLong()));

        // Both searches share the SearchList interface; the data row picks which one runs.
        std::unique_ptr<ui::SearchList> search;
        if (consultation)
            search = std::make_unique<items::ConsultaProdutosLogic>();
        else
            search = std::make_unique<items::ProcProdOSLogic>();
        // The consultation row searches OLEO, a word inside the description rather than its start;
        // the item search rows use FILTRO, or an empty text for the product saved without a
        // description.
        search->search(searched);
        // The search may still be running after search() returns; this waits up to 5000 ms for
        // isBusy to clear before reading rows.
        QVERIFY(QTest::qWaitFor([&] { return !search->isBusy(); }, 5000));
        QStringList found;
        for (const QSqlRecord& row : search->rows())
            found << row.value(QStringLiteral("codprod")).toString();
        // On failure the message lists the codes that were found.
        QVERIFY2(found.contains(code), qPrintable(found.join(u',')));
        QCOMPARE(m_ui->describe(), QString());
    }

    // An edit posts only what the user changed: stock moved by an order meanwhile stays as it is now.
    // The supplier's name follows the typed code.
    void editingKeepsStockMovedMeanwhile() {
        TfrmCadastroProdutos window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Product 12 is seeded with stock 5.
        openListed(window, 12);
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(edit(window, QStringLiteral("DESCRIÇÃO"))->text(), QStringLiteral("AMORTECEDOR DIANT"));
        QCOMPARE(edit(window, QStringLiteral("CÓD. FABRICANTE"))->text(), QStringLiteral("HG-31"));
        // An opened product is read-only until Editar is pressed.
        QVERIFY(!window.control(QStringLiteral("DESCRIÇÃO"))->isEnabled());
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Excluir,Sair [ESC]"));
        QTest::mouseClick(window.button(QStringLiteral("Editar")), Qt::LeftButton);
        type(edit(window, QStringLiteral("MODELO")), QStringLiteral("gol g6"));
        // The maker's code is typed through the control captioned CÓD.FABRICANTE: and read back
        // through CÓD. FABRICANTE, in capitals.
        type(edit(window, QStringLiteral("CÓD.FABRICANTE:")), QStringLiteral("hg-32"));
        QCOMPARE(edit(window, QStringLiteral("CÓD. FABRICANTE"))->text(), QStringLiteral("HG-32"));
        // Typing supplier code 7 must fill the supplier's name from cadfornec.
        type(edit(window, QStringLiteral("FORNECEDOR:")), QStringLiteral("7"));
        QCOMPARE(edit(window, QStringLiteral("NOME DO FORNECEDOR"))->text(),
                 QStringLiteral("AUTOPECAS SUL LTDA"));
        qobject_cast<QCheckBox*>(window.control(QStringLiteral("Imprimir \"OS\" de separação")))->click();
        // Stock moves from 5 to 3 by a direct update while the edit is open; the save must not
        // write back the 5 the window loaded.
        db::exec(QStringLiteral("update cadprod set qtestoque = qtestoque - 2 where codprod = 12"));
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(), QString());
        // Expected: description unchanged, model and maker's code in capitals, supplier 7, ImpOS
        // set by the checkbox, and stock 3 as moved meanwhile.
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', descricao, modelo, codfabricante, codfornec, ImpOS, "
                                  "qtestoque) from cadprod where codprod = 12")),
            QStringLiteral("AMORTECEDOR DIANT|GOL G6|HG-32|7|S|3"));
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Excluir,Sair [ESC]"));
        // A code no supplier has shows no name.
        QTest::mouseClick(window.button(QStringLiteral("Editar")), Qt::LeftButton);
        // Code 8 has no row in cadfornec, so the name empties; Cancelar then brings back the
        // stored supplier's name.
        type(edit(window, QStringLiteral("FORNECEDOR:")), QStringLiteral("8"));
        QCOMPARE(edit(window, QStringLiteral("NOME DO FORNECEDOR"))->text(), QString());
        QTest::mouseClick(window.button(QStringLiteral("Cancelar")), Qt::LeftButton);
        QCOMPARE(edit(window, QStringLiteral("NOME DO FORNECEDOR"))->text(),
                 QStringLiteral("AUTOPECAS SUL LTDA"));
    }

    // A product that order lines, parts requests or inventories name stays, and the user is told why;
    // an unused one is deleted after Yes; No keeps it.
    void deletion_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<bool>("kept");
        // Messages are recorded as title|icon|text, one per line; every case starts with the
        // confirmation question.
        const QString ask =
            QStringLiteral("Atenção|question|Tem certeza de que quer excluir esse produto?\n");
        const QString refused =
            QStringLiteral("Atenção|warning|Este produto não pode ser excluído: ele é usado em ");
        QTest::newRow("order line") << "insert into pedidoitens (numped, codprod, qt) values (1, 120, 1)"
                                    << true << ask + refused + QStringLiteral("itens de ordens de serviço.")
                                    << true;
        QTest::newRow("parts request")
            << "insert into solicitacaoitens (numped, codprod, qt) values (1, 120, 1)" << true
            << ask + refused + QStringLiteral("solicitações de peças.") << true;
        QTest::newRow("inventory") << "insert into itensinventario (codinvent, codprod) values (1, 120)"
                                   << true << ask + refused + QStringLiteral("inventários.") << true;
        // A line naming product 12 does not stand in the way of deleting 120.
        QTest::newRow("another product's order line")
            << "insert into pedidoitens (numped, codprod, qt) values (1, 12, 1)" << true
            << ask + QStringLiteral("Informação|information|Produto excluído com sucesso.") << false;
        // Answering No keeps the product and reports the process as aborted.
        QTest::newRow("no") << "" << false
                            << ask + QStringLiteral("Informação|information|Processo abortado com sucesso.")
                            << true;
    }
    void deletion() {
        QFETCH(QString, reference);
        QFETCH(bool, answer);
        QFETCH(QString, messages);
        QFETCH(bool, kept);
        // The reference row is inserted before the window is built, so it is already in the table
        // when the deletion checks.
        if (!reference.isEmpty())
            db::exec(reference);
        TfrmCadastroProdutos window;
        openListed(window, 120);
        // Scripts the answer the next question box will get.
        m_ui->answer(answer);
        QTest::mouseClick(window.button(QStringLiteral("Excluir")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(stored(QStringLiteral("select count(*) from cadprod where codprod = 120")),
                 QString::number(kept ? 1 : 0));
        QCOMPARE(listedCodes(window).contains(120), kept);
        // A kept product stays open on Detalhes; a deleted one sends the window back to the list
        // with only Novo and Sair enabled.
        QCOMPARE(window.pages()->currentIndex(), kept ? 0 : 1);
        QCOMPARE(enabledButtons(window),
                 kept ? QStringLiteral("Novo,Editar,Excluir,Sair [ESC]") : QStringLiteral("Novo,Sair [ESC]"));
    }

    // An order line another workstation is adding for the product, not yet committed: the deletion waits
    // for it and refuses, instead of deleting the product under the new line.
    void deletionWaitsForALineBeingAdded() {
        TfrmCadastroProdutos window;
        openListed(window, 120);
        // Opens a second connection with the test database's parameters; the callback runs the
        // insert on that connection.
        OtherWorkstation other(m_db->params());
        other.start(
            [](const QSqlDatabase& database) {
                db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, qt) values (1, 120, 1)"),
                         {}, database);
            },
            700);
        // The deletion is started only after waitUntilDone returns.
        other.waitUntilDone();
        m_ui->answer(true);
        QTest::mouseClick(window.button(QStringLiteral("Excluir")), Qt::LeftButton);
        // finish returns an empty text when the other workstation met no error.
        QCOMPARE(other.finish(), QString());
        // Only the last message shown is checked: the refusal naming order lines.
        QCOMPARE(
            m_ui->shown.last().text,
            QStringLiteral("Este produto não pode ser excluído: ele é usado em itens de ordens de serviço."));
        QCOMPARE(stored(QStringLiteral("select count(*) from cadprod where codprod = 120")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(ProductsTest)
#include "tst_products.moc"
