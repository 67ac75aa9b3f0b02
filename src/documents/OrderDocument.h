#pragma once

#include <QtGlobal>

namespace documents {

// "Imprimir "OS"": asks how many copies (1 or 2) and prints the service order as it stands in
// the database now: customer's copy, then the company's. A budget prints one copy without prices.
void imprimirOS(qlonglong numped);

// The document itself, for a copy count already given (2 prints both copies, anything else the
// first only).
void printServiceOrder(qlonglong numped, int copies);

} // namespace documents
