#pragma once

#include <QColor>
#include <QSqlRecord>
#include <functional>
#include <optional>
#include <utility>

class QObject;
class QTableView;
class QWidget;

namespace ui {
class SearchList;
}

namespace lookups {

// The colours a history grid paints a whole row in, selected or not: background and text.
using RowColours = std::function<std::optional<std::pair<QColor, QColor>>(const QSqlRecord& row)>;

// A read-only grid over a list, named for tests and screen readers; the selected cell is
// bold at size 9 on white, unless colours paints its row.
QTableView* historyGrid(ui::SearchList& list, const QString& name, QWidget* parent, RowColours colours = {});

// Runs changed whenever the grid's current row moves and whenever the list comes back empty, so the
// details under a list always show its current row (or nothing).
void followCurrentRow(QTableView* grid, ui::SearchList& list, QObject* context,
                      const std::function<void()>& changed);

// A list of texts: one column of the list shown without headers, each row as tall as its text.
QTableView* textGrid(ui::SearchList& list, const QString& field, const QString& name, QWidget* parent);

} // namespace lookups
