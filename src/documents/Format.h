#pragma once

#include "core/Money.h"

#include <QString>

// Number and text formats the printed documents share.
namespace documents {

// Formats the value the way the documents' masks say: '0' a digit always shown, '#' a digit shown
// when significant, ',' anywhere in the digits groups thousands with points, '.' the decimal
// comma, any other character printed as it stands ("R$ ##,##0.00", "0.00%", "##,##", "#,##0").
// A mask with ';' uses its second section for negative values.
QString formatFloat(const QString& mask, core::Money value);
// The amount in Brazilian Portuguese words, in capitals, with "REAL"/"REAIS" and
// "CENTAVO"/"CENTAVOS" ("CENTO E CINQUENTA REAIS", "UM REAL E UM CENTAVO").
QString valorPorExtenso(core::Money value);
// The text right-aligned in a field of the width; a longer text is kept whole.
QString padLeft(const QString& text, int width);
// A quantity as plain number text: decimal comma, no thousands points, no trailing zeros ("1", "2,5").
QString generalNumber(core::Money value);
// Blanks before a text centred on a line of q characters: trunc(q / 2 - length / 2), never negative.
QString centred(const QString& text, int q);

} // namespace documents
