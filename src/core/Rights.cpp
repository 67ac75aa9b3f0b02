/*
 * Looks the column up by name in the session's login record and compares its text with "S", so a
 * null or lowercase value counts as closed.
 */
#include "core/Rights.h"

#include "core/Session.h"

#include <QVariant>

namespace core {

std::optional<bool> gate(const QString& column) {
    const QSqlRecord& row = session().QueryLogin;
    const int index = row.indexOf(column);
    if (index < 0)
        return std::nullopt;
    return row.value(index).toString() == QLatin1String("S");
}

} // namespace core
