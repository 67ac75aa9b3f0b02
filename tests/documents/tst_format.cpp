/*
 * Checks the number-formatting helpers: formatFloat with spreadsheet-style masks, generalNumber,
 * valorPorExtenso, which spells amounts of reais in Portuguese words, and centred, which pads text
 * on the left. Inputs are built with Money::parse from comma-decimal strings. Output uses a point
 * for thousands and a comma for decimals, even though masks are written with a comma for grouping
 * and a point for decimals.
 */
#include "documents/Format.h"

#include <QTest>

using core::Money;

class TstFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Halves round up, so 2,345 gives 2,35. "##,##" has no '0' placeholder, so zero prints as an
    // empty string. After ';' comes the negative section, which prints the absolute value inside
    // its own decoration, with no minus sign. "0.##" keeps only the decimals that are needed.
    void masks_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money") << "##,##0.00"
                               << "1234,5"
                               << "1.234,50";
        QTest::newRow("below one") << "##,##0.00"
                                   << "0,5"
                                   << "0,50";
        QTest::newRow("millions") << "##,##0.00"
                                  << "1234567,891"
                                  << "1.234.567,89";
        QTest::newRow("half cent up") << "##,##0.00"
                                      << "2,345"
                                      << "2,35";
        QTest::newRow("negative") << "##,##0.00"
                                  << "-12,3"
                                  << "-12,30";
        QTest::newRow("prefix") << "R$ ##,##0.00"
                                << "150"
                                << "R$ 150,00";
        QTest::newRow("km") << "##,##"
                            << "10000"
                            << "10.000";
        QTest::newRow("km zero") << "##,##"
                                 << "0"
                                 << "";
        QTest::newRow("pages") << "#,##0"
                               << "3"
                               << "3";
        QTest::newRow("percent") << "0.00%"
                                 << "10"
                                 << "10,00%";
        QTest::newRow("optional decimals") << "0.##"
                                           << "1,5"
                                           << "1,5";
        QTest::newRow("own negative section") << "0.00;(0.00)"
                                              << "-2"
                                              << "(2,00)";
    }
    void masks() {
        QFETCH(QString, mask);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Every value string must parse, since the result is dereferenced unchecked.
        QCOMPARE(documents::formatFloat(mask, *Money::parse(value)), expected);
    }

    // No grouping and no trailing zeros, and up to four decimals are kept, as "0,1235" shows.
    // Integer zeros such as those in 10 stay.
    void generalNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "1"
                               << "1";
        QTest::newRow("tens keep their zero") << "10"
                                              << "10";
        QTest::newRow("fraction") << "2,5"
                                  << "2,5";
        QTest::newRow("four decimals") << "0,1235"
                                       << "0,1235";
        QTest::newRow("thousands without points") << "1234"
                                                  << "1234";
        QTest::newRow("negative") << "-3,25"
                                  << "-3,25";
    }
    void generalNumbers() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(documents::generalNumber(*Money::parse(value)), expected);
    }

    // A value of one takes the singular (REAL, CENTAVO). Exact millions and billions add "DE"
    // before REAIS. "E" joins a group to a following 1 or 100 ("MIL E UM", "MILHÕES E CEM MIL")
    // but not to 345 ("DOIS MIL TREZENTOS"). Cents follow after "E", and zero cents are omitted.
    void words_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "0"
                              << "ZERO REAIS";
        QTest::newRow("cents only") << "0,50"
                                    << "CINQUENTA CENTAVOS";
        QTest::newRow("one") << "1"
                             << "UM REAL";
        QTest::newRow("one and one") << "1,01"
                                     << "UM REAL E UM CENTAVO";
        QTest::newRow("hundred") << "100"
                                 << "CEM REAIS";
        QTest::newRow("hundred fifty") << "150"
                                       << "CENTO E CINQUENTA REAIS";
        QTest::newRow("thousand and one") << "1001"
                                          << "MIL E UM REAIS";
        QTest::newRow("thousands")
            << "2345,67"
            << "DOIS MIL TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS";
        QTest::newRow("million") << "1000000"
                                 << "UM MILHÃO DE REAIS";
        QTest::newRow("millions and more") << "2100000"
                                           << "DOIS MILHÕES E CEM MIL REAIS";
        QTest::newRow("billion") << "3000000000"
                                 << "TRÊS BILHÕES DE REAIS";
        QTest::newRow("teens") << "16,19"
                               << "DEZESSEIS REAIS E DEZENOVE CENTAVOS";
    }
    void words() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(documents::valorPorExtenso(*Money::parse(value)), expected);
    }

    // The blank count is (q - length) / 2 rounded down: ABCD in 10 gives 3, ABC in 10 gives 3
    // (3.5), and AB in 41 gives 19 (19.5). Text longer than q, or q of 0, gets no padding.
    void centring_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("blanks");
        QTest::newRow("even") << "ABCD" << 10 << 3;
        QTest::newRow("odd text") << "ABC" << 10 << 3;
        QTest::newRow("odd width") << "AB" << 41 << 19;
        QTest::newRow("longer than the line") << QString(60, u'X') << 47 << 0;
        QTest::newRow("no width") << "ABC" << 0 << 0;
    }
    void centring() {
        QFETCH(QString, text);
        QFETCH(int, q);
        QFETCH(int, blanks);
        // Only leading blanks are added, never trailing ones.
        QCOMPARE(documents::centred(text, q), QString(blanks, u' ') + text);
    }
};

QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
