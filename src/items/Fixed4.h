#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace items {

// A money or percentage value held as a whole number of ten-thousandths, so sums and
// ratios come out as a desk calculator gives them: every result is rounded to four
// decimals, half to even, and no binary fraction creeps in.
class Fixed4 {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromUnits(qint64 units) { return Fixed4(units); }
    static constexpr Fixed4 whole(qint64 value) { return Fixed4(value * kScale); }
    // Brazilian notation: decimal comma, thousands points ignored, an optional minus.
    // More than four decimals round half to even; nothing when the text is no number.
    static std::optional<Fixed4> parse(const QString& text);
    // The double's decimal digits, rounded to four decimals.
    static Fixed4 fromDouble(double value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / kScale; }
    // Rounded half to even to the decimals asked, with thousands points: "1.234,50".
    QString toString(int decimals = 2) const;

    // a × b / c, rounded once; c must not be 0.
    static Fixed4 mulDiv(Fixed4 a, Fixed4 b, Fixed4 c);

    friend constexpr Fixed4 operator+(Fixed4 a, Fixed4 b) { return Fixed4(a.m_units + b.m_units); }
    friend constexpr Fixed4 operator-(Fixed4 a, Fixed4 b) { return Fixed4(a.m_units - b.m_units); }
    friend constexpr bool operator==(Fixed4 a, Fixed4 b) = default;

private:
    constexpr explicit Fixed4(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The quotient n / d rounded half to even; d must not be 0.
qint64 divideHalfEven(__int128 n, __int128 d);

} // namespace items
