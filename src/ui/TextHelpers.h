#pragma once

#include "core/Money.h"

#include <QChar>
#include <QString>
#include <optional>

// Text functions every window uses to clean input and to show numbers.
namespace ui {

// The decimal digits of the text in order; eleven zeros when it has none, so a
// code built from it never matches a real row.
QString SoNumeros(const QString& text);
// Every comma to a point: decimals typed the Brazilian way, sent to SQL.
QString TrocaVirgula(const QString& text);
// Removes thousands points from a displayed amount (1.234,50 -> 1234,50).
QString RetiraPonto(const QString& text);
// Apostrophe to a blank, accented Latin letters to their plain letters.
QString RetiraAcentuacao(const QString& text);
// Without the halves of 4-byte characters (an emoji) that a field's length limit cut in two: a half
// can't be stored and would come back as a question mark.
QString wholeCharacters(const QString& text);

// A typed quantity (decimal comma, thousands points ignored, four decimals kept): nothing when
// it is no number, not above 0, or more than the quantity and stock columns keep.
std::optional<core::Money> parseQuantity(const QString& text);

// What a key filter decided about one typed character.
struct KeyFilter {
    bool accepted;
    QChar key; // the character to insert when accepted (a point becomes a comma)
    bool beep; // a rejected key that should sound the warning beep
};

inline constexpr QChar kBackspace = QChar(8);
inline constexpr QChar kBell = QChar(7);

// Decimal field: digits, backspace, the bell and one comma (a point is turned into it).
KeyFilter PontoDecimal(QChar key, const QString& currentText);
// Whole-number field: digits and backspace only, rejections are silent.
KeyFilter PontoInteiro(QChar key, const QString& currentText);

// The display format ",0.00;-,0.00": Brazilian separators, two decimals.
QString FormataNumero(double value);
// An amount in the same format. Its nearest double goes through the same locale rounding, so a
// value ending in a half cent shows as the panels have always shown it.
QString FormataNumero(core::Money value);
// An editable amount: decimal comma, no thousands points (12345,6789).
QString FormataDecimal(double value, int decimals);

} // namespace ui
