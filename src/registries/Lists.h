#pragma once

#include "ui/ListItem.h"

#include <QList>

namespace registries {

// The drop-down lists of the small registries, each headed by its "none" entry of code 0.
QList<ui::ListItem> boxes();
QList<ui::ListItem> especialidades();
QList<ui::ListItem> equipes();
// The active price tables the sales-force tablets may use.
QList<ui::ListItem> tabelasPrecoTablet();
// The employees who supervise others, each by his nickname or, without one, his name; no "none" entry.
QList<ui::ListItem> supervisores();

} // namespace registries
