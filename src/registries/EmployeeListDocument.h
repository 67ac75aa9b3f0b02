#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>

namespace registries {

// "RELAÇÃO DE FUNCIONÁRIOS": a block of four lines per employee, in the rows' order, shown in the
// preview. tipo is the choice as the header names it ("Somente Ativos").
void imprimirFuncionarios(const QList<QSqlRecord>& funcionarios, const QString& tipo);

} // namespace registries
