#pragma once

#include "db/Statement.h"

#include <QSqlRecord>

namespace checklists {

// The order's checklist row, created when the order has none yet (arrival date and hour now, the
// logged-in user), with its first markers set to "X"; returns its CodCheck. Two workstations
// opening the same order at once still make one row. Throws db::Error.
qlonglong openChecklist(qlonglong numped);
// The order's checklist (the oldest, where older data holds two), 0 when it has none. Throws db::Error.
qlonglong findChecklist(qlonglong numped);

// The order's customer, phone and vehicle for the checklist's header: cliente, tel1, cor, placa,
// kilometragem, modelo, marca, numped.
db::Statement headerStatement(qlonglong codCheck);
// The header's row, empty when the checklist is gone. Throws db::Error.
QSqlRecord readHeader(qlonglong codCheck);
// Every column of the checklist row, empty when it is gone. Throws db::Error.
QSqlRecord readChecklist(qlonglong codCheck);

} // namespace checklists
