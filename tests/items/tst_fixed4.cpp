/*
 * Table-driven checks of Fixed4, a value kept as a whole count of ten-thousandths. It is tested on
 * three things: parsing text with dot thousands and comma decimals, formatting to two decimals,
 * and multiply-then-divide. Each parse row gives the text, whether it is accepted and the expected
 * count; for example, 1.234,5678 is 12345678 units. Rounding of digits past the kept places is
 * half to even throughout.
 */
#include "items/Fixed4.h"

#include <QTest>

using items::Fixed4;

class Fixed4Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qlonglong>("units");
        QTest::newRow("thousands and four decimals") << "1.234,5678" << true << 12345678LL;
        QTest::newRow("whole number") << "200" << true << 2000000LL;
        QTest::newRow("comma only before decimals") << ",5" << true << 5000LL;
        // 12,3456 followed by a 5: the kept last digit 6 is even, so the value stays at 123456.
        QTest::newRow("fifth decimal 5 after an even digit") << "12,34565" << true << 123456LL;
        // 12,3457 followed by a 5: the kept last digit 7 is odd, so the value rounds up to 123458.
        QTest::newRow("fifth decimal 5 after an odd digit") << "12,34575" << true << 123458LL;
        // The dropped part is 0,51 of a unit, past the half, so it rounds up to 1.
        QTest::newRow("past the half") << "0,000051" << true << 1LL;
        QTest::newRow("negative") << "-3,5" << true << -35000LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("letters") << "12a" << false << 0LL;
        QTest::newRow("two commas") << "1,2,3" << false << 0LL;
        // Sixteen digits are rejected even though the text is otherwise valid.
        QTest::newRow("too long") << "1234567890123456" << false << 0LL;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qlonglong, units);
        const std::optional<Fixed4> value = Fixed4::parse(text);
        QCOMPARE(value.has_value(), readable);
        if (value)
            QCOMPARE(value->units(), units);
    }

    void format_data() {
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 12345678LL << "1.234,57";
        QTest::newRow("millions") << 12345678900LL << "1.234.567,89";
        // 250 units is 0,025; half to even keeps 0,02.
        QTest::newRow("half to even, down") << 250LL << "0,02";
        // 150 units is 0,015; half to even rounds up to 0,02.
        QTest::newRow("half to even, up") << 150LL << "0,02";
        QTest::newRow("negative") << -12345678LL << "-1.234,57";
        // -40 units is -0,004; it rounds to zero and is shown without a minus sign.
        QTest::newRow("rounds to zero") << -40LL << "0,00";
    }
    void format() {
        QFETCH(qlonglong, units);
        QFETCH(QString, text);
        QCOMPARE(Fixed4::fromUnits(units).toString(2), text);
    }

    void mulDivRoundsOnceHalfToEven() {
        // 33,3333 × 200 / 100 is exact; rounding the percentage first would give 66,66.
        QCOMPARE(Fixed4::mulDiv(Fixed4::parse("33,3333").value(), Fixed4::whole(200), Fixed4::whole(100)),
                 Fixed4::parse("66,6666").value());
        // 1 × 50 / 100 is half a unit, and it rounds to the even 0.
        QCOMPARE(Fixed4::mulDiv(Fixed4::fromUnits(1), Fixed4::whole(50), Fixed4::whole(100)).units(), 0);
        // 3 × 50 / 100 = 1,5 units rounds to 2, and the negative case mirrors it to -2.
        QCOMPARE(Fixed4::mulDiv(Fixed4::fromUnits(3), Fixed4::whole(50), Fixed4::whole(100)).units(), 2);
        QCOMPARE(Fixed4::mulDiv(Fixed4::fromUnits(-3), Fixed4::whole(50), Fixed4::whole(100)).units(), -2);
    }
};

QTEST_GUILESS_MAIN(Fixed4Test)
#include "tst_fixed4.moc"
