#pragma once

#include <QString>
#include <optional>

namespace core {

// A gate is open only when the named profile column of the user's row is exactly 'S'.
// No value when the row has no such column.
std::optional<bool> gate(const QString& column);

} // namespace core
