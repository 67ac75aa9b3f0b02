/*
 * Checks the receipt and the cancellation term printouts against a fresh database per test, with a
 * company row and the user JULIANA set in the session. addOrder inserts customer 77 and order
 * 4321, and addItems inserts numbered items. Each test calls documents::imprimirRecibo or
 * documents::imprimirTermoCancelamento under a ScriptedInteraction, which captures messages and
 * the previewed PDF, and reads that PDF with PdfGrid on the matching grid. Receipts refuse
 * budgets, warranty services and orders not yet invoiced. Printed receipts are checked for amount,
 * layout, warranty lines and page breaks, and the term for page numbers, total and closing lines.
 */
#include "FixedClock.h"
#include "PdfGrid.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/CancellationTerm.h"
#include "documents/ReceiptDocument.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

// Order number used by every row and printed as 4321.
constexpr qlonglong kOrder = 4321;

// The grid the receipt is read back with: 88 lines at 8 per inch, pitch 12.
documents::PageSetup receiptGrid() {
    documents::PageSetup setup;
    setup.linesPerPage = 88;
    setup.linesPerInch = 8;
    setup.pitch = 12;
    return setup;
}

// The cancellation term keeps the same lines at pitch 10.
documents::PageSetup termGrid() {
    documents::PageSetup setup = receiptGrid();
    setup.pitch = 10;
    return setup;
}

// An invoiced service order of 2 March 2026 (a Monday) for customer 77.
void addOrder(const QString& tipopedido, const QString& osgarantia, const QVariant& dtfatura,
              const QVariant& codGarantia) {
    // Each call also inserts customer 77, so addOrder runs once per test.
    db::exec(
        QStringLiteral("insert into cadcliente (codcli, cliente, endereco, bairro, cidade, uf) "
                       "values (77, 'MARIA DA SILVA', 'RUA DAS FLORES 10', 'CENTRO', 'CAMPINAS', 'SP')"));
    // vlliquido 1234,50 is what the term prints as total; the receipt's amount comes from
    // contasreceber instead.
    db::exec(
        QStringLiteral("insert into pedido (numped, tipopedido, osgarantia, dtfatura, codGarantia, codcli, "
                       "dtpedido, Marca, modelo, kilometragem, placa, vlliquido) values "
                       "(?, ?, ?, ?, ?, 77, '2026-03-02', 'FIAT', 'UNO', 45000, 'ABC1D23', 1234.5)"),
        {kOrder, tipopedido, osgarantia, dtfatura, codGarantia});
}

void addItems(int count) {
    // The product row is inserted on each call, so addItems also runs once per test.
    db::exec(QStringLiteral(
        "insert into cadprod (codprod, descricao) values (501, 'PASTILHA DE FREIO DIANTEIRA')"));
    // Item i (from 0) has quantity i + 1 at 12,50, so the last of n items has quantity n and
    // subtotal 12,50 × n: 67 items give 837,50.
    for (int i = 0; i < count; ++i)
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, qt, punit, vlliq) "
                                "values (?, 501, ?, 12.5, ?)"),
                 {kOrder, i + 1, 12.5 * (i + 1)});
}

} // namespace

class TstReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_database = std::make_unique<TestDatabase>();
        QVERIFY(m_folder.isValid());
        core::session().bkpFolder = m_folder.path() + u'/';
        // The user name printed under the receipt's signature.
        core::session().USUARIO = QStringLiteral("JULIANA");
        // The city's accent is dropped on the receipt's date line: SAO PAULO.
        db::exec(QStringLiteral("insert into cadempresa (codempresa, cnpj, ie, telefone, fax, cidade) values "
                                "(1, '12.345.678/0001-90', '123.456', '(19) 3333-4444', '(19) 99999-0000', "
                                "'SÃO PAULO')"));
        QSqlQuery company = db::exec(QStringLiteral("select * from cadempresa"));
        QVERIFY(company.next());
        core::session().qryEmpresa = company.record();
    }
    void cleanup() { m_database.reset(); }

    void refusals_data() {
        QTest::addColumn<QString>("tipopedido");
        QTest::addColumn<QString>("osgarantia");
        QTest::addColumn<QVariant>("dtfatura");
        QTest::addColumn<QString>("shown");
        const QVariant invoiced = QDate(2026, 3, 1);
        // Budgets are refused whether invoiced or not, so the budget check comes before the
        // invoice check.
        QTest::newRow("budget") << "O"
                                << "N" << invoiced << "Atenção|warning|OS em Orçamento";
        QTest::newRow("budget not invoiced") << "O"
                                             << "N" << QVariant() << "Atenção|warning|OS em Orçamento";
        QTest::newRow("warranty") << "I"
                                  << "S" << invoiced << "Atenção|warning|OS em Garantia de Serviço";
        QTest::newRow("not invoiced") << "I"
                                      << "N" << QVariant()
                                      << "Atenção|warning|Esta \"OS\" ainda não passou pelo caixa. Só posso "
                                         "emitir um recibo quando já tiver "
                                         "passado pelo caixa";
    }
    void refusals() {
        QFETCH(QString, tipopedido);
        QFETCH(QString, osgarantia);
        QFETCH(QVariant, dtfatura);
        QFETCH(QString, shown);
        addOrder(tipopedido, osgarantia, dtfatura, 0);
        ScriptedInteraction scripted;
        // A refusal returns false and opens no preview.
        QVERIFY(!documents::imprimirRecibo(kOrder));
        QCOMPARE(scripted.describe(), shown);
        QVERIFY(scripted.previews.isEmpty());
    }

    void amountInFiguresAndWords_data() {
        QTest::addColumn<QVariantList>("receivables");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two instalments")
            << QVariantList{100.0, 50.0} << "A IMPORTANCIA DE: R$ 150,00  (CENTO E CINQUENTA REAIS)";
        // No receivables give 0,00 in figures and in words.
        QTest::newRow("none") << QVariantList{} << "A IMPORTANCIA DE: R$ 0,00  (ZERO REAIS)";
    }
    void amountInFiguresAndWords() {
        QFETCH(QVariantList, receivables);
        QFETCH(QString, expected);
        addOrder(QStringLiteral("I"), QStringLiteral("N"), QDate(2026, 3, 1), 0);
        addItems(2);
        for (const QVariant& value : receivables)
            db::exec(QStringLiteral("insert into contasreceber (numped, vlliq) values (?, ?)"),
                     {kOrder, value});
        // Another order's receivable counts for nothing here.
        db::exec(QStringLiteral("insert into contasreceber (numped, vlliq) values (?, 999)"), {kOrder + 1});
        ScriptedInteraction scripted;
        QVERIFY(documents::imprimirRecibo(kOrder));
        QCOMPARE(scripted.previews.size(), 1);
        QCOMPARE(scripted.previews[0].title, QStringLiteral("Recibo"));
        const PdfGrid grid(scripted.previews[0].pdf, receiptGrid());
        QVERIFY2(grid.error().isEmpty(), qPrintable(grid.error()));
        const auto amount = grid.find(expected);
        QVERIFY2(amount, qPrintable(grid.dump()));
        QCOMPARE(amount->line, 13);
        QCOMPARE(amount->column, 1);

        // The rest of the page, where the layout puts it.
        const QList<std::tuple<QString, int, double>> placed{
            {QStringLiteral("RECIBO"), 2, 90},
            {QStringLiteral("4321"), 3, 92},
            {QStringLiteral("RECEBEMOS DO(A) SR(A): MARIA DA SILVA"), 9, 1},
            {QStringLiteral("NUMERO DA \"OS\": 4321"), 10, 96 - 20},
            {QStringLiteral("ENDERECO:              RUA DAS FLORES 10 CENTRO"), 10, 1},
            {QStringLiteral("CAMPINAS - SP"), 11, 1 + 23 * 12.0 / 17},
            {QStringLiteral("MODELO: UNO"), 16, 1},
            {QStringLiteral("PLACA: ABC1D23"), 17, 50},
            {QStringLiteral("PR.UNIT"), 21, 50},
            {QStringLiteral("PASTILHA DE FREIO DIANTEIRA"), 22, 15},
            {QStringLiteral("25,00"), 23, 74 - 5 * 12.0 / 17},
            {QStringLiteral("SAO PAULO,  SEGUNDA-FEIRA , 02 DE MARCO DE 2026."), 29, 1},
            {QStringLiteral("JULIANA"), 30, 89},
        };
        // 4321 right-aligned at 96 starts at 92, and the 20-letter NUMERO DA "OS": 4321 at 76;
        // CAMPINAS - SP begins after 23 letters of 12/17 of a column; the second item's 2 × 12,50
        // = 25,00 ends at column 74; 2 March 2026 is a Monday.
        for (const auto& [text, line, x] : placed) {
            const auto pos = grid.find(text);
            QVERIFY2(pos, qPrintable(text + u'\n' + grid.dump()));
            QCOMPARE(pos->line, line);
            QVERIFY2(std::abs(pos->x - x) < 0.15, qPrintable(text + u' ' + QString::number(pos->x)));
        }
    }

    void warranty_data() {
        QTest::addColumn<QVariant>("codGarantia");
        QTest::addColumn<bool>("typeRow");
        QTest::addColumn<QString>("warranty");
        QTest::addColumn<QString>("remark");
        const QString limited = QStringLiteral(
            "OBSERVACAO: SOMENTE GARANTIMOS O QUE ESTA DESCRITO NO CAMPO \"PRODUTOS/SERVICO\"");
        // Type 3 with its row: 30 days from 2026-03-01 is 31/03/2026, and 5.000 km.
        QTest::newRow("type of 30 days")
            << QVariant(3) << true << "GARANTIA ATE 31/03/2026 OU 5.000 KM" << limited;
        // Type 3 without a row falls back to 90 days and 10.000 km: 30/05/2026.
        QTest::newRow("type without its row")
            << QVariant(3) << false << "GARANTIA ATE 30/05/2026 OU 10.000 KM" << limited;
        // Code 0 and a null code both print no warranty line, only the SEM GARANTIA remark.
        QTest::newRow("no type") << QVariant(0) << true << ""
                                 << "OBSERVACAO: SEM GARANTIA";
        QTest::newRow("null type") << QVariant() << false << ""
                                   << "OBSERVACAO: SEM GARANTIA";
    }
    void warranty() {
        QFETCH(QVariant, codGarantia);
        QFETCH(bool, typeRow);
        QFETCH(QString, warranty);
        QFETCH(QString, remark);
        if (typeRow)
            db::exec(QStringLiteral("insert into cadgarantia (CodGarantia, Descricao, Dias, Kilometragem) "
                                    "values (3, '30 DIAS', 30, 5000)"));
        addOrder(QStringLiteral("I"), QStringLiteral("N"), QDate(2026, 3, 1), codGarantia);
        addItems(1);
        ScriptedInteraction scripted;
        QVERIFY(documents::imprimirRecibo(kOrder));
        const PdfGrid grid(scripted.previews.value(0).pdf, receiptGrid());
        // One item on line 22: the footer starts five lines below the next free line.
        QCOMPARE(grid.line(1, 29).trimmed(), QStringLiteral("JULIANA"));
        // One item ends on 22, so the footer's first line is 28: JULIANA on 29, a blank 30, then
        // warranty and remark on 31 and 32.
        QCOMPARE(grid.line(1, 30), QString());
        QCOMPARE(grid.line(1, 31).trimmed(), warranty);
        QCOMPARE(grid.line(1, 32).trimmed(), remark);
    }

    // Items run over to further pages under the repeated header; the footer comes once, whole,
    // after the last item.
    void longItemListsBreakPages_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("lastSubtotal");
        QTest::addColumn<int>("lastItemLine");
        QTest::addColumn<int>("footerLine");
        QTest::newRow("fills the first page") << 67 << 2 << "837,50" << 88 << 12;
        // 64 items end on 85; the footer would start at 91, past 88, so it goes alone onto page 2.
        QTest::newRow("footer would pass the page") << 64 << 2 << "800,00" << 85 << 12;
        QTest::newRow("continues on the second page") << 80 << 2 << "1.000,00" << 19 << 25;
        // 57 items end on 78; the footer starts at 84 and its remark lands on 88, the last line.
        QTest::newRow("footer just fits") << 57 << 1 << "712,50" << 78 << 84;
    }
    void longItemListsBreakPages() {
        QFETCH(int, items);
        QFETCH(int, pages);
        QFETCH(QString, lastSubtotal);
        QFETCH(int, lastItemLine);
        QFETCH(int, footerLine);
        addOrder(QStringLiteral("I"), QStringLiteral("N"), QDate(2026, 3, 1), 0);
        addItems(items);
        ScriptedInteraction scripted;
        QVERIFY(documents::imprimirRecibo(kOrder));
        const PdfGrid grid(scripted.previews.value(0).pdf, receiptGrid());
        QCOMPARE(grid.pageCount(), pages);
        const auto last = grid.find(lastSubtotal);
        QVERIFY2(last, qPrintable(grid.dump()));
        // Page 1 holds at most 67 items.
        QCOMPARE(last->page, items > 67 ? 2 : 1);
        QCOMPARE(last->line, lastItemLine);
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(grid.find(QStringLiteral("RECIBO"), page), qPrintable(grid.dump()));
        const auto footer = grid.find(QStringLiteral("ASSINATURA DO EMITENTE"));
        QVERIFY(footer);
        QCOMPARE(footer->page, pages);
        QCOMPARE(footer->line, footerLine);
        // The remark is the footer's fifth line.
        QCOMPARE(grid.find(QStringLiteral("OBSERVACAO: SEM GARANTIA"))->line, footerLine + 4);
        if (pages > 1)
            QCOMPARE(grid.line(2, 7).isEmpty(), items <= 67);
    }

    void term_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("lastSubtotal");
        QTest::addColumn<int>("lastItemLine");
        QTest::addColumn<int>("totalLine");
        QTest::newRow("one page") << 3 << 1 << "37,50" << 9 << 11;
        QTest::newRow("two pages") << 90 << 2 << "1.125,00" << 14 << 16;
    }
    void term() {
        QFETCH(int, items);
        QFETCH(int, pages);
        QFETCH(QString, lastSubtotal);
        QFETCH(int, lastItemLine);
        QFETCH(int, totalLine);
        // The order is not invoiced, yet the term prints.
        addOrder(QStringLiteral("I"), QStringLiteral("N"), QVariant(), 0);
        addItems(items);
        // The fixed time appears as Impresso em on every page.
        FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)),
                         QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)));
        ScriptedInteraction scripted;
        documents::imprimirTermoCancelamento(kOrder);
        QCOMPARE(scripted.previews.size(), 1);
        QCOMPARE(scripted.previews[0].title, QStringLiteral("TERMO DE CANCELAMENTO DE PEDIDO"));
        const PdfGrid grid(scripted.previews[0].pdf, termGrid());
        QCOMPARE(grid.pageCount(), pages);
        for (int page = 1; page <= pages; ++page) {
            const QString number = QStringLiteral("Pagina: %1 de %2").arg(page).arg(pages);
            const auto pos = grid.find(number, page);
            QVERIFY2(pos, qPrintable(grid.dump()));
            QCOMPARE(pos->line, 1);
            // The page number ends at column 96, each letter 10/12 of a column wide.
            QVERIFY(std::abs(pos->x + number.size() * 10.0 / 12 - 96) < 0.15);
            QCOMPARE(grid.find(QStringLiteral("Pedido de: 77 - MARIA DA SILVA"), page)->line, 2);
            QCOMPARE(grid.find(QStringLiteral("Numero: 4321 de 02/03/2026"), page)->line, 3);
            QCOMPARE(grid.find(QStringLiteral("Impresso em: 05/03/2026 14:30:15"), page)->line, 3);
        }
        // The total is the order's vlliquido, not the item sum (3 items sum to 75,00).
        const auto total = grid.find(QStringLiteral("VALOR TOTAL: R$ 1.234,50"));
        QVERIFY2(total, qPrintable(grid.dump()));
        QCOMPARE(total->page, pages);
        QCOMPARE(total->line, totalLine);
        QCOMPARE(total->column, 1);
        QCOMPARE(grid.line(pages, totalLine - 1), QString(96, u'-'));
        // The amount in words follows the total; the reason and signature lines come 8 and 13
        // lines below the total.
        QCOMPARE(grid.line(pages, totalLine + 1),
                 QStringLiteral("EXTENSO....: MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS"));
        QVERIFY(grid.line(pages, totalLine + 8).startsWith(QStringLiteral("MOTIVO.....:____")));
        QVERIFY(grid.line(pages, totalLine + 13).startsWith(QStringLiteral("ASSINATURA.:____")));
        // The last item, with its quantity and subtotal at their columns.
        const QString quantity = QString::number(items);
        QCOMPARE(grid.wordAt(pages, lastItemLine, 1), QStringLiteral("501"));
        QCOMPARE(grid.wordAt(pages, lastItemLine, 10), QStringLiteral("PASTILHA"));
        // The quantity equals the item count because the last item's qt is n.
        QCOMPARE(grid.wordAt(pages, lastItemLine, 70), quantity);
        const auto subtotal = grid.find(lastSubtotal);
        QVERIFY2(subtotal, qPrintable(grid.dump()));
        QCOMPARE(subtotal->page, pages);
        QCOMPARE(subtotal->line, lastItemLine);
        // Subtotals end at the right of a 9-letter field from column 90, 10/17 of a column per
        // letter: 1.125,00 has 8 letters and starts at 90 + 10/17.
        QVERIFY(std::abs(subtotal->x + lastSubtotal.size() * 10.0 / 17 - (90 + 9 * 10.0 / 17)) < 0.15);
    }

private:
    // Recreated in init and dropped in cleanup, so each test starts from an empty database.
    std::unique_ptr<TestDatabase> m_database;
    // Built once with the test object and used as the session's backup folder by all its tests.
    QTemporaryDir m_folder;
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstReceipt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_receipt.moc"
