#pragma once

#include <QStringList>
#include <optional>

namespace documents {

// A document of plain lines for the text print window, with the font size it prints at.
struct TextDocument {
    QStringList lines;
    int fontSize = 7;
};

// The thermal coupon with values of the order, as the receipt printer's buffer of lines and
// formatting tags. nullopt when the order is refused (the user has been told why).
std::optional<QStringList> couponWithValues(qlonglong numped);

// The counter's check list of the order's items, without values, at the width and font size
// of the print parameters. nullopt when the order is refused (the user has been told why).
std::optional<TextDocument> couponWithoutValues(qlonglong numped);

// "Imprimir Impressora Térmica": the coupon with values on the receipt printer, switched on first
// when it is off. Every refusal and failure is shown.
void imprimirCupom(qlonglong numped);

} // namespace documents
