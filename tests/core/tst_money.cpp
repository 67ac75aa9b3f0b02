/*
 * Exercises core::Money, a fixed-point amount held as a 64-bit count of units with ten thousand
 * units per whole, so "200" reads as 2000000. Each data-driven slot pairs a *_data table with a
 * slot that fetches its columns. Together they cover parsing of comma-decimal text with dot
 * thousands, two formatters, rounded multiply-divide, rounding to fewer decimals, saturating
 * arithmetic, and conversion to and from QVariant column values. Each row pins one rounding or
 * boundary case, so the expected numbers act as the specification of those modes.
 */
#include "core/Money.h"

#include <QTest>
#include <limits>

using core::Money;
using core::Rounding;
// Registers the enum with the meta-type system, which QTest::addColumn<Rounding> and QFETCH of a
// Rounding column need.
Q_DECLARE_METATYPE(Rounding)

namespace {
// Upper saturation limit in the rows below; the lower limit these rows expect is -kMax, not the
// type's minimum.
constexpr qlonglong kMax = std::numeric_limits<qint64>::max();

// Builds a Money straight from raw units with no scaling, so units(5) is 0,0005.
Money units(qlonglong value) {
    return Money::fromUnits(value);
}
} // namespace

class MoneyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Readable rows expect units at four decimals. A fifth decimal of exactly 5 goes to the even
    // neighbour (12,34565 gives 123456, 12,34575 gives 123458), and anything past the half rounds
    // up.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qlonglong>("units");
        QTest::newRow("thousands and four decimals") << "1.234,5678" << true << 12345678LL;
        QTest::newRow("whole number") << "200" << true << 2000000LL;
        QTest::newRow("comma only before decimals") << ",5" << true << 5000LL;
        QTest::newRow("fifth decimal 5 after an even digit") << "12,34565" << true << 123456LL;
        QTest::newRow("fifth decimal 5 after an odd digit") << "12,34575" << true << 123458LL;
        QTest::newRow("past the half") << "0,000051" << true << 1LL;
        QTest::newRow("negative") << "-3,5" << true << -35000LL;
        QTest::newRow("negative tie to even") << "-0,00025" << true << -2LL;
        QTest::newRow("largest value") << "922.337.203.685.477,5807" << true << kMax;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("minus alone") << "-" << false << 0LL;
        QTest::newRow("letters") << "12a" << false << 0LL;
        QTest::newRow("two commas") << "1,2,3" << false << 0LL;
        // Sixteen whole digits times 10000 exceed kMax, so parsing refuses the text instead of
        // clamping it, as the last row also shows.
        QTest::newRow("too long") << "1234567890123456" << false << 0LL;
        QTest::newRow("just past the largest") << "922337203685477,5808" << false << 0LL;
    }
    // When parsing fails, only the missing value is checked and the units column is ignored.
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qlonglong, units);
        const std::optional<Money> value = Money::parse(text);
        QCOMPARE(value.has_value(), readable);
        if (value)
            QCOMPARE(value->units(), units);
    }

    // toString(2) rounds half to even to two decimals and inserts dot separators, while
    // toPlainString(4) shows all four stored decimals without separators. 250 units is 0,025,
    // which ties and goes down to 0,02; 150 is 0,015, which goes up to 0,02.
    void format_data() {
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("thousands") << 12345678LL << "1.234,57"
                                   << "1234,5678";
        QTest::newRow("millions") << 12345678900LL << "1.234.567,89"
                                  << "1234567,8900";
        QTest::newRow("half to even, down") << 250LL << "0,02"
                                            << "0,0250";
        QTest::newRow("half to even, up") << 150LL << "0,02"
                                          << "0,0150";
        QTest::newRow("negative") << -12345678LL << "-1.234,57"
                                  << "-1234,5678";
        // -40 units rounds to zero at two decimals and prints with no minus sign, while the plain
        // four-decimal form keeps "-0,0040".
        QTest::newRow("rounds to zero") << -40LL << "0,00"
                                        << "-0,0040";
        QTest::newRow("largest") << kMax << "922.337.203.685.477,58"
                                 << "922337203685477,5807";
    }
    void format() {
        QFETCH(qlonglong, units);
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(Money::fromUnits(units).toString(2), text);
        QCOMPARE(Money::fromUnits(units).toPlainString(4), plain);
    }

    void mulDivRoundsOnceHalfToEven() {
        // 33,3333 × 200 / 100 is exact; rounding the percentage first would give 66,66.
        QCOMPARE(Money::mulDiv(Money::parse("33,3333").value(), Money::whole(200), Money::whole(100)),
                 Money::parse("66,6666").value());
        // Ratios of whole amounts cancel the scale, so these compute units × 0,5: 0,5 ties to 0,
        // 1,5 to 2 and -1,5 to -2, with halves going to the even neighbour on both signs.
        QCOMPARE(Money::mulDiv(units(1), Money::whole(50), Money::whole(100)).units(), 0);
        QCOMPARE(Money::mulDiv(units(3), Money::whole(50), Money::whole(100)).units(), 2);
        QCOMPARE(Money::mulDiv(units(-3), Money::whole(50), Money::whole(100)).units(), -2);
    }

    // Products past 64 bits, carried by hand where other compilers have no 128-bit type.
    void mulDivWide_data() {
        QTest::addColumn<qlonglong>("a");
        QTest::addColumn<qlonglong>("b");
        QTest::addColumn<qlonglong>("c");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("largest squared over itself")
            << kMax << kMax - 1 << kMax << Rounding::HalfEven << kMax - 1;
        // kMax / 2 is ...903,5; HalfEven takes the even ...904, and TowardZero keeps ...903.
        QTest::newRow("half of the largest, tie to even")
            << kMax << 1LL << 2LL << Rounding::HalfEven << 4611686018427387904LL;
        QTest::newRow("negative half of the largest")
            << -kMax << 1LL << 2LL << Rounding::HalfEven << -4611686018427387904LL;
        QTest::newRow("half of the largest toward zero")
            << kMax << 1LL << 2LL << Rounding::TowardZero << 4611686018427387903LL;
        // 5e9 squared is 2.5e19, beyond 2^64, yet the quotient after dividing by 10000 fits.
        QTest::newRow("product past 2^64")
            << 5000000000LL << 5000000000LL << 10000LL << Rounding::HalfEven << 2500000000000000LL;
        QTest::newRow("three sevenths of the largest")
            << kMax << 3LL << 7LL << Rounding::HalfEven << 3952873730080618203LL;
        QTest::newRow("two negatives make a positive")
            << -(kMax / 3) << kMax / 5 << -(kMax / 7) << Rounding::HalfEven << 4304240283865562042LL;
        QTest::newRow("odd divisor") << 123456789012345LL << 987654321LL << 1000000007LL << Rounding::HalfEven
                                     << 121932630271299LL;
        // A quotient above the range saturates at kMax and one below it at -kMax, rather than
        // wrapping.
        QTest::newRow("too large sticks at the limit")
            << kMax << 20000LL << 10000LL << Rounding::HalfEven << kMax;
        QTest::newRow("too small sticks at the limit")
            << kMax << -20000LL << 10000LL << Rounding::HalfEven << -kMax;
    }
    void mulDivWide() {
        QFETCH(qlonglong, a);
        QFETCH(qlonglong, b);
        QFETCH(qlonglong, c);
        QFETCH(Rounding, rounding);
        QFETCH(qlonglong, expected);
        QCOMPARE(Money::mulDiv(units(a), units(b), units(c), rounding).units(), expected);
    }

    // A default-constructed Money acts as the zero divisor here; both mulDiv and operator/ must
    // throw std::domain_error.
    void divisionByZeroIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::mulDiv(units(1), units(1), Money()));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, units(1) / Money());
    }

    // Decimals counts the places kept out of four. 12350 units (1,2350) to two places ties and
    // goes to 1,24, while 12250 ties down to 1,22. HalfAwayFromZero moves ties outward for both
    // signs, and TowardZero drops the extra digits.
    void rounded_data() {
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("tie after an odd digit, to even") << 12350LL << 2 << Rounding::HalfEven << 12400LL;
        QTest::newRow("tie after an even digit, to even") << 12250LL << 2 << Rounding::HalfEven << 12200LL;
        QTest::newRow("negative tie, to even") << -12350LL << 2 << Rounding::HalfEven << -12400LL;
        QTest::newRow("tie away from zero") << 12250LL << 2 << Rounding::HalfAwayFromZero << 12300LL;
        QTest::newRow("negative tie away from zero")
            << -12250LL << 2 << Rounding::HalfAwayFromZero << -12300LL;
        QTest::newRow("below the tie") << 12249LL << 2 << Rounding::HalfAwayFromZero << 12200LL;
        QTest::newRow("truncated") << 12299LL << 2 << Rounding::TowardZero << 12200LL;
        QTest::newRow("negative truncated") << -12299LL << 2 << Rounding::TowardZero << -12200LL;
        QTest::newRow("three decimals") << 12345LL << 3 << Rounding::HalfEven << 12340LL;
        QTest::newRow("whole") << 25000LL << 0 << Rounding::HalfEven << 20000LL;
        // kMax ends in ,5807, so rounding it to a whole would leave the range; the result stays at
        // kMax instead.
        QTest::newRow("rounding past the limit sticks at it") << kMax << 0 << Rounding::HalfEven << kMax;
    }
    void rounded() {
        QFETCH(qlonglong, units);
        QFETCH(int, decimals);
        QFETCH(Rounding, rounding);
        QFETCH(qlonglong, expected);
        QCOMPARE(Money::fromUnits(units).rounded(decimals, rounding).units(), expected);
    }

    // Sums and differences saturate at ±kMax, and division rounds to four decimals, so -2/3 gives
    // -0,6667. times() rounds half to even unless told otherwise: 0,0001 × 0,5 ties to 0, or to 1
    // away from zero, and 10^9 × 10^9 wholes saturates. Equality ignores trailing zeros in the
    // parsed text.
    void arithmetic() {
        const Money a = Money::parse("10,0001").value();
        const Money b = Money::parse("0,0002").value();
        QCOMPARE((a + b).units(), 100003);
        QCOMPARE((b - a).units(), -99999);
        QCOMPARE((-a).units(), -100001);
        QCOMPARE((units(kMax) + units(1)).units(), kMax);
        QCOMPARE((units(-kMax) - units(1)).units(), -kMax);
        QCOMPARE((Money::whole(1) / Money::whole(3)).units(), 3333);
        QCOMPARE((Money::whole(-2) / Money::whole(3)).units(), -6667);
        QCOMPARE(Money::parse("110,5").value().times(2.5).units(), 2762500);
        QCOMPARE(Money::parse("0,0001").value().times(0.5).units(), 0);
        QCOMPARE(Money::parse("0,0001").value().times(0.5, Rounding::HalfAwayFromZero).units(), 1);
        QCOMPARE(Money::whole(1000000000).times(1e9).units(), kMax);
        QVERIFY(b < a);
        QVERIFY(-a < b);
        QVERIFY(a == Money::parse("10,00010").value());
    }

    // A double read from a column is taken by its shortest decimal text, not its binary value.
    void fromColumn_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<qlonglong>("units");
        QTest::newRow("0.1 is 0,1000") << QVariant(0.1) << Rounding::HalfEven << 1000LL;
        QTest::newRow("a sum the double misses") << QVariant(0.1 + 0.2) << Rounding::HalfEven << 3000LL;
        QTest::newRow("four decimals kept") << QVariant(1234.5678) << Rounding::HalfEven << 12345678LL;
        QTest::newRow("fifth decimal tie to even") << QVariant(60.12345) << Rounding::HalfEven << 601234LL;
        QTest::newRow("fifth decimal tie away")
            << QVariant(60.12345) << Rounding::HalfAwayFromZero << 601235LL;
        QTest::newRow("tiny negative away") << QVariant(-0.00005) << Rounding::HalfAwayFromZero << -1LL;
        QTest::newRow("decimal text")
            << QVariant(QStringLiteral("-1234.5678")) << Rounding::HalfEven << -12345678LL;
        QTest::newRow("integer") << QVariant(qlonglong(7)) << Rounding::HalfEven << 70000LL;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << Rounding::HalfEven << 0LL;
        QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << Rounding::HalfEven << 0LL;
        QTest::newRow("huge double sticks") << QVariant(1e300) << Rounding::HalfEven << kMax;
    }
    void fromColumn() {
        QFETCH(QVariant, value);
        QFETCH(Rounding, rounding);
        QFETCH(qlonglong, units);
        QCOMPARE(Money::fromVariant(value, rounding).units(), units);
    }

    // A DOUBLE column keeps 15 significant digits: eleven whole ones with the four decimals.
    void fitsColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("the largest") << "99.999.999.999,9999" << true;
        QTest::newRow("one unit more") << "100.000.000.000" << false;
        QTest::newRow("the most negative") << "-99.999.999.999,9999" << true;
        QTest::newRow("beyond it") << "-100.000.000.000" << false;
    }
    // Every row holds readable text, so value() on the parse result always has a value here.
    void fitsColumn() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(Money::parse(text).value().fitsColumn(), fits);
    }

    // toVariant yields a QString with a dot decimal point and all four decimals. fromVariant reads
    // it back exactly even at kMax, whose 19 digits a double could not hold.
    void boundAsExactDecimalText() {
        QCOMPARE(units(-12345678).toVariant(), QVariant(QStringLiteral("-1234.5678")));
        QCOMPARE(units(5).toVariant(), QVariant(QStringLiteral("0.0005")));
        QCOMPARE(Money::fromVariant(units(kMax).toVariant()).units(), kMax);
    }
};

QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
