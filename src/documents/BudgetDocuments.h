#pragma once

#include <QtGlobal>

namespace documents {

// "Imprimir Orçamento": after the user's yes, the half-page sheet the workshop fills in by hand
// while it evaluates the job, headed with the customer and the vehicle.
void imprimirOrcamento(qlonglong numped);

// "Imprimir Orçamento com Valor": the amount of the repair with its items, for the customer.
// Refused for an order without items and for a warranty order.
void imprimirOrcamentoComValor(qlonglong numped);

} // namespace documents
