#pragma once

#include <QString>
#include <QStringList>

namespace documents {

inline const QString kAssuntoCancelamento = QStringLiteral("Cancelamento de Pedido");

// The notice of a deleted order, read now from the order, its items and the branch's company:
// before the deletion, which takes them away.
QStringList avisoCancelamentoLinhas(qlonglong numped);
// Sends the notice to the company's own address, with no window; a company without an e-mail
// gets none. A failed send is shown and kept in cademail. Never throws: the deletion goes on.
void enviarAvisoCancelamento(const QStringList& linhas);

} // namespace documents
