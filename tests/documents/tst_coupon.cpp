/*
 * Tests the counter coupon in three forms. imprimirCupom sends ESC/POS bytes to a thermal printer
 * port. couponWithValues returns tagged text lines with prices. couponWithoutValues returns a
 * TextDocument check list with manufacturer and bar codes instead of prices. init fills one
 * company, employee, customer, payment form, currency, two products and order 30 with both
 * products, and stores the company record in the session. cleanup also resets the whole session,
 * so its company record and backup folder do not carry into the next test. Most tests change one
 * column with an update, then compare slices of the output lines; the printer test reads the
 * device file back through EscPosDecoded.
 */
#include "CounterSession.h"
#include "EscPosDecoder.h"
#include "FixedClock.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/CouponDocument.h"
#include "documents/ThermalPrinter.h"
#include "documents/ThermalSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;

namespace {
// Both outputs close their sections with a line of only spaces, so the tests build those lines
// here.
QString blanks(int n) {
    return QString(n, u' ');
}

// The lines after the remarks caption, up to the blank line that closes them.
QStringList remarksOf(const QStringList& lines, int q) {
    // Returns "(none)" when there is no remarks caption, so an absent section still compares as a
    // one-item list.
    const qsizetype from = lines.indexOf(QStringLiteral("OBSERVAÇÃO:"));
    if (from < 0)
        return {QStringLiteral("(none)")};
    // The search starts at the caption, so blank lines earlier in the coupon are skipped. If no
    // blank line follows, to is -1, the length passed to mid is negative, and mid returns
    // everything after the caption.
    const qsizetype to = lines.indexOf(blanks(q), from);
    return lines.mid(from + 1, to - from - 1);
}
} // namespace

// Each test function gets a fresh database, scripted dialogs, a fixed clock and a counter session
// from init, and cleanup takes them down again.
class CouponTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Both FixedClock arguments are one instant, printed on the coupon's "IMPRESSO EM" line.
        const QDateTime now(QDate(2027, 2, 28), QTime(14, 5, 9));
        m_clock = std::make_unique<FixedClock>(now, now);
        startCounterSession();
        // The street and number are stored with surrounding blanks; the header prints them trimmed
        // and joined by a comma.
        db::exec(QStringLiteral(
            "insert into cadempresa (codempresa, fantasia, endereco, numero, cidade, uf, telefone) values "
            "(1, 'RETIFICA MODELO', ' RUA DAS OFICINAS ', '100 ', 'CURITIBA', 'PR', '(41) 3333-4444')"));
        // The company row is read back and kept as a record in the session. The QVERIFY stops init
        // if the insert left no row.
        QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
        QVERIFY(empresa.next());
        core::session().qryEmpresa = empresa.record();
        db::exec(QStringLiteral("insert into cadfunc (codfunc, nome) values (5, 'MARIA ATENDENTE')"));
        // The customer name carries blanks that the coupon trims. Only tel1 is filled in a way
        // that appears under TELEFONES, since the coupon lists no tel3 of '0'. An empty tipovenda
        // prints as "VENDA DIRETA".
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente, cpf, cnpj, endereco, numero, bairro, cidade, uf, "
            "complemento, tel1, tel2, tel3, tipovenda) values (12, ' JOSE DA SILVA ', '123.456.789-09', "
            "'00.000.000/0000-00', 'RUA A', '10', 'CENTRO', 'CURITIBA', 'PR', '', '(41) 99999-0000', '', "
            "'0', '')"));
        db::exec(QStringLiteral("insert into cadformapagamento (CodForma, Descricao) values (1, 'A VISTA')"));
        db::exec(QStringLiteral("insert into cadmoeda (codmoeda, moeda) values (1, 'DINHEIRO')"));
        // Product 100 has revenda S and counts under the products total; product 200 has N and
        // counts under the services total, as the expected 90,00 and 50,00 show.
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, und, codfabricante, ean13, punit) values "
            "(100, 'PASTILHA DE FREIO', 'S', 'JG', 'PD580', '7891234567890', 100),"
            "(200, 'ALINHAMENTO', 'N', 'UN', '', '', 50)"));
        // vlliquido 130 is the sum of the two item amounts, 90 + 50. codfunc 5 names the attendant
        // printed near the end.
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, tipopedido, placa, numchassi, Marca, modelo, ano, Cor, "
            "kilometragem, obs1, vlliquido, CodForma, CodMoeda, codfunc) values (30, 12, 'I', 'ABC1D23', "
            "'9BWZZZ', 'VW', 'GOL', 2020, 'PRATA', 45000, '', 130, 1, 1, 5)"));
        // The part was entered by an employee who has since left the registry.
        db::exec(QStringLiteral(
            "insert into pedidoitens (numped, codprod, codfunc, qt, ptabela, punit, vlliq) values "
            "(30, 100, 99, 1, 100, 90, 90), (30, 200, 5, 1, 50, 50, 50)"));
    }
    // Besides freeing the fixtures, this resets the session to a default Session, because init and
    // couponReachesThePrinter store values in it.
    void cleanup() {
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
        core::session() = core::Session{};
    }

    // Ctrl+P with the receipt printer off: it is switched on from the settings file, and the coupon's
    // bytes reach the device: the header, the sale type, the discounted line, the negative discount
    // and the cut at the end.
    void couponReachesThePrinter() {
        QTemporaryDir folder;
        core::session().bkpFolder = folder.path() + u'/';
        // The device is an ordinary file created empty. setPortSource makes it the only port
        // offered, so the printer's bytes land in it.
        const QString device = folder.filePath(QStringLiteral("usb.bin"));
        QFile(device).open(QIODevice::WriteOnly);
        documents::ThermalPrinter::setPortSource([device] { return QStringList{device}; });
        // The printer is switched off first, so imprimirCupom has to switch it on from the
        // settings file written below.
        documents::thermalPrinter().deactivate();
        documents::ThermalSettings settings;
        settings.Modelo = documents::ThermalSettings::ppEscPosEpson;
        settings.Porta = device;
        settings.PaginaDeCodigo = documents::ThermalSettings::pc850;
        // write returns an empty string when it succeeds; any text it returns is an error.
        QCOMPARE(settings.write(documents::ThermalSettings::fileName()), QString());

        documents::imprimirCupom(30);
        // If any dialog was shown, QVERIFY2 reports it through describe().
        QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->describe()));
        QVERIFY(documents::thermalPrinter().active());
        documents::thermalPrinter().deactivate();
        QFile file(device);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const EscPosDecoded printed = EscPosDecoded::decode(file.readAll());
        QVERIFY2(printed.error.isEmpty(), printed.error.constData());
        QStringList lines;
        for (const EscPosDecoded::Line& line : printed.lines)
            lines << QString::fromLatin1(line.text).trimmed();
        QVERIFY(lines.contains(QStringLiteral("RETIFICA MODELO")));
        QVERIFY(lines.contains(QStringLiteral("TIPO DE VENDA: VENDA DIRETA")));
        // The table price 100 with 10% off gives 90, matching both the unit price and the
        // subtotal.
        QVERIFY(lines.contains(QStringLiteral("1 x       100,00     10,00%    90,00     90,00")));
        QVERIFY(lines.contains(QStringLiteral("VALOR DESCONTO...........................-10,00")));
        // The list holds one cut only, and it comes after the last line, so nothing prints after
        // the cut.
        QCOMPARE(printed.cutsAfter, QList<int>{int(printed.lines.size())});
        // Sets an empty port source back, so no other test sees the temporary file as a port.
        documents::ThermalPrinter::setPortSource({});
    }

    // The order number is padded to four digits and product codes to six. The %DESC column stays
    // blank for the item without a discount. The attendant is employee 5 from the order, and item
    // 100's employee 99, absent from cadfunc, leaves no trace and shows no dialog.
    void couponWithValues() {
        const std::optional<QStringList> buffer = documents::couponWithValues(30);
        QVERIFY(buffer);
        const QString linha = QStringLiteral("</Linha_Simples>");
        const QStringList expected{"</zera>",
                                   linha,
                                   "</N></ce>RETIFICA MODELO",
                                   "RUA DAS OFICINAS, 100",
                                   "CURITIBA, PR",
                                   "(41) 3333-4444",
                                   linha,
                                   "COMANDA SIMPLES CONFERENCIA",
                                   linha,
                                   "</fn></ae>IMPRESSO POR: JULIANA",
                                   "</fn></ae>IMPRESSO EM.: 28/02/2027 14:05:09",
                                   linha,
                                   "</fn></ae>PEDIDO.......: 0030",
                                   "TIPO DE VENDA: VENDA DIRETA",
                                   linha,
                                   "CPF: 123.456.789-09",
                                   "JOSE DA SILVA",
                                   "RUA A, 10",
                                   "CENTRO",
                                   "CURITIBA - PR",
                                   blanks(47),
                                   "TELEFONES:",
                                   " * (41) 99999-0000",
                                   linha,
                                   blanks(15) + "DADOS DO VEICULO",
                                   "PLACA.......: ABC1D23",
                                   "CHASSI......: 9BWZZZ",
                                   "FABRICANTE..: VW",
                                   "MODELO......: GOL",
                                   "ANO.........: 2020",
                                   "COR.........: PRATA",
                                   "KILOMETRAGEM: 45000",
                                   linha,
                                   "</N></ce>DOCUMENTO AUXILIAR DE VENDA",
                                   "NAO TEM VALOR FISCAL",
                                   linha,
                                   "</fn></ae>CODIGO UND DESCRICAO",
                                   " QTDE       PRECO      %DESC.   P.UINT. SUBTOTAL",
                                   linha,
                                   "000100 JG  PASTILHA DE FREIO",
                                   "  1 x       100,00     10,00%    90,00     90,00",
                                   " ",
                                   "000200 UN  ALINHAMENTO",
                                   "  1 x        50,00               50,00     50,00",
                                   " ",
                                   linha,
                                   blanks(48),
                                   "<N>PAGAMENTO: A VISTA",
                                   blanks(11) + "DINHEIRO</N>",
                                   "<N>VALOR DOS PRODUTOS........................90,00</N>",
                                   "<N>VALOR DOS SERVICOS........................50,00</N>",
                                   " ",
                                   "<N>VALOR BRUTO..............................140,00</N>",
                                   "<N>VALOR DESCONTO...........................-10,00</N>",
                                   "  ",
                                   "<N>VALOR A RECEBER..........................130,00</N>",
                                   blanks(47),
                                   "ATENDENTE: MARIA ATENDENTE",
                                   "</fn></ce>",
                                   "OBRIGADO PELA PREFERENCIA",
                                   "</fn></ce>",
                                   linha,
                                   "</fn></ce>",
                                   "</fn></ce>",
                                   "</fn></ce>",
                                   "</fn></ce>",
                                   "</corte_total>"};
        QCOMPARE(*buffer, expected);
        // Building the buffer showed no dialog.
        QCOMPARE(m_ui->describe(), QString());
    }

    // T prints TAXISTA and R prints REVENDA; any other code, or an empty one, prints VENDA DIRETA.
    // A CNPJ is printed when the CPF is empty. A CPF with blanks in place of digits, or all zeros,
    // leaves the document line out, so the name follows the tag line directly.
    void saleTypeAndDocuments_data() {
        QTest::addColumn<QString>("tipovenda");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QStringList>("lines"); // from the sale type to the name
        QTest::newRow("taxi driver") << "T"
                                     << "123.456.789-09"
                                     << ""
                                     << QStringList{"TIPO DE VENDA: TAXISTA", "</Linha_Simples>",
                                                    "CPF: 123.456.789-09", "JOSE DA SILVA"};
        QTest::newRow("reseller with a CNPJ") << "R"
                                              << ""
                                              << "12.345.678/0001-95"
                                              << QStringList{"TIPO DE VENDA: REVENDA", "</Linha_Simples>",
                                                             "CNPJ: 12.345.678/0001-95", "JOSE DA SILVA"};
        QTest::newRow("CPF without digits")
            << "X"
            << "   .   .   -  "
            << "" << QStringList{"TIPO DE VENDA: VENDA DIRETA", "</Linha_Simples>", "JOSE DA SILVA"};
        QTest::newRow("CPF of zeros")
            << ""
            << "000.000.000-00"
            << "" << QStringList{"TIPO DE VENDA: VENDA DIRETA", "</Linha_Simples>", "JOSE DA SILVA"};
    }
    void saleTypeAndDocuments() {
        QFETCH(QString, tipovenda);
        QFETCH(QString, cpf);
        QFETCH(QString, cnpj);
        QFETCH(QStringList, lines);
        db::exec(QStringLiteral("update cadcliente set tipovenda=?, cpf=?, cnpj=? where codcli=12"),
                 {tipovenda, cpf, cnpj});
        const QStringList buffer = documents::couponWithValues(30).value();
        // The + 1 starts the slice just after the order-number line, where the sale type begins.
        const qsizetype from = buffer.indexOf(QStringLiteral("</fn></ae>PEDIDO.......: 0030")) + 1;
        QCOMPARE(buffer.mid(from, lines.size()), lines);
        // The check list has the same lines, with a dash line for the tag.
        lines.replaceInStrings(QStringLiteral("</Linha_Simples>"), QString(47, u'-'));
        // Check-list lines carry no tags, so the order line is found without the tag prefix.
        const QStringList plain = documents::couponWithoutValues(30).value().lines;
        QCOMPARE(plain.mid(plain.indexOf(QStringLiteral("PEDIDO.......: 0030")) + 1, lines.size()), lines);
    }

    // Remarks print whole, cut from the trimmed text, 47 characters a line.
    void remarks_data() {
        const QString a45 = QString(45, u'A');
        const QString long120 = QString(47, u'A') + QString(47, u'B') + QString(26, u'C');
        QTest::addColumn<QString>("obs1");
        QTest::addColumn<QStringList>("lines");
        // A remark of blanks only prints no caption. Leading blanks are dropped. A 45-character
        // remark is followed by an empty line before the closing blank line. The 120-character one
        // splits exactly into 47 + 47 + 26.
        QTest::newRow("none") << "   " << QStringList{"(none)"};
        QTest::newRow("short, leading blanks") << "   TROCAR OLEO" << QStringList{"TROCAR OLEO"};
        QTest::newRow("45 characters") << a45 << QStringList{a45, ""};
        QTest::newRow("long") << long120
                              << QStringList{QString(47, u'A'), QString(47, u'B'), QString(26, u'C')};
    }
    void remarks() {
        QFETCH(QString, obs1);
        QFETCH(QStringList, lines);
        db::exec(QStringLiteral("update pedido set obs1=? where numped=30"), {obs1});
        QCOMPARE(remarksOf(documents::couponWithValues(30).value(), 47), lines);
        // No cadparametros row exists here, so the check list also uses width 47 and gives the
        // same remarks as the priced coupon.
        QCOMPARE(remarksOf(documents::couponWithoutValues(30).value().lines, 47), lines);
    }

    // Both forms refuse an order with no items using the same warning. Only the check list refuses
    // a budget (type O); the priced coupon prints it with no message.
    void refusals_data() {
        QTest::addColumn<bool>("withValues");
        QTest::addColumn<QString>("tipopedido");
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("message");
        const QString semItens = QStringLiteral("Atenção|warning|Esta \"OS\" está sem itens informado");
        QTest::newRow("coupon, no items") << true << "I" << false << semItens;
        QTest::newRow("check list, no items") << false << "I" << false << semItens;
        QTest::newRow("check list of a budget") << false << "O" << true << "Atenção|warning|OS em orçamento";
        QTest::newRow("coupon of a budget") << true << "O" << true << "";
    }
    void refusals() {
        QFETCH(bool, withValues);
        QFETCH(QString, tipopedido);
        QFETCH(bool, items);
        QFETCH(QString, message);
        db::exec(QStringLiteral("update pedido set tipopedido=? where numped=30"), {tipopedido});
        if (!items)
            db::exec(QStringLiteral("delete from pedidoitens where numped=30"));
        const bool printed = withValues ? documents::couponWithValues(30).has_value()
                                        : documents::couponWithoutValues(30).has_value();
        // An optional is returned exactly when no message is expected, so printing and warning
        // never happen together in these rows.
        QCOMPARE(printed, message.isEmpty());
        QCOMPARE(m_ui->describe(), message);
    }

    // The check list takes its width and font from the print parameters, 47 and 7 without them.
    void checkListWidth_data() {
        // The "empty row" sets only QtColunasImpressao to null and leaves TamanhoFonte unset, and
        // both fall back to 47 and 7 just as when there is no row.
        QTest::addColumn<QString>("parametros");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("font");
        QTest::newRow("parameters")
            << "insert into cadparametros (QtColunasImpressao, TamanhoFonte) values (40, 9)" << 40 << 9;
        QTest::newRow("no row") << "" << 47 << 7;
        QTest::newRow("empty row") << "insert into cadparametros (QtColunasImpressao) values (null)" << 47
                                   << 7;
    }
    void checkListWidth() {
        QFETCH(QString, parametros);
        QFETCH(int, q);
        QFETCH(int, font);
        if (!parametros.isEmpty())
            db::exec(parametros);
        const documents::TextDocument doc = documents::couponWithoutValues(30).value();
        QCOMPARE(doc.fontSize, font);
        const QString traco(q, u'-');
        // Each header line is centred with int(q / 2 - length / 2) blanks. For the 15-character
        // trading name and q = 47 that is int(23.5 - 7.5) = 16; for q = 40 it is 12.
        QCOMPARE(doc.lines.mid(0, 6), (QStringList{traco, blanks(int(q / 2.0 - 7.5)) + "RETIFICA MODELO",
                                                   blanks(int(q / 2.0 - 10.5)) + "RUA DAS OFICINAS, 100",
                                                   blanks(int(q / 2.0 - 6)) + "CURITIBA, PR",
                                                   blanks(int(q / 2.0 - 7)) + "(41) 3333-4444", traco}));
        // The check list headings keep their accents, unlike the priced coupon's "CODIGO UND
        // DESCRICAO".
        const qsizetype items = doc.lines.indexOf(QStringLiteral("CÓDIGO UND DESCRIÇÃO"));
        QVERIFY(items > 0);
        // The item's second line shows the manufacturer code and bar code in place of prices. The
        // service has neither, so 42 blanks follow "  1 x ".
        QCOMPARE(
            doc.lines.mid(items, 9),
            (QStringList{"CÓDIGO UND DESCRIÇÃO", " QTDE       COD.FABRICANTE            COD.BARRAS", traco,
                         "000100 JG  PASTILHA DE FREIO", "  1 x        PD580                 7891234567890",
                         " ", "000200 UN  ALINHAMENTO", "  1 x " + blanks(42), " "}));
        // The check list ends with the attendant line between two dash lines of width q.
        QCOMPARE(doc.lines.mid(doc.lines.size() - 3),
                 (QStringList{traco, "ATENDENTE: MARIA ATENDENTE", traco}));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication only, since these tests open no widgets.
QTEST_GUILESS_MAIN(CouponTest)
#include "tst_coupon.moc"
