/*
 * Number and text formats for the printed documents, built from Money values. formatFloat reads a
 * mask with parseMask into a prefix, digit counts and a suffix, rounds the value to the mask's
 * decimals, then builds the zero-padded integer part, optionally grouped by grouped, and the
 * trimmed fraction behind a decimal comma. valorPorExtenso splits an amount into reais and
 * centavos and spells them through wholeWords, which cuts the number into scale groups and spells
 * each one with belowThousand and the word tables.
 */
#include "documents/Format.h"

#include <QStringList>
#include <array>

namespace documents {

namespace {

// A mask reduced to what formatFloat needs; "R$ ##,##0.00" gives prefix "R$ ", an empty suffix,
// integerZeros 1, decimals 2, decimalZeros 2 and thousands true.
struct Mask {
    QString prefix;
    QString suffix;
    int integerZeros = 0; // '0's before the decimal point: digits always shown
    int decimals = 0;     // '0's and '#'s after it
    int decimalZeros = 0; // '0's after it
    bool thousands = false;
};

// The digit run spans from the first to the last '0' or '#'; every '.' and ',' inside it is read
// as a marker, everything before it is the prefix and everything after it the suffix, so "0.00%"
// gets the suffix "%".
Mask parseMask(const QString& text) {
    Mask mask;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'0' || text[i] == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no digit at all the whole mask is the prefix; decimals stay 0, so formatFloat prints
    // the text followed by the rounded whole part, or by nothing for a value below one.
    if (first < 0) {
        mask.prefix = text;
        return mask;
    }
    mask.prefix = text.left(first);
    mask.suffix = text.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text[i];
        if (c == u'.')
            afterPoint = true;
        else if (c == u',')
            mask.thousands = true;
        else if (afterPoint && (c == u'0' || c == u'#')) {
            ++mask.decimals;
            // decimalZeros counts the places up to the last '0' after the point: "0.0#" gives
            // decimals 2 and decimalZeros 1, so one decimal is always printed and the second only
            // when it is not zero.
            if (c == u'0')
                mask.decimalZeros = mask.decimals;
        } else if (c == u'0')
            ++mask.integerZeros;
        // Before the point only the count of zeros matters: '#' adds nothing when not significant.
    }
    return mask;
}

// Puts a point before each digit that has a multiple of three digits from it to the end: "1234567"
// becomes "1.234.567", while "123" stays as it is.
QString grouped(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

} // namespace

QString formatFloat(const QString& maskText, core::Money value) {
    const QStringList sections = maskText.split(u';');
    const bool negative = value < core::Money();
    // A negative value with a second section uses that section, which carries its own sign;
    // otherwise the first section is used and a '-' is added.
    const bool ownNegative = negative && sections.size() > 1;
    const Mask mask = parseMask(ownNegative ? sections[1] : sections[0]);

    // Rounding is capped at four places, the most that the four-digit fraction below can show.
    const core::Money rounded = value.rounded(std::min(mask.decimals, 4), core::Rounding::HalfAwayFromZero);
    qint64 units = rounded.units();
    if (units < 0)
        units = -units;
    const qint64 whole = units / core::Money::kScale;
    // The remainder is padded to four digits and cut to the mask's decimals: a remainder of 5000
    // with two decimals gives "50".
    QString fraction =
        QString::number(units % core::Money::kScale).rightJustified(4, u'0').left(mask.decimals);
    // Trailing zeros beyond the '0' places are dropped: with "0.##", 2.5 gives "50" and then "5",
    // while 2 gives "" and prints just "2".
    while (fraction.size() > mask.decimalZeros && fraction.endsWith(u'0'))
        fraction.chop(1);

    // A zero whole part starts empty, so '#' before the point prints nothing: 0.5 with "#.00"
    // gives ",50", and with "0.00" integerZeros pads it to "0,50".
    QString integer = whole == 0 ? QString() : QString::number(whole);
    if (integer.size() < mask.integerZeros)
        integer = integer.rightJustified(mask.integerZeros, u'0');
    if (mask.thousands)
        integer = grouped(integer);

    QString number = integer;
    if (!fraction.isEmpty())
        number += u',' + fraction;
    // No minus sign when the rounded value is zero: -0.001 with "0.00" prints "0,00".
    const bool signShown = negative && !ownNegative && rounded.units() != 0;
    return mask.prefix + (signShown ? QStringLiteral("-") : QString()) + number + mask.suffix;
}

namespace {

const std::array<const char*, 20> kUnits{
    "ZERO", "UM",   "DOIS", "TRÊS",  "QUATRO",  "CINCO",  "SEIS",      "SETE",      "OITO",    "NOVE",
    "DEZ",  "ONZE", "DOZE", "TREZE", "CATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const std::array<const char*, 10> kTens{"",          "",         "VINTE",   "TRINTA",  "QUARENTA",
                                        "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const std::array<const char*, 10> kHundreds{
    "",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
    "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// 1..999
QString belowThousand(int n) {
    // Exactly one hundred is "CEM"; every other number joins its parts with " E ", so 150 gives
    // "CENTO E CINQUENTA" and 21 gives "VINTE E UM".
    if (n == 100)
        return QStringLiteral("CEM");
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" E "));
}

// 1..999.999.999.999
QString wholeWords(qint64 n) {
    struct Scale {
        qint64 size;
        const char* one;
        const char* many;
    };
    static const std::array<Scale, 4> scales{{{1'000'000'000, "BILHÃO", "BILHÕES"},
                                              {1'000'000, "MILHÃO", "MILHÕES"},
                                              {1'000, "MIL", "MIL"},
                                              {1, "", ""}}};
    QStringList groups;
    int lastCount = 0;
    for (const Scale& scale : scales) {
        // Each scale takes its quotient and leaves the remainder to the next: 2001500 gives "DOIS
        // MILHÕES", then "MIL", then "QUINHENTOS", joined as "DOIS MILHÕES MIL E QUINHENTOS".
        const int count = int(n / scale.size);
        n %= scale.size;
        if (count == 0)
            continue;
        // lastCount keeps the last non-zero group, which decides the final " E " below.
        lastCount = count;
        if (scale.size == 1)
            groups << belowThousand(count);
        else if (scale.size == 1'000 && count == 1) // "MIL", not "UM MIL"
            groups << QStringLiteral("MIL");
        else
            groups << belowThousand(count) + u' ' + QString::fromUtf8(count == 1 ? scale.one : scale.many);
    }
    // The last group joins with "E" when it is below a hundred or whole hundreds: "MIL E CEM", "MIL DUZENTOS
    // E UM".
    if (groups.size() > 1 && (lastCount < 100 || lastCount % 100 == 0)) {
        const QString last = groups.takeLast();
        return groups.join(u' ') + QStringLiteral(" E ") + last;
    }
    return groups.join(u' ');
}

} // namespace

QString valorPorExtenso(core::Money value) {
    // The value rounded to two places has its units divided by 100 and taken as a count of cents:
    // 1.01 gives 101, which spells "UM REAL E UM CENTAVO".
    qint64 cents = value.rounded(2, core::Rounding::HalfAwayFromZero).units() / 100;
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    const qint64 reais = cents / 100;
    const int centavos = int(cents % 100);
    if (reais == 0 && centavos == 0)
        return QStringLiteral("ZERO REAIS");

    QString text;
    if (reais > 0) {
        text = wholeWords(reais);
        // Whole millions and billions take "DE": "UM MILHÃO DE REAIS".
        const bool de = reais >= 1'000'000 && reais % 1'000'000 == 0;
        // 2000000 gives "DOIS MILHÕES DE REAIS", while 1500000 gives "UM MILHÃO E QUINHENTOS MIL
        // REAIS" without "DE".
        text += de ? QStringLiteral(" DE") : QString();
        text += reais == 1 ? QStringLiteral(" REAL") : QStringLiteral(" REAIS");
    }
    if (centavos > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" E ");
        text += belowThousand(centavos) +
                (centavos == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
    }
    // Only the sign is spelt separately, so -0.50 gives "MENOS CINQUENTA CENTAVOS".
    return negative ? QStringLiteral("MENOS ") + text : text;
}

QString padLeft(const QString& text, int width) {
    return text.size() >= width ? text : text.rightJustified(width, u' ');
}

QString generalNumber(core::Money value) {
    // Trailing zeros and then a bare comma are removed: "2,5000" becomes "2,5" and "1,0000"
    // becomes "1".
    QString text = value.toPlainString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

QString centred(const QString& text, int q) {
    // trunc(q / 2 - length / 2) with real division, as the coupons have always centred.
    const int blanks = int((q / 2.0) - (text.size() / 2.0));
    // With q 40 and a text of 11 characters the sum is 20 - 5.5 = 14.5, so 14 blanks; a text
    // longer than q gets none.
    return QString(std::max(0, blanks), u' ') + text;
}

} // namespace documents
