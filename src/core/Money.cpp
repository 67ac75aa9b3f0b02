/*
 * Implements fixed-point money held as a signed count of ten-thousandths in a 64-bit integer.
 * Parsing, conversion from doubles and conversion from database values all go through
 * parseDecimal, which reads four decimals exactly and rounds what is left once. Formatting and
 * rounding divide the magnitude by a power of ten. Products and quotients go through mulDiv, which
 * forms the exact 128-bit product with multiply and divides it with the wide divideRounded.
 * Arithmetic results that would overflow are clamped to ±kMax.
 */
#include "core/Money.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace core {

namespace {

// The largest magnitude a clamped result keeps. The lower limit is -kMax rather than the qint64
// minimum, so negating a result cannot overflow.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr quint64 kMaxMagnitude = quint64(kMax);

// Works in unsigned arithmetic, so the qint64 minimum, whose negation would overflow, still gives
// its magnitude 2^63.
quint64 magnitude(qint64 value) {
    return value < 0 ? 0 - quint64(value) : quint64(value);
}

// A magnitude above kMax, such as 2^63 or the all-ones value of an oversized quotient, sticks at
// kMax before the sign is applied.
qint64 signedUnits(bool negative, quint64 magnitude) {
    const qint64 units = magnitude > kMaxMagnitude ? kMax : qint64(magnitude);
    return negative ? -units : units;
}

// Only called with 0 to 4 here, so the result is at most 10000.
quint64 powerOfTen(int exponent) {
    quint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Whether the magnitude quotient q (remainder r of divisor d) moves one up.
bool roundsUp(quint64 q, quint64 r, quint64 d, Rounding rounding) {
    if (r == 0 || rounding == Rounding::TowardZero)
        return false;
    const quint64 rest = d - r; // r < d: no overflow, unlike 2 * r
    // When the remainder is not an exact half, it rounds up only past half: d 100 and r 60 leave
    // rest 40, so the quotient rises.
    if (r != rest)
        return r > rest;
    // On an exact half, away-from-zero always rises, while half-even rises only from an odd
    // quotient: q 2 stays 2, q 3 becomes 4.
    return rounding == Rounding::HalfAwayFromZero || q % 2 != 0;
}

// The magnitude of a / d rounded; d > 0. Rounding the magnitude is the same as rounding
// the signed value in every mode, all three being symmetric around 0.
quint64 divideRounded(quint64 a, quint64 d, Rounding rounding) {
    // For a 12345, d 100 and half even, q is 123 and r is 45, which is below half, so the result
    // is 123.
    const quint64 q = a / d;
    return roundsUp(q, a % d, d, rounding) ? q + 1 : q;
}

// 128-bit unsigned arithmetic from 32-bit halves, for exact products of two amounts.
struct Wide {
    quint64 high;
    quint64 low;
};

// Multiplies schoolbook style on 32-bit halves. Each partial product fits in 64 bits, and middle
// collects the carries into the high word. For a = b = 2^32 the result is high 1, low 0.
Wide multiply(quint64 a, quint64 b) {
    constexpr quint64 kHalf = 0xFFFFFFFFu;
    const quint64 aLow = a & kHalf, aHigh = a >> 32;
    const quint64 bLow = b & kHalf, bHigh = b >> 32;
    const quint64 lowLow = aLow * bLow;
    const quint64 lowHigh = aLow * bHigh;
    const quint64 highLow = aHigh * bLow;
    const quint64 middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kHalf)};
}

// n / d rounded, or nothing when the quotient does not fit in 64 bits; d > 0.
std::optional<quint64> divideRounded(Wide n, quint64 d, Rounding rounding) {
    // The quotient fits in 64 bits only while the high word is below d. A high word equal to d
    // already means a quotient of at least 2^64.
    if (n.high >= d)
        return std::nullopt;
    // Shift-and-subtract, one quotient bit a step; the running remainder stays below d.
    quint64 remainder = n.high;
    quint64 low = n.low;
    quint64 quotient = 0;
    for (int bit = 0; bit < 64; ++bit) {
        // With the shifted-out bit set, the true remainder is at least 2^64 and so above d.
        // Subtracting is then required, and the wrapped difference is right modulo 2^64.
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | (low >> 63);
        low <<= 1;
        quotient <<= 1;
        if (carry || remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    if (roundsUp(quotient, remainder, d, rounding)) {
        // Rounding up the largest quotient would wrap to 0, so it counts as not fitting.
        if (quotient == std::numeric_limits<quint64>::max())
            return std::nullopt;
        ++quotient;
    }
    return quotient;
}

// Decimal text with the given decimal separator and an optional leading minus, no
// thousands separators.
std::optional<Money> parseDecimal(const QString& text, QChar separator, Rounding rounding) {
    // Reads digits straight into ten-thousandths. With half even, "12,3456789" reads integer 12
    // and four decimals as 123456, and the dropped 7 raises it to 123457.
    QStringView digits(text);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits = digits.mid(1);
    const qsizetype at = digits.indexOf(separator);
    const QStringView integer = at < 0 ? digits : digits.left(at);
    const QStringView fraction = at < 0 ? QStringView() : digits.mid(at + 1);
    // An empty text, a lone minus or a lone separator is rejected, while "5," and ",5" are read.
    if (integer.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    quint64 units = 0;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (QChar c : integer) {
        if (!isDigit(c))
            return std::nullopt;
        units = units * 10 + (c.unicode() - u'0');
        // Keeps units small enough that four more decimal digits fit in quint64. The total can
        // still pass kMax, which the check below catches.
        if (units > kMaxMagnitude / Money::kScale)
            return std::nullopt;
    }
    for (qsizetype i = 0; i < 4; ++i) {
        // Missing decimals count as 0, so "1,5" becomes 15000 units.
        const QChar c = i < fraction.size() ? fraction[i] : QChar(u'0');
        if (!isDigit(c))
            return std::nullopt;
        units = units * 10 + (c.unicode() - u'0');
    }
    // Past the fourth decimal: the first dropped digit against 5, then whether any other is not 0.
    int firstDropped = 0;
    bool moreDropped = false;
    for (qsizetype i = 4; i < fraction.size(); ++i) {
        if (!isDigit(fraction[i]))
            return std::nullopt;
        const int digit = fraction[i].unicode() - u'0';
        if (i == 4)
            firstDropped = digit;
        else
            moreDropped = moreDropped || digit != 0;
    }
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero)
        up = firstDropped >= 5;
    else if (rounding == Rounding::HalfEven)
        up = firstDropped > 5 || (firstDropped == 5 && (moreDropped || units % 2 != 0));
    if (up)
        ++units;
    if (units > kMaxMagnitude)
        return std::nullopt;
    return Money::fromUnits(negative ? -qint64(units) : qint64(units));
}

QString format(qint64 units, int decimals, bool thousands) {
    Q_ASSERT(decimals >= 0 && decimals <= 4);
    // Rounds at the wanted decimals first and then drops the digits past them. 12345678 units at 2
    // decimals round to 12345700, giving value 123457 and unit 100, shown as "1.234,57".
    const qint64 rounded = Money::fromUnits(units).rounded(decimals).units();
    const quint64 value = magnitude(rounded) / powerOfTen(4 - decimals);
    const quint64 unit = powerOfTen(decimals);
    QString integer = QString::number(value / unit);
    if (thousands) {
        // Points go in from the right every three digits: "1234567" gets one at 4 and then at 1,
        // giving "1.234.567".
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    // The sign comes from the rounded value, so -10 units at 2 decimals round to 0 and show "0,00"
    // without a minus.
    QString text = rounded < 0 ? QStringLiteral("-") + integer : integer;
    if (decimals > 0)
        text += u',' + QString::number(value % unit).rightJustified(decimals, u'0');
    return text;
}

} // namespace

Money Money::whole(qint64 value) {
    const quint64 m = magnitude(value);
    // Clamps when the whole value times 10000 would pass kMax. Otherwise 5 gives 50000 units.
    return Money(signedUnits(value<0, m> kMaxMagnitude / kScale ? kMaxMagnitude : m * kScale));
}

std::optional<Money> Money::parse(const QString& input) {
    QString text = input.trimmed();
    // Every point is dropped wherever it stands, so "1.2,5" reads as 12,5.
    text.remove(u'.');
    return parseDecimal(text, u',', Rounding::HalfEven);
}

Money Money::fromDouble(double value, Rounding rounding) {
    if (std::isnan(value))
        return Money(); // no column or field holds one; an amount of nothing is 0
    // Values at or past kMax / kScale, infinities included, saturate here before any text is
    // built.
    if (std::fabs(value) >= double(kMax / kScale))
        return Money(value < 0 ? -kMax : kMax);
    // The shortest text of 0.1 is "0.1", which reads as exactly 1000 units.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // The shortest text of a finite double within range is always readable.
    return parseDecimal(text, u'.', rounding).value_or(Money());
}

Money Money::fromVariant(const QVariant& value, Rounding rounding) {
    if (!value.isValid() || value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), rounding);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // An integer is a whole amount, so 7 becomes 70000 units.
        return whole(value.toLongLong());
    default:
        // A column that holds no number counts as 0, as the double conversions did.
        return parseDecimal(value.toString().trimmed(), u'.', rounding).value_or(Money());
    }
}

QString Money::toString(int decimals) const {
    return format(m_units, decimals, true);
}

QString Money::toPlainString(int decimals) const {
    return format(m_units, decimals, false);
}

QVariant Money::toVariant() const {
    const quint64 value = magnitude(m_units);
    // Always four decimals. -5 units give "-0.0005", so the sign is taken from m_units because the
    // integer part is 0.
    const QString text =
        QString::number(value / kScale) + u'.' + QString::number(value % kScale).rightJustified(4, u'0');
    return m_units < 0 ? QStringLiteral("-") + text : text;
}

Money Money::rounded(int decimals, Rounding rounding) const {
    Q_ASSERT(decimals >= 0 && decimals <= 4);
    const quint64 step = powerOfTen(4 - decimals);
    // Rounds the magnitude to a multiple of step: 12345 units at 2 decimals give step 100 and 123
    // remainder 45, so the result stays 12300.
    return Money(signedUnits(m_units < 0, divideRounded(magnitude(m_units), step, rounding) * step));
}

Money Money::times(double quantity, Rounding rounding) const {
    // The quantity is turned into units as well, so dividing by kScale units brings the product
    // back to ten-thousandths: 2,5 × 3 is 25000 × 30000 / 10000 = 75000.
    return mulDiv(*this, fromDouble(quantity, rounding), Money(kScale), rounding);
}

Money Money::mulDiv(Money a, Money b, Money c, Rounding rounding) {
    if (c.m_units == 0)
        throw std::domain_error("Money::mulDiv by 0");
    // The result is negative when an odd number of the three operands is.
    const bool negative = ((a.m_units < 0) != (b.m_units < 0)) != (c.m_units < 0);
    const std::optional<quint64> quotient =
        divideRounded(multiply(magnitude(a.m_units), magnitude(b.m_units)), magnitude(c.m_units), rounding);
    // A quotient past 64 bits becomes the all-ones value, which signedUnits clamps to ±kMax.
    return Money(signedUnits(negative, quotient.value_or(std::numeric_limits<quint64>::max())));
}

Money operator+(Money a, Money b) {
    // The bounds are checked before adding so no signed overflow happens: kMax plus 1 stays kMax.
    if (b.m_units > 0 && a.m_units > kMax - b.m_units)
        return Money(kMax);
    if (b.m_units < 0 && a.m_units < -kMax - b.m_units)
        return Money(-kMax);
    return Money(a.m_units + b.m_units);
}

Money operator-(Money a) {
    // Negating through the magnitude turns the qint64 minimum into kMax instead of overflowing.
    return Money(signedUnits(a.m_units > 0, magnitude(a.m_units)));
}

Money operator-(Money a, Money b) {
    return a + -b;
}

Money operator/(Money a, Money b) {
    // Scaling a by kScale keeps ten-thousandths: 1 / 3 is 10000 × 10000 / 30000, rounded to 3333
    // units.
    return Money::mulDiv(a, Money(Money::kScale), b);
}

} // namespace core
