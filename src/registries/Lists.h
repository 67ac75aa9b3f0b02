#pragma once

#include "ui/ListItem.h"

#include <QList>
#include <QString>

namespace registries {

// Each row of a statement of two columns: the code and the text shown.
QList<ui::ListItem> listItems(const QString& sql);

// The drop-down lists of the small registries, each headed by its "none" entry of code 0.
QList<ui::ListItem> boxes();
QList<ui::ListItem> especialidades();
QList<ui::ListItem> equipes();
// The active price tables the sales-force tablets may use.
QList<ui::ListItem> tabelasPrecoTablet();
// The employees who supervise others, each by his nickname or, without one, his name; no "none" entry.
QList<ui::ListItem> supervisores();

} // namespace registries
