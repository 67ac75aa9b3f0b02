#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace core {

// How a value with more decimals than kept comes back to them.
enum class Rounding {
    HalfEven,         // a tie goes to the even digit: sums of many roundings do not drift
    HalfAwayFromZero, // a tie goes up in size, as std::round does
    TowardZero,       // the extra decimals are dropped, as SQL TRUNCATE does
};

// A money value, price or percentage held as a whole number of ten-thousandths, so sums
// and ratios come out as a desk calculator gives them: every result is rounded to four
// decimals (half to even unless a caller asks otherwise) and no binary fraction creeps
// in. Plain 64-bit integers only, so every compiler the shops use gives the same cents.
// Results beyond ±922 trillion stick at that limit instead of wrapping around.
class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static Money whole(qint64 value);
    // Brazilian notation: decimal comma, thousands points ignored, an optional minus.
    // More than four decimals round half to even; nothing when the text is no number or
    // does not fit.
    static std::optional<Money> parse(const QString& text);
    // The shortest decimal text that reads back as the double, rounded to four decimals:
    // 0.1 stays 0,1000 although the double is a little more.
    static Money fromDouble(double value, Rounding rounding = Rounding::HalfEven);
    // A database column: DOUBLE (a double), DECIMAL (text with a decimal point) or an
    // integer; null and unreadable values are 0.
    static Money fromVariant(const QVariant& value, Rounding rounding = Rounding::HalfEven);

    constexpr qint64 units() const { return m_units; }
    // Whether a DOUBLE column (15 significant digits) keeps the value with all four decimals:
    // up to 99.999.999.999,9999 either way. A value beyond it would be stored with digits lost.
    constexpr bool fitsColumn() const { return m_units >= -kColumnLimit && m_units <= kColumnLimit; }
    // For code that still keeps amounts as doubles; no arithmetic on the result.
    double toDouble() const { return double(m_units) / kScale; }
    // Rounded half to even to the decimals asked, with thousands points: "1.234,50".
    QString toString(int decimals = 2) const;
    // As an editable field shows it, no thousands points: "1234,5000".
    QString toPlainString(int decimals) const;
    // To bind into a statement: the exact decimal text with a point ("-1234.5678"), which
    // the server converts itself, into a DECIMAL column without any loss.
    QVariant toVariant() const;

    // The value with only the decimals asked (0 to 4).
    Money rounded(int decimals, Rounding rounding = Rounding::HalfEven) const;
    // Price × quantity; the quantity is taken at four decimals.
    Money times(double quantity, Rounding rounding = Rounding::HalfEven) const;
    // a × b / c with the exact product, rounded once; c must not be 0 (std::domain_error).
    static Money mulDiv(Money a, Money b, Money c, Rounding rounding = Rounding::HalfEven);

    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    friend Money operator-(Money a);
    // a / b rounded half to even; b must not be 0 (std::domain_error).
    friend Money operator/(Money a, Money b);
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) = default;

private:
    static constexpr qint64 kColumnLimit = 999'999'999'999'999;

    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

} // namespace core
