#pragma once

#include "ui/ListItem.h"

#include <QList>

namespace registries {

// The drop-down lists of the small registries, each headed by its "none" entry of code 0.
QList<ui::ListItem> boxes();
QList<ui::ListItem> especialidades();

} // namespace registries
