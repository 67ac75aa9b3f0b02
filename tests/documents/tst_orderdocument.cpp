#include "CounterSession.h"
#include "DocumentRows.h"
#include "GridText.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/OrderDocument.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;
using Ask = ScriptedInteraction::Ask;

namespace {

// Order number used by every insert and by the print call; the title shows it padded to eight
// digits, 00001234.
constexpr qlonglong kOrder = 1234;

// The printed rows, an employee who is still active and one who is not, two warranty types and
// the payment rows.
void addWorkshop() {
    addDocumentRows();
    // Employee 6 is the order's responsible and employee 5 enters the part; employee 8 is
    // inactive, so the defect it closes in staffDefectsAndRemarks prints without a mechanic.
    db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, ativo) values (5, 'CARLOS LIMA', 'S'), "
                            "(6, 'ANA PRADO', 'S'), (8, 'JOSE INATIVO', 'N')"));
    // Type 3 adds 90 days and 10.000 km to the invoice date, 2026-03-01 + 90 days = 30/05/2026;
    // type 4 has 5 days, which prints as 05.
    db::exec(QStringLiteral("insert into cadgarantia (CodGarantia, Descricao, Dias, Kilometragem) values "
                            "(3, '90 DIAS', 90, 10000), (4, 'CURTA', 5, 2000)"));
    db::exec(QStringLiteral("insert into cadformapagamento (CodForma, Descricao) values (1, 'A VISTA')"));
    db::exec(QStringLiteral("insert into cadmoeda (codmoeda, moeda) values (1, 'DINHEIRO'), (2, 'PIX')"));
}

// An invoiced normal order: 2 × 100,00 of the part, 150,00 of service entered by an employee who
// has left the registry since (code 77), 10,00 of discount.
void addOrder(const QString& tipopedido = QStringLiteral("I"),
              const QString& osgarantia = QStringLiteral("N"), const QVariant& dtfatura = QDate(2026, 3, 1),
              int codGarantia = 3) {
    // Defaults: tipopedido I, not a warranty service, invoiced on 2026-03-01, warranty type 3; a
    // null dtfatura makes the title ORCAMENTO even for type I, as warrantyNote shows.
    db::exec(
        QStringLiteral("insert into pedido (numped, tipopedido, osgarantia, codGarantia, dtfatura, codcli, "
                       "dtpedido, HrPedido, dtprevisao, HrPrevEntrega, placa, Marca, modelo, Cor, ano, "
                       "AnoFabticacao, kilometragem, vldesconto, CodForma, CodMoeda, codfunc) values "
                       "(?, ?, ?, ?, ?, 12, '2026-02-27', '09:15:00', '2026-02-28', '17:00:00', 'ABC1D23', "
                       "'FIAT', 'UNO', 'PRATA', 2015, 2014, 85000, 10, 1, 1, 6)"),
        {kOrder, tipopedido, osgarantia, codGarantia, dtfatura});
    // Totals follow from these rows: parts 200,00, service 150,00, discount 10,00 from vldesconto,
    // and 200 + 150 - 10 = 340,00 to pay.
    db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codfunc, qt, punit, vlliq) values "
                            "(?, 101, 5, 2, 100, 200), (?, 201, 77, 1, 150, 150)"),
             {kOrder, kOrder});
}

} // namespace

class TstOrderDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Recreated by init for each test; it records the questions asked, the messages shown and the
    // previews produced.
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Built once with the test object, so every test shares this folder as the session's backup
    // folder.
    QTemporaryDir m_bkp;

    // Prints the order as the menu does, with the copy count answered.
    PdfGrid print(const std::optional<QString>& copies) {
        // The reply must be queued before imprimirOS asks; an empty optional plays a cancelled
        // prompt.
        m_ui->reply(Ask::Text, copies);
        documents::imprimirOS(kOrder);
        // Reads the preview with 92 and 8 as its setup; when nothing was previewed the grid has no
        // pages, which copyCount relies on.
        return previewGrid(*m_ui, 92, 8);
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        core::session().bkpFolder = m_bkp.path() + u'/';
        addWorkshop();
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    void twoCopiesOfAnInvoicedOrder() {
        addOrder();
        const PdfGrid grid = print(QStringLiteral("2"));
        QCOMPARE(m_ui->previews.first().title, QStringLiteral("Impressão de OS"));
        // The answer 2 gives two pages, one per copy, each holding the whole order.
        QCOMPARE(grid.pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            QVERIFY(wordsAt(grid, page, 1).contains(QStringLiteral("ORDEM DE SERVICO Nº00001234")));
            QVERIFY(wordsAt(grid, page, 3).contains(QStringLiteral("PREV.ENTREGA: 28/02/2026 - 17:00:00")));
            // Every line is printed, the one of the employee who left included.
            const int first = lineOf(grid, page, QStringLiteral("00101"));
            QVERIFY(first > 0);
            // The second item follows the first directly; employee 77 has no cadfunc row, yet its
            // line is still printed.
            QCOMPARE(wordsAt(grid, page, first),
                     QStringLiteral("00101 PASTILHA DE FREIO DIANTEIRA JG 2 100,00 200,00"));
            QCOMPARE(wordsAt(grid, page, first + 1),
                     QStringLiteral("00201 MAO DE OBRA FREIO UN 1 150,00 150,00"));
            const QStringList totals = {QStringLiteral("200,00"), QStringLiteral("150,00"),
                                        QStringLiteral("10,00"), QStringLiteral("340,00")};
            for (int i = 0; i < totals.size(); ++i) {
                // Values of the mask line up on the right: the field starts at 87.
                QCOMPARE(columnOf(grid, page, 84 + i, totals[i]), 87 + 9 - int(totals[i].size()));
            }
            QVERIFY(wordsAt(grid, page, 84).startsWith(QStringLiteral("CONDICAO DE PAGAMENTO.: A VISTA")));
            QVERIFY(wordsAt(grid, page, 85).startsWith(QStringLiteral("FORMAS DE PAGAMENTO....:")));
            // DINHEIRO sits at column 25, right after the 24-character label FORMAS DE
            // PAGAMENTO....:.
            const std::optional<PdfGrid::Pos> means = grid.find(QStringLiteral("DINHEIRO"), page);
            QVERIFY(means);
            QCOMPARE(means->line, 85);
            QCOMPARE(means->column, 25);
            // 90 days after the invoice of 2026-03-01 gives 30/05/2026; the kilometres get a
            // thousands dot.
            QCOMPARE(wordsAt(grid, page, 82), QStringLiteral("GARANTIA ATE 30/05/2026 OU 10.000 KM"));
        }
        QVERIFY(wordsAt(grid, 1, 90).contains(QStringLiteral("1ª VIA CLIENTE")));
        QVERIFY(wordsAt(grid, 2, 90).contains(QStringLiteral("2ª VIA EMPRESA")));
        // The company's copy moves the signature up and names the value line.
        QCOMPARE(wordsAt(grid, 1, 90), QStringLiteral("ASSINATURA DO CLIENTE 1ª VIA CLIENTE"));
        QCOMPARE(wordsAt(grid, 2, 89), QStringLiteral("ASSINATURA DO CLIENTE"));
        // Only the company's copy has the VALOR line on 86.
        QVERIFY(wordsAt(grid, 2, 86).startsWith(QStringLiteral("VALOR..................:")));
        QVERIFY(!wordsAt(grid, 1, 86).startsWith(QStringLiteral("VALOR")));
    }

    void aBudgetPrintsOneCopyWithoutPrices() {
        // A budget: type O and a null QDate as invoice date.
        addOrder(QStringLiteral("O"), QStringLiteral("N"), QVariant(QMetaType(QMetaType::QDate)));
        const PdfGrid grid = print(QStringLiteral("2"));
        // Budgets ignore the answer 2 and print a single page.
        QCOMPARE(grid.pageCount(), 1);
        QVERIFY(wordsAt(grid, 1, 1).contains(QStringLiteral("ORCAMENTO Nº00001234")));
        QVERIFY(!pageText(grid, 1).contains(QStringLiteral("PREV.ENTREGA")));
        QVERIFY(!pageText(grid, 1).contains(QStringLiteral("VL.UNIT.")));
        QCOMPARE(wordsAt(grid, 1, lineOf(grid, 1, QStringLiteral("00101"))),
                 QStringLiteral("00101 PASTILHA DE FREIO DIANTEIRA JG 2"));
        QCOMPARE(wordsAt(grid, 1, 90), QStringLiteral("ORCAMENTO VALIDO POR 10 DIAS"));
        QVERIFY(!pageText(grid, 1).contains(QStringLiteral("VL. TOTAL....:")));
        QVERIFY(!pageText(grid, 1).contains(QStringLiteral("GARANTIA")));
        QVERIFY(!pageText(grid, 1).contains(QStringLiteral("ASSINATURA")));
    }

    void warrantyNote_data() {
        QTest::addColumn<QVariant>("dtfatura");
        QTest::addColumn<int>("codGarantia");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line81");
        QTest::addColumn<QString>("line82");
        const QString somente = QStringLiteral(
            "OBSERVACAO: SOMENTE GARANTIMOS O QUE ESTA DESCRITO NO CAMPO \"PRODUTOS/SERVICOS\"");
        const QVariant notInvoiced = QVariant(QMetaType(QMetaType::QDate));
        // Code 99 has no cadgarantia row, so the note falls back to 90 days and 10.000 km; without
        // an invoice date the period prints as a day count, not a date.
        QTest::newRow("type without a row")
            << notInvoiced << 99 << "ORCAMENTO Nº00001234" << somente << "GARANTIA ATE 90 DIAS OU 10.000 KM";
        // Type 4's 5 days print zero-padded to two digits.
        QTest::newRow("days in two digits")
            << notInvoiced << 4 << "ORCAMENTO Nº00001234" << somente << "GARANTIA ATE 05 DIAS OU 2.000 KM";
        // Invoiced on 2026-12-20, type 4 gives 20 + 5 = 25/12/2026 as the end date.
        QTest::newRow("invoiced") << QVariant(QDate(2026, 12, 20)) << 4 << "ORDEM DE SERVICO Nº00001234"
                                  << somente << "GARANTIA ATE 25/12/2026 OU 2.000 KM";
        QTest::newRow("no warranty") << QVariant(QDate(2026, 3, 1)) << 0 << "ORDEM DE SERVICO Nº00001234"
                                     << "OBSERVACAO: SEM GARANTIA"
                                     << "";
    }
    void warrantyNote() {
        QFETCH(QVariant, dtfatura);
        QFETCH(int, codGarantia);
        QFETCH(QString, title);
        // tipopedido stays I, so the title depends on dtfatura alone.
        addOrder(QStringLiteral("I"), QStringLiteral("N"), dtfatura, codGarantia);
        const PdfGrid grid = print(QStringLiteral("1"));
        QCOMPARE(grid.pageCount(), 1);
        QVERIFY2(wordsAt(grid, 1, 1).contains(title), qPrintable(wordsAt(grid, 1, 1)));
        QTEST(wordsAt(grid, 1, 81), "line81");
        QTEST(wordsAt(grid, 1, 82), "line82");
    }

    void installmentsFromLine86() {
        addOrder();
        // cc 100 + 50 = 150,00 credit card, cd 149,50 debit, PX with currency 2 gives PIX 40,50;
        // together 340,00, the order's total.
        db::exec(
            QStringLiteral("insert into parcelamento (numped, tipomoeda, codmoeda, valor) values "
                           "(?, 'cc', 0, 100), (?, 'PX', 2, 40.5), (?, 'cc', 0, 50), (?, 'cd', 0, 149.5)"),
            {kOrder, kOrder, kOrder, kOrder});
        const PdfGrid grid = print(QStringLiteral("1"));
        QCOMPARE(wordsAt(grid, 1, 85).left(24), QStringLiteral("FORMAS DE PAGAMENTO....:"));
        QVERIFY(!wordsAt(grid, 1, 85).contains(QStringLiteral("DINHEIRO")));
        QVERIFY(wordsAt(grid, 1, 86).startsWith(QStringLiteral("CARTAO DE CREDITO 150,00")));
        QVERIFY(wordsAt(grid, 1, 87).startsWith(QStringLiteral("CARTAO DE DEBITO 149,50")));
        QVERIFY(wordsAt(grid, 1, 88).startsWith(QStringLiteral("PIX 40,50")));
    }

    void aWarrantyOrderShowsPricesOnlyOnTheCompanysCopy() {
        // osgarantia S marks a warranty service on an invoiced order.
        addOrder(QStringLiteral("I"), QStringLiteral("S"));
        const PdfGrid grid = print(QStringLiteral("2"));
        QCOMPARE(grid.pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            QVERIFY(wordsAt(grid, page, 1).contains(QStringLiteral("SERVICO EM GARANTIA Nº00001234")));
            QVERIFY(!pageText(grid, page).contains(QStringLiteral("VIA")));
            QVERIFY(!pageText(grid, page).contains(QStringLiteral("VL. TOTAL....:")));
            QVERIFY(!pageText(grid, page).contains(QStringLiteral("GARANTIA ATE")));
            QCOMPARE(wordsAt(grid, page, 91), QString(96, u'-'));
        }
        // The customer's copy (page 1) leaves out unit price and subtotal; the company's copy
        // (page 2) keeps them.
        QCOMPARE(wordsAt(grid, 1, lineOf(grid, 1, QStringLiteral("00201"))),
                 QStringLiteral("00201 MAO DE OBRA FREIO UN 1"));
        QCOMPARE(wordsAt(grid, 2, lineOf(grid, 2, QStringLiteral("00201"))),
                 QStringLiteral("00201 MAO DE OBRA FREIO UN 1 150,00 150,00"));
    }

    void staffDefectsAndRemarks() {
        addOrder();
        // Leading blanks do not count: the second line starts at the 119th character of the text.
        const QString remarks = QString(118, u'A') + QStringLiteral("BCD");
        db::exec(QStringLiteral("update pedido set obs1 = ? where numped = ?"),
                 {QStringLiteral("   ") + remarks + QStringLiteral("  "), kOrder});
        // Technicians print in insertion order: ANA PRADO (6) on the TECNICO line, CARLOS LIMA (5)
        // on the line below.
        db::exec(
            QStringLiteral("insert into tecnicos (numped, codfunc, tipo) values (?, 6, 'T'), (?, 5, 'T')"),
            {kOrder, kOrder});
        // The defect text loses its accent when printed (RUÍDO becomes RUIDO); codusurFim 5 is
        // active and named as mechanic, 8 is not.
        db::exec(QStringLiteral("insert into problemaitens (numped, descricao, codusurFim) values "
                                "(?, 'RUÍDO NO FREIO', 5), (?, 'LUZ DO PAINEL', 8)"),
                 {kOrder, kOrder});
        const PdfGrid grid = print(QStringLiteral("1"));
        QCOMPARE(wordsAt(grid, 1, 14), QStringLiteral("OBSERVACOES: ") + QString(118, u'A'));
        QCOMPARE(wordsAt(grid, 1, 15), QStringLiteral("BCD"));
        // RESPONSAVEL comes from the order's codfunc 6; ORCAMENTISTA stays empty because no row
        // here sets it.
        QCOMPARE(wordsAt(grid, 1, 17), QStringLiteral("RESPONSAVEL.:ANA PRADO"));
        QCOMPARE(wordsAt(grid, 1, 18), QStringLiteral("TECNICO.....:ANA PRADO"));
        QCOMPARE(wordsAt(grid, 1, 19), QStringLiteral("CARLOS LIMA"));
        QCOMPARE(wordsAt(grid, 1, 20), QStringLiteral("ORCAMENTISTA:"));
        QCOMPARE(wordsAt(grid, 1, 22), QStringLiteral("DEFEITOS RELATADOS:"));
        QCOMPARE(wordsAt(grid, 1, 24), QStringLiteral("1 - RUIDO NO FREIO >>> MECANICO: CARLOS LIMA"));
        // The mechanic of a defect must still be active.
        QCOMPARE(wordsAt(grid, 1, 25), QStringLiteral("2 - LUZ DO PAINEL"));
        QCOMPARE(wordsAt(grid, 1, 27), QStringLiteral("CODIGO DESCRICAO UND QTDE VL.UNIT. VL. TOTAL"));
        QVERIFY(wordsAt(grid, 1, 29).startsWith(QStringLiteral("00101 ")));
    }

    void aLongItemListRepeatsTheHeader() {
        addOrder();
        // 70 more service lines on top of the order's two: 72 items, more than one page holds.
        for (int i = 0; i < 70; ++i) {
            db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, qt, punit, vlliq) "
                                    "values (?, 201, 1, 1, 1)"),
                     {kOrder});
        }
        const PdfGrid grid = print(QStringLiteral("1"));
        QCOMPARE(grid.pageCount(), 2);
        QVERIFY(wordsAt(grid, 2, 1).contains(QStringLiteral("ORDEM DE SERVICO Nº00001234")));
        // The first page is filled to line 80 and carries no footer.
        QVERIFY(wordsAt(grid, 1, 80).startsWith(QStringLiteral("00201 ")));
        for (int line = 81; line <= 91; ++line)
            QCOMPARE(wordsAt(grid, 1, line), QString());
        int printed = 0;
        for (int page = 1; page <= 2; ++page)
            printed += pageText(grid, page).count(QStringLiteral("00201 MAO DE OBRA"));
        // The 70 added lines plus the order's own 201 line give 71.
        QCOMPARE(printed, 71);
        QVERIFY(wordsAt(grid, 2, 90).contains(QStringLiteral("1ª VIA CLIENTE")));
        QVERIFY(wordsAt(grid, 2, 87).contains(QStringLiteral("410,00")));
    }

    void copyCount_data() {
        // An empty optional stands for a cancelled prompt.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pages");
        // An empty string and letters both get the numbers-only stop message and no preview.
        QTest::newRow("empty") << std::optional<QString>(QString())
                               << "Retifix|stop|Permitido somente números!" << 0;
        QTest::newRow("letters") << std::optional<QString>(QStringLiteral("abc"))
                                 << "Retifix|stop|Permitido somente números!" << 0;
        // 3 is outside 1 or 2 and also stops printing.
        QTest::newRow("three") << std::optional<QString>(QStringLiteral("3"))
                               << "Atenção|warning|Digite o valor 1 ou 2" << 0;
        // Cancelling or answering 0 still prints one copy.
        QTest::newRow("cancelled") << std::optional<QString>() << "" << 1;
        QTest::newRow("zero") << std::optional<QString>(QStringLiteral("0")) << "" << 1;
        QTest::newRow("two") << std::optional<QString>(QStringLiteral("2")) << "" << 2;
    }
    void copyCount() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, pages);
        addOrder();
        const PdfGrid grid = print(answer);
        // The prompt is asked once whatever the answer, and its detail is 1.
        QCOMPARE(m_ui->asked.size(), 1);
        QCOMPARE(m_ui->asked.first().caption, QStringLiteral("Quantidade de Vias"));
        QCOMPARE(m_ui->asked.first().text, QStringLiteral("Informe a quantidade de vias a ser impressa:"));
        QCOMPARE(m_ui->asked.first().detail, QStringLiteral("1"));
        QTEST(m_ui->describe(), "shown");
        // A preview exists only when pages were printed.
        QCOMPARE(int(m_ui->previews.size()), pages > 0 ? 1 : 0);
        QCOMPARE(grid.pageCount(), pages);
    }
};

QTEST_MAIN(TstOrderDocument)
#include "tst_orderdocument.moc"
