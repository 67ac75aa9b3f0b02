/*
 * Tests the two budget printouts. imprimirOrcamento asks a question first, then previews a sheet
 * whose title depends on the order's warranty flag. imprimirOrcamentoComValor refuses an order
 * under warranty or one with no items, and otherwise previews a priced budget with item rows, a
 * total and a signature block. For each test function, init builds a fresh database, scripted
 * dialogs and a fixed clock. The function then inserts one order through addOrder, calls a
 * document function, and reads the preview back with previewGrid, checking words at given rows and
 * columns of each page.
 */
#include "CounterSession.h"
#include "DocumentRows.h"
#include "FixedClock.h"
#include "GridText.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/BudgetDocuments.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;

namespace {

// Every test uses this one order number, and the sheet prints it as "NUMERO DA OS: 1234".
constexpr qlonglong kOrder = 1234;

// Inserts the shared rows from addDocumentRows, then order kOrder and its items. vlliquido matches
// the item amounts from two items up: 200 + 150 for the first two, plus 1 for each further item,
// so 80 items give 340 + 78 = 418. With 0 or 1 item, qMax keeps it at 340 although fewer amounts
// exist.
void addOrder(const QString& tipopedido, const QString& osgarantia, int items) {
    addDocumentRows();
    db::exec(QStringLiteral(
                 "insert into pedido (numped, tipopedido, osgarantia, codcli, placa, Marca, modelo, obs1, "
                 "vlliquido) values (?, ?, ?, 12, 'ABC1D23', 'FIAT', 'UNO', 'TROCAR PASTILHAS', ?)"),
             {kOrder, tipopedido, osgarantia, 340 + qMax(0, items - 2)});
    // The first two lines make 340,00 (the service's employee has left the registry); more are 1,00 each.
    for (int i = 0; i < items; ++i) {
        // Row 0 is product 101, 2 at 100 = 200. Row 1 is product 201 by employee 77 at 150. Every
        // later row repeats product 201 by employee 5 at quantity 1 and price 1, which is why
        // longItemLists expects items - 1 lines of product 201.
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codfunc, qt, punit, vlliq) values "
                                "(?, ?, ?, ?, ?, ?)"),
                 {kOrder, i == 0 ? 101 : 201, i == 1 ? 77 : 5, i == 0 ? 2 : 1,
                  i == 0   ? 100
                  : i == 1 ? 150
                           : 1,
                  i == 0   ? 200
                  : i == 1 ? 150
                           : 1});
    }
}

} // namespace

// QTest runs each private slot as a test, with init before it and cleanup after it, so every test
// function gets its own database, dialogs and clock.
class TstBudgetDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;
    // One temporary folder serves the whole test object. Each init makes it the session's backup
    // folder again.
    QTemporaryDir m_bkp;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Both FixedClock arguments are the same instant, and the sheet prints it on its "Impresso
        // em" row.
        const QDateTime now(QDate(2026, 3, 5), QTime(14, 30, 15));
        m_clock = std::make_unique<FixedClock>(now, now);
        startCounterSession();
        // The folder path gets a trailing slash so a file name can be appended directly.
        core::session().bkpFolder = m_bkp.path() + u'/';
    }
    // Releases the fixtures in the reverse order of init, so the clock and the dialogs go before
    // the database.
    void cleanup() {
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
    }

    // The warranty flag alone picks the sheet title: S gives the factory warranty title, N gives
    // the plain budget title.
    void sheet_data() {
        QTest::addColumn<QString>("osgarantia");
        QTest::addColumn<QString>("title");
        QTest::newRow("warranty order") << "S"
                                        << "GARANTIA DE FABRICA";
        QTest::newRow("other order") << "N"
                                     << "ORCAMENTO";
    }
    void sheet() {
        QFETCH(QString, osgarantia);
        addOrder(QStringLiteral("I"), osgarantia, 2);
        m_ui->answer(true);
        documents::imprimirOrcamento(kOrder);
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|question|Deseja imprimir o orçamento?"));
        QCOMPARE(m_ui->previews.first().title, QStringLiteral("Orçamento"));
        const PdfGrid grid = previewGrid(*m_ui, 33, 6);
        QCOMPARE(grid.pageCount(), 1);
        // The block that ends a page also ends the only one.
        QTEST(wordsAt(grid, 1, 1), "title");
        QCOMPARE(wordsAt(grid, 1, 3), QStringLiteral("NUMERO DA OS: 1234"));
        QCOMPARE(wordsAt(grid, 1, 5),
                 QStringLiteral("CLIENTE: MARIA SOUZA BAIRRO: CENTRO FONE: (19) 3232-1010"));
        QCOMPARE(wordsAt(grid, 1, 7), QStringLiteral("DADOS DO VEICULO: MODELO: UNO PLACA: ABC1D23"));
        QCOMPARE(wordsAt(grid, 1, 10), QStringLiteral("Impresso em: 05/03/2026 as 14:30:15."));
        // Only the first 22 characters, the caption itself, are compared; the text after it on the
        // same row is not checked.
        QCOMPARE(wordsAt(grid, 1, 30).left(22), QStringLiteral("OBSERVACAO DO SERVICO:"));
    }

    // Answering no leaves the question as the only dialog shown, and no preview is made.
    void noToTheQuestionPrintsNothing() {
        addOrder(QStringLiteral("I"), QStringLiteral("N"), 2);
        m_ui->answer(false);
        documents::imprimirOrcamento(kOrder);
        QCOMPARE(m_ui->shown.size(), 1);
        QVERIFY(m_ui->previews.isEmpty());
    }

    // The no-items row has the warranty flag N, so it is refused for its missing items alone. The
    // warranty row has two items, so it is refused for the flag alone.
    void valuesRefused_data() {
        QTest::addColumn<QString>("osgarantia");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no items")
            << "N" << 0
            << "Atenção|information|Esta \"OS\" está sem produtos ou serviços informados, por "
               "favor, introduza-os e depois tente de novo";
        QTest::newRow("warranty")
            << "S" << 2
            << "Atenção|information|Esta \"OS\" está em garantia, portanto, não posso impimir "
               "um orçamento";
    }
    // Both rows use order type O. Each refusal is an information dialog, and no preview is made.
    void valuesRefused() {
        QFETCH(QString, osgarantia);
        QFETCH(int, items);
        addOrder(QStringLiteral("O"), osgarantia, items);
        documents::imprimirOrcamentoComValor(kOrder);
        QTEST(m_ui->describe(), "shown");
        QVERIFY(m_ui->previews.isEmpty());
    }

    // The validity row appears only for order type O; for type I, row 30 is empty.
    void values_data() {
        QTest::addColumn<QString>("tipopedido");
        QTest::addColumn<QString>("validity");
        QTest::newRow("budget") << "O"
                                << "ORCAMENTO VALIDO POR 10 DIAS";
        QTest::newRow("service order") << "I"
                                       << "";
    }
    // With two items the total is 200 + 150 = 340, which row 13 prints and row 14 spells out in
    // words. No dialog is shown.
    void values() {
        QFETCH(QString, tipopedido);
        addOrder(tipopedido, QStringLiteral("N"), 2);
        documents::imprimirOrcamentoComValor(kOrder);
        QCOMPARE(m_ui->describe(), QString());
        QCOMPARE(m_ui->previews.first().title, QStringLiteral("Orçamento"));
        const PdfGrid grid = previewGrid(*m_ui, 88, 8);
        QCOMPARE(grid.pageCount(), 1);
        QVERIFY(wordsAt(grid, 1, 2).endsWith(QStringLiteral("ORCAMENTO DA \"OS\"")));
        QVERIFY(wordsAt(grid, 1, 3).endsWith(QStringLiteral("1234")));
        QCOMPARE(wordsAt(grid, 1, 9), QStringLiteral("INFORMAMOS QUE O ORCAMENTO DO(A) SR(A): MARIA SOUZA"));
        QCOMPARE(wordsAt(grid, 1, 13), QStringLiteral("CUSTARA A IMPORTANCIA DE: R$ 340,00"));
        QCOMPARE(wordsAt(grid, 1, 14), QStringLiteral("EXTENSO: TREZENTOS E QUARENTA REAIS."));
        QCOMPARE(wordsAt(grid, 1, 17), QStringLiteral("PLACA: ABC1D23 MARCA: FIAT MODELO: UNO"));
        QCOMPARE(wordsAt(grid, 1, 22), QStringLiteral("101 PASTILHA DE FREIO DIANTEIRA 2 100,00 200,00"));
        QCOMPARE(wordsAt(grid, 1, 23), QStringLiteral("201 MAO DE OBRA FREIO 1 150,00 150,00"));
        // Quantities and amounts line up on the right, ending where the column begins.
        QCOMPARE(columnOf(grid, 1, 22, QStringLiteral("2")), 75);
        // Item amounts and the total both sit at column 90, so the two kinds of rows share one
        // amount column.
        QCOMPARE(columnOf(grid, 1, 22, QStringLiteral("200,00")), 90);
        QCOMPARE(wordsAt(grid, 1, 25), QStringLiteral("TOTAL: 340,00"));
        QCOMPARE(columnOf(grid, 1, 25, QStringLiteral("340,00")), 90);
        QCOMPARE(
            wordsAt(grid, 1, 28),
            QStringLiteral("CAMPINAS, 05/03/2026 ASSINATUTA DO EMITENTE: _____________________________"));
        QCOMPARE(wordsAt(grid, 1, 29), QStringLiteral("JULIANA"));
        QTEST(wordsAt(grid, 1, 30), "validity");
    }

    // With 61 items the total fits on page 1 at row 84. With 62 items, only the footer moves to
    // page 2, where the total lands at row 7. With 80 items, items continue on page 2 and the
    // total lands at row 21.
    void longItemLists_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("totalLine");
        QTest::newRow("items continue on a second page") << 80 << 2 << 21;
        QTest::newRow("footer alone on the next page") << 62 << 2 << 7;
        QTest::newRow("footer fits on the page") << 61 << 1 << 84;
    }
    // The heading at row 2 is checked on the last page, and the signature name sits four rows
    // below the total. Counting product 201 rows over all pages checks that the page break neither
    // drops nor repeats an item.
    void longItemLists() {
        QFETCH(int, items);
        QFETCH(int, pages);
        QFETCH(int, totalLine);
        addOrder(QStringLiteral("I"), QStringLiteral("N"), items);
        documents::imprimirOrcamentoComValor(kOrder);
        const PdfGrid grid = previewGrid(*m_ui, 88, 8);
        QCOMPARE(grid.pageCount(), pages);
        QVERIFY(wordsAt(grid, pages, 2).endsWith(QStringLiteral("ORCAMENTO DA \"OS\"")));
        QVERIFY(wordsAt(grid, pages, totalLine).startsWith(QStringLiteral("TOTAL: ")));
        QCOMPARE(wordsAt(grid, pages, totalLine + 4), QStringLiteral("JULIANA"));
        int printed = 0;
        for (int page = 1; page <= pages; ++page)
            printed += pageText(grid, page).count(QStringLiteral("201 MAO DE OBRA FREIO"));
        QCOMPARE(printed, items - 1);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class.
QTEST_MAIN(TstBudgetDocuments)
#include "tst_budgetdocuments.moc"
