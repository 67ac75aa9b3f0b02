#pragma once

#include <QtGlobal>

namespace documents {

// The term the customer signs when an order is cancelled: its items, its net total in figures and
// in words, and lines for the reason, the requester and the signature. Shown in the preview.
void imprimirTermoCancelamento(qlonglong numped);

} // namespace documents
