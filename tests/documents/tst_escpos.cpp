/*
 * Checks the ESC/POS encoder by encoding lists of tagged text lines with ThermalSettings and
 * feeding the bytes back through EscPosDecoded, then comparing the decoded lines, bold flags, cut
 * positions, init count, code table and line spacing with the expected values. The
 * anonymous-namespace helpers build a 32-column Epson baseline, encode and decode in one step, and
 * reduce the decoded lines to their bytes. Separate tests cover the plain-text and external
 * models, which are checked on the raw encoder output instead. Another test covers parsing and
 * rewriting serial parameter strings.
 */
#include "EscPosDecoder.h"
#include "documents/EscPos.h"

#include <QTest>

using documents::ThermalSettings;
namespace escpos = documents::escpos;
using Line = EscPosDecoded::Line;

namespace {

// Baseline settings that every decoding test copies, changing only the fields it checks.
ThermalSettings epson() {
    ThermalSettings s;
    s.Modelo = ThermalSettings::ppEscPosEpson;
    s.Colunas = 32;
    return s;
}

// A decoder error is only logged, not fatal, so the caller's own error check or comparison reports
// the failure with the warning beside it.
EscPosDecoded decode(const QStringList& buffer, const ThermalSettings& settings) {
    const EscPosDecoded decoded = EscPosDecoded::decode(escpos::encode(buffer, settings));
    if (!decoded.error.isEmpty())
        qWarning() << "undecodable:" << decoded.error;
    return decoded;
}

// Drops each line's bold flag and third field, for tests where only the bytes matter.
QList<QByteArray> texts(const EscPosDecoded& decoded) {
    QList<QByteArray> out;
    for (const Line& line : decoded.lines)
        out << line.text;
    return out;
}

} // namespace

class TstEscPos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dash line fills Colunas (32), "A<B>C" keeps its unknown tag as text, and "</zera>"
    // yields no line. The bare "</fn></ce>" gives an empty line, and LinhasPular = 2 adds two
    // more. All three carry 1 in the third field, as the lines after "</ce>" do, while the lines
    // after "</ae>" carry 0.
    void translatesTheLayoutsTags() {
        ThermalSettings s = epson();
        s.LinhasPular = 2;
        const EscPosDecoded d = decode({"</zera>", "</Linha_Simples>", "</ce><N>OFICINA</N>",
                                        "</fn></ae>PEDIDO.......: 0042", "<N>TOTAL...10,00</N>", "A<B>C", "</fn></ce>",
                                        "</corte_total>"},
                                       s);
        QVERIFY(d.error.isEmpty());
        const QList<Line> expected{{QByteArray(32, '-'), false, 0},
                                   {"OFICINA", true, 1},
                                   {"PEDIDO.......: 0042", false, 0},
                                   {"TOTAL...10,00", true, 0},
                                   {"A<B>C", false, 0},
                                   {"", false, 1},
                                   {"", false, 1},
                                   {"", false, 1}};
        QCOMPARE(d.lines, expected);
        // The cut comes after the eighth decoded line, which is the last blank line.
        QCOMPARE(d.cutsAfter, QList<int>{8});
        // Only a lower bound: the set-up sends one init, and the translated "</zera>" may add
        // another.
        QVERIFY(d.inits >= 1);
        // Default settings report the same table number as the pc850 row of codePages.
        QCOMPARE(d.codeTable, 2);
    }

    // "</fn>" is the normal font, which also ends bold.
    void normalFontEndsBold() {
        const EscPosDecoded d = decode({"<N>A", "</fn>B"}, epson());
        QCOMPARE(d.lines, (QList<Line>{{"A", true, 0}, {"B", false, 0}}));
    }

    // Every row yields 1 + pular lines, since the blank lines appear even without the cut tag (2 +
    // 1 = 3 in the last row). A cut is recorded only when CortarPapel is on and the tag is
    // present, and it follows the blank lines: "X" plus 3 blanks gives {4}.
    void cutsOnlyWhenTold_data() {
        QTest::addColumn<bool>("cortar");
        QTest::addColumn<bool>("cutTag");
        QTest::addColumn<int>("pular");
        QTest::addColumn<QList<int>>("cutsAfter");
        QTest::addColumn<int>("lines");
        QTest::newRow("cut after the blank lines") << true << true << 3 << QList<int>{4} << 4;
        QTest::newRow("paper not cut") << false << true << 3 << QList<int>{} << 4;
        QTest::newRow("no cut tag") << true << false << 2 << QList<int>{} << 3;
    }
    void cutsOnlyWhenTold() {
        QFETCH(bool, cortar);
        QFETCH(bool, cutTag);
        QFETCH(int, pular);
        ThermalSettings s = epson();
        s.CortarPapel = cortar;
        s.LinhasPular = pular;
        QStringList buffer{"X"};
        if (cutTag)
            buffer << "</corte_total>";
        const EscPosDecoded d = decode(buffer, s);
        QVERIFY(d.error.isEmpty());
        QTEST(d.cutsAfter, "cutsAfter");
        QTEST(int(d.lines.size()), "lines");
    }

    // With pcNone, accents are reduced to plain letters ("ÇÉ ção" becomes "CE cao"). A character
    // missing from the page becomes '?'. UTF-8 sends multi-byte sequences, and the decoder reports
    // -1 for it.
    void codePages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("table");
        QTest::newRow("none") << int(ThermalSettings::pcNone) << "ÇÉ ção" << QByteArray("CE cao") << 0;
        QTest::newRow("437") << int(ThermalSettings::pc437) << "ÇÉ" << QByteArray("\x80\x90") << 0;
        QTest::newRow("850") << int(ThermalSettings::pc850) << "ÇÉ" << QByteArray("\x80\x90") << 2;
        QTest::newRow("850 lacks the euro") << int(ThermalSettings::pc850) << "a€b" << QByteArray("a?b") << 2;
        QTest::newRow("852") << int(ThermalSettings::pc852) << "ÇÉ" << QByteArray("\x80\x90") << 18;
        QTest::newRow("860 Ã") << int(ThermalSettings::pc860) << "ÇÃ" << QByteArray("\x80\x8E") << 3;
        QTest::newRow("utf-8") << int(ThermalSettings::pcUTF8) << "ÇÉ" << QByteArray("\xC3\x87\xC3\x89") << -1;
        QTest::newRow("1252") << int(ThermalSettings::pc1252) << "ÇÉ" << QByteArray("\xC7\xC9") << 16;
    }
    void codePages() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        ThermalSettings s = epson();
        s.PaginaDeCodigo = page;
        const EscPosDecoded d = decode({text}, s);
        QCOMPARE(texts(d), QList<QByteArray>{bytes});
        QTEST(d.codeTable, "table");
    }

    // Zero leaves the printer's own spacing, and the decoder reports 0. Any other value is
    // reported as given, in dots.
    void lineSpacing_data() {
        QTest::addColumn<int>("espaco");
        QTest::addColumn<int>("sent");
        QTest::newRow("printer's own") << 0 << 0;
        QTest::newRow("dots") << 40 << 40;
    }
    void lineSpacing() {
        QFETCH(int, espaco);
        ThermalSettings s = epson();
        s.EspacoEntreLinhas = espaco;
        QTEST(decode({"X"}, s).lineSpacing, "sent");
    }

    // Tags printed as text, or left out, never become commands.
    void untranslatedTags_data() {
        QTest::addColumn<bool>("traduzir");
        QTest::addColumn<bool>("ignorar");
        QTest::addColumn<QList<QByteArray>>("lines");
        // Both rows with IgnorarTags print every tag verbatim, whatever TraduzirTags says. With
        // both off, the tags are stripped, and lines made only of tags disappear, so just "X" and
        // "Y" remain.
        const QList<QByteArray> asTyped{"</zera>", "<N>X</N>", "</Linha_Simples>", "Y", "</corte_total>"};
        QTest::newRow("ignored: printed as text") << true << true << asTyped;
        QTest::newRow("ignored wins over translation off") << false << true << asTyped;
        QTest::newRow("not translated: left out") << false << false << QList<QByteArray>{"X", "Y"};
    }
    void untranslatedTags() {
        QFETCH(bool, traduzir);
        QFETCH(bool, ignorar);
        ThermalSettings s = epson();
        s.TraduzirTags = traduzir;
        s.IgnorarTags = ignorar;
        const EscPosDecoded d = decode({"</zera>", "<N>X</N>", "</Linha_Simples>", "Y", "</corte_total>"}, s);
        QVERIFY(d.error.isEmpty());
        QTEST(texts(d), "lines");
        // Whichever row runs, no tag may act: no cut, no extra init and no bold line.
        QVERIFY(d.cutsAfter.isEmpty());
        QCOMPARE(d.inits, 1); // the set-up only
        for (const Line& line : d.lines)
            QVERIFY(!line.bold);
    }

    // The plain-text model emits no commands. Centring adds no padding here, and "</zera>" adds
    // nothing. "Ç" becomes the single byte shown, the dashes fill Colunas (10), and LinhasPular =
    // 1 adds one empty line. The cut tag adds nothing further.
    void plainTextModelSendsNoCodes() {
        ThermalSettings s;
        s.Modelo = ThermalSettings::ppTexto;
        s.Colunas = 10;
        s.LinhasPular = 1;
        const QByteArray bytes = escpos::encode({"</zera>", "</ce><N>AÇO</N>", "</Linha_Simples>", "</corte_total>"}, s);
        QCOMPARE(bytes, QByteArray("A\x80O\n----------\n\n"));
    }

    // The serial parameters' words, read and written back in their own order.
    void serialParams_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QString>("parity");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("hardFlow");
        QTest::addColumn<int>("sendBytesCount");
        QTest::addColumn<QString>("written");
        // Even from an empty string, the written form always includes DATA=8 alongside the default
        // baud, parity and stop bits.
        QTest::newRow("empty keeps defaults") << "" << 9600 << "N" << "1" << false << 0 << "BAUD=9600 DATA=8 PARITY=N STOP=1";
        QTest::newRow("every word")
            << "baud=19200 DATA=7 PARITY=e STOP=1.5 HANDSHAKE=RTS/CTS SOFTFLOW HARDFLOW MAXBANDWIDTH=100 "
               "SENDBYTESCOUNT=16 SENDBYTESINTERVAL=20"
            << 19200 << "E" << "1.5" << true << 16
            << "BAUD=19200 DATA=7 PARITY=E STOP=1.5 HANDSHAKE=RTS/CTS SOFTFLOW HARDFLOW MAXBANDWIDTH=100 "
               "SENDBYTESCOUNT=16 SENDBYTESINTERVAL=20";
        // Each bad value falls back to its default, and the unknown word FOO is not written back.
        QTest::newRow("malformed values ignored") << "BAUD=x PARITY=Q STOP=3 DATA=9 FOO=1" << 9600 << "N" << "1" << false
                                                  << 0 << "BAUD=9600 DATA=8 PARITY=N STOP=1";
    }
    void serialParams() {
        QFETCH(QString, text);
        const documents::SerialParams p = documents::SerialParams::parse(text);
        QTEST(p.baud, "baud");
        QTEST(QString(p.parity), "parity");
        QTEST(p.stop, "stop");
        QTEST(p.hardFlow, "hardFlow");
        QTEST(p.sendBytesCount, "sendBytesCount");
        QTEST(p.text(), "written");
        // The written text must parse back to an equal value, so text() may drop nothing that
        // parse reads.
        QCOMPARE(documents::SerialParams::parse(p.text()), p);
    }

    // The external model produces no bytes at all, even for plain text.
    void externalModelIsNotEncoded() {
        ThermalSettings s;
        s.Modelo = ThermalSettings::ppExterno;
        QVERIFY(escpos::encode({"X"}, s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstEscPos)
#include "tst_escpos.moc"
