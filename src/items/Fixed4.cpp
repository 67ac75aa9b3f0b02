/*
 * Parses, formats and divides the fixed-point value, with every rounding done by one half-to-even
 * integer division. parse turns Brazilian-notation text into a 128-bit digit count and a
 * power-of-ten scale, then divides once. fromDouble goes through parse by way of a six-decimal
 * rendering. toString divides the units down to the decimals asked before adding the separators.
 */
#include "items/Fixed4.h"

namespace items {

// Moves the sign onto n, takes the floor quotient, then steps up when the remainder is over half
// of d, or exactly half with an odd floor. Example: -25/10 truncates to q=-2, r=-5, floors to
// q=-3, r=5; that is exactly half with an odd q, so the result is -2.
qint64 divideHalfEven(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) { // to the floor, so the remainder counts up from it
        q -= 1;
        r += d;
    }
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && q % 2 != 0))
        q += 1;
    return qint64(q);
}

// Points are dropped anywhere, so "1.234,5" reads as 1234,5. Example: "12,345" gives digits 12345
// and scale 1000, so units are 123450.
std::optional<Fixed4> Fixed4::parse(const QString& input) {
    QString text = input.trimmed();
    text.remove(u'.');
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text.remove(0, 1);
    }
    const qsizetype comma = text.indexOf(u',');
    const QString integer = comma < 0 ? text : text.left(comma);
    const QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
    // Fifteen integer digits keep every intermediate product inside 128 bits.
    if ((integer.isEmpty() && fraction.isEmpty()) || integer.size() > 15)
        return std::nullopt;
    __int128 digits = 0;
    for (QChar c : integer + fraction) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits = digits * 10 + (c.unicode() - u'0');
        if (digits > (__int128(1) << 100))
            return std::nullopt;
    }
    __int128 scale = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    // Example of the single rounding: "0,00005" gives 50000/100000, exactly half with an even
    // floor, so 0.
    const qint64 units = divideHalfEven(digits * kScale, scale);
    return Fixed4(negative ? -units : units);
}

Fixed4 Fixed4::fromDouble(double value) {
    // A rendering that parse refuses, such as more than fifteen integer digits or a non-number
    // text, yields zero.
    return parse(QString::number(value, 'f', 6).replace(u'.', u',')).value_or(Fixed4());
}

// Example: 12345678 units at two decimals divides by 100 to 123457 (remainder 78), which is
// written as "1.234,57".
QString Fixed4::toString(int decimals) const {
    Q_ASSERT(decimals >= 0 && decimals <= 4);
    qint64 divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const qint64 rounded = divideHalfEven(m_units, divisor);
    const qint64 magnitude = rounded < 0 ? -rounded : rounded;
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString integer = QString::number(magnitude / unit);
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
        integer.insert(i, u'.');
    QString text = rounded < 0 ? QStringLiteral("-") + integer : integer;
    if (decimals > 0)
        text += u',' + QString::number(magnitude % unit).rightJustified(decimals, u'0');
    return text;
}

Fixed4 Fixed4::mulDiv(Fixed4 a, Fixed4 b, Fixed4 c) {
    // The product is taken in 128 bits so a×b cannot overflow before the one rounding.
    return Fixed4(divideHalfEven(__int128(a.m_units) * b.m_units, c.m_units));
}

} // namespace items
