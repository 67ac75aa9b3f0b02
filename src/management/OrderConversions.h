#pragma once

#include <QtGlobal>

namespace management {

// The order's commercial kind as the list's menu changes it.
enum class Conversion {
    ParaOrcamento,   // "OS ou Bonificação para Orçamento"
    ParaOS,          // "Orçamento ou Bonificação para OS"
    ParaBonificacao, // "OS ou Orçamento para Bonificação"
};

// Asks, then changes the order's type with an update conditional on the type it was asked about,
// and moves stock only when that update changed the row: a budget took nothing from stock, any
// other kind took its merchandise when the lines were entered. Returns true when the order changed
// (the list must be searched again); the success box and the log line come only then.
// Throws db::Error, also when the order is gone.
bool converter(Conversion conversion, qlonglong numped);

} // namespace management
