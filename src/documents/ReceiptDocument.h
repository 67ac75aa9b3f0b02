#pragma once

#include <QtGlobal>

namespace documents {

// The receipt of an invoiced order: the amount its receivables add up to, in figures and in
// words, the vehicle, the items and the warranty. Budgets, warranty services and orders the cash
// desk has not invoiced yet are refused with a message. True when the preview was shown.
bool imprimirRecibo(qlonglong numped);

} // namespace documents
