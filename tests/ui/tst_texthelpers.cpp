/*
 * Table-driven checks of the text helpers in ui and of app::formatVersion. They cover digit
 * extraction, comma and point swaps, accent removal, dropping broken UTF-16 halves, key filters
 * for decimal and integer fields, number display with '.' for thousands and ',' for decimals, and
 * two-digit version parts. Each *_data slot lists rows that its matching slot runs one by one.
 * conversions and keyFilters choose the helper from a name column, so related helpers share one
 * table. No widgets are created, so the GUI-less test main is enough.
 */
#include "app/BuildInfo.h"
#include "ui/TextHelpers.h"

#include <QTest>

using namespace ui;

class TextHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only ASCII digits 0-9 are kept. When none remain, as in the empty and letters-only rows, the
    // result is eleven zeros, the same length as the masked-number row's result.
    void soNumeros_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters only") << "ABC"
                                      << "00000000000";
        QTest::newRow("empty") << ""
                               << "00000000000";
        QTest::newRow("dash") << "12-3"
                              << "123";
        QTest::newRow("mixed") << "AB3"
                               << "3";
        // Quotes, spaces, letters and '=' are all removed, so only the three ones remain.
        QTest::newRow("quote") << "1' or '1'='1"
                               << "111";
        QTest::newRow("cpf mask") << "529.982.247-25"
                                  << "52998224725";
        // The first character is a digit from another script, and it is dropped like any other
        // non-ASCII character.
        QTest::newRow("non-latin digits ignored") << QString::fromUtf8("٣4") << "4";
    }
    void soNumeros() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SoNumeros(text), expected);
    }

    // TrocaVirgula replaces every comma, not just the first ("1,2,3" gives "1.2.3"). RetiraPonto
    // removes every point and keeps the decimal comma.
    void conversions_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TrocaVirgula") << "TrocaVirgula"
                                      << "1234,50"
                                      << "1234.50";
        QTest::newRow("TrocaVirgula twice") << "TrocaVirgula"
                                            << "1,2,3"
                                            << "1.2.3";
        QTest::newRow("RetiraPonto") << "RetiraPonto"
                                     << "1.234,50"
                                     << "1234,50";
        QTest::newRow("RetiraPonto millions") << "RetiraPonto"
                                              << "1.234.567,00"
                                              << "1234567,00";
        // RetiraAcentuacao turns the apostrophe into a space and maps accented vowels, Ç and Ñ to
        // their base letters in the same case. The last row shows that Ý, ý, ÿ, ß, º and ª pass
        // through unchanged.
        QTest::newRow("apostrophe") << "RetiraAcentuacao"
                                    << "D'ÁVILA"
                                    << "D AVILA";
        QTest::newRow("capitals") << "RetiraAcentuacao"
                                  << "ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ"
                                  << "AAAAA C EEEE IIII N OOOOO UUUU";
        QTest::newRow("small") << "RetiraAcentuacao"
                               << "àáâãä ç èéêë ìíîï ñ òóôõö ùúûü"
                               << "aaaaa c eeee iiii n ooooo uuuu";
        QTest::newRow("others unchanged") << "RetiraAcentuacao"
                                          << "Ý ý ÿ ß º ª 1-2"
                                          << "Ý ý ÿ ß º ª 1-2";
        // Characters outside the Basic Multilingual Plane take two UTF-16 units each, and complete
        // pairs must survive. Taking left(2) of "A" plus a two-unit character leaves 'A' and a
        // lone high half, which is dropped to give "A". A low half, B, a high half and C give
        // "BC".
        QTest::newRow("whole 4-byte characters kept") << "wholeCharacters"
                                                      << "A🚗 𝄞É"
                                                      << "A🚗 𝄞É";
        QTest::newRow("half at the end dropped")
            << "wholeCharacters" << QString(QStringLiteral("A🚗").left(2)) << "A";
        QTest::newRow("lone halves dropped") << "wholeCharacters"
                                             << QString(QStringLiteral("🚗").right(1) + QStringLiteral("B") +
                                                        QStringLiteral("🚗").left(1) + QStringLiteral("C"))
                                             << "BC";
    }
    void conversions() {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Any function name other than the three listed falls through to RetiraAcentuacao.
        const QString result = function == "TrocaVirgula"      ? TrocaVirgula(text)
                               : function == "RetiraPonto"     ? RetiraPonto(text)
                               : function == "wholeCharacters" ? wholeCharacters(text)
                                                               : RetiraAcentuacao(text);
        QCOMPARE(result, expected);
    }

    // The decimal filter accepts digits, turns '.' into ',', allows one comma only, passes
    // backspace and bell, and beeps on anything rejected. The integer filter rejects a comma or a
    // letter without a beep.
    void keyFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QChar>("inserted");
        QTest::addColumn<bool>("beep");
        QTest::newRow("decimal digit") << "decimal" << QChar('7') << "12" << true << QChar('7') << false;
        QTest::newRow("decimal point becomes comma")
            << "decimal" << QChar('.') << "12" << true << QChar(',') << false;
        QTest::newRow("decimal comma") << "decimal" << QChar(',') << "" << true << QChar(',') << false;
        QTest::newRow("decimal second comma")
            << "decimal" << QChar(',') << "1,5" << false << QChar(',') << true;
        QTest::newRow("decimal point after comma")
            << "decimal" << QChar('.') << "1,5" << false << QChar('.') << true;
        QTest::newRow("decimal backspace") << "decimal" << kBackspace << "1,5" << true << kBackspace << false;
        QTest::newRow("decimal bell") << "decimal" << kBell << "" << true << kBell << false;
        QTest::newRow("decimal letter") << "decimal" << QChar('a') << "" << false << QChar('a') << true;
        QTest::newRow("decimal minus") << "decimal" << QChar('-') << "" << false << QChar('-') << true;
        QTest::newRow("integer digit") << "integer" << QChar('0') << "" << true << QChar('0') << false;
        QTest::newRow("integer backspace") << "integer" << kBackspace << "9" << true << kBackspace << false;
        QTest::newRow("integer comma silent")
            << "integer" << QChar(',') << "9" << false << QChar(',') << false;
        QTest::newRow("integer letter silent")
            << "integer" << QChar('x') << "9" << false << QChar('x') << false;
    }
    void keyFilters() {
        QFETCH(QString, filter);
        QFETCH(QChar, key);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QChar, inserted);
        QFETCH(bool, beep);
        const KeyFilter result = filter == "decimal" ? PontoDecimal(key, text) : PontoInteiro(key, text);
        QCOMPARE(result.accepted, accepted);
        // result.key is checked only for accepted rows. For rejected rows, only the accepted flag
        // and the beep matter.
        if (accepted)
            QCOMPARE(result.key, inserted);
        QCOMPARE(result.beep, beep);
    }

    void displayFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("thousands") << 1234.5 << "1.234,50";
        // The value is shown with two decimals, so 1234567.891 becomes ",89".
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
        QTest::newRow("negative") << -250.0 << "-250,00";
    }
    void displayFormat() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormataNumero(value), expected);
    }

    // Each part is printed as two digits, keeping only the last two digits of larger numbers: 123
    // gives "23" and 100 gives "00".
    void buildVersion_data() {
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1.2.0.15") << QList<int>{1, 2, 0, 15} << "01.02.00.15";
        QTest::newRow("build of three digits") << QList<int>{1, 0, 0, 123} << "01.00.00.23";
        QTest::newRow("100 keeps last two") << QList<int>{100, 10, 9, 0} << "00.10.09.00";
    }
    void buildVersion() {
        QFETCH(QList<int>, parts);
        QFETCH(QString, expected);
        QCOMPARE(app::formatVersion(parts[0], parts[1], parts[2], parts[3]), expected);
    }
};

QTEST_GUILESS_MAIN(TextHelpersTest)
#include "tst_texthelpers.moc"
