/*
 * Builds the read-only grids of the history windows over a SearchList's model and ties them to the
 * list's refreshes. historyGrid sets the model, installs a delegate that can recolour whole rows
 * from their records, and moves to the first row after each listing. textGrid narrows such a grid
 * to one wrapped column. followCurrentRow lets the details shown under a grid track its current
 * row.
 */
#include "lookups/HistoryGrids.h"

#include "ui/SearchList.h"
#include "ui/SearchWindow.h"
#include "ui/SelectedRowDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace lookups {

namespace {

// Keeps the base delegate's look but, when the colours function returns a pair for the row's
// record, uses it for the normal and the highlighted roles alike, so selecting a row does not hide
// its colour.
class RowColourDelegate : public ui::SelectedRowDelegate {
public:
    RowColourDelegate(const ui::SearchModel* model, RowColours colours, QObject* parent)
        : ui::SelectedRowDelegate(9, {}, parent), m_model(model), m_colours(std::move(colours)) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        ui::SelectedRowDelegate::initStyleOption(option, index);
        if (!m_colours)
            return;
        // The function runs for every cell on every paint, each time reading the row's record from
        // the model.
        const auto colours = m_colours(m_model->record(index.row()));
        // A nullopt leaves the row in the base delegate's look.
        if (!colours)
            return;
        option->backgroundBrush = colours->first;
        option->palette.setColor(QPalette::Text, colours->second);
        option->palette.setColor(QPalette::Highlight, colours->first);
        option->palette.setColor(QPalette::HighlightedText, colours->second);
    }

private:
    const ui::SearchModel* m_model;
    RowColours m_colours;
};

} // namespace

QTableView* historyGrid(ui::SearchList& list, const QString& name, QWidget* parent, RowColours colours) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(name);
    ui::setUpSearchGrid(grid);
    grid->setModel(list.model());
    // The grid parents the delegate, so the delegate is deleted with the grid.
    grid->setItemDelegate(new RowColourDelegate(list.model(), std::move(colours), grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    // Each new list starts on its first row.
    QObject::connect(&list, &ui::SearchList::listed, grid, [grid, &list] {
        if (list.model()->rowCount() > 0)
            grid->setCurrentIndex(list.model()->index(0, 0));
    });
    return grid;
}

void followCurrentRow(QTableView* grid, ui::SearchList& list, QObject* context,
                      const std::function<void()>& changed) {
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, context, changed);
    // An empty list may leave no current row to change, so currentRowChanged may not fire; this
    // call makes sure the details are cleared.
    QObject::connect(&list, &ui::SearchList::listed, context, [&list, changed] {
        if (list.rows().isEmpty())
            changed();
    });
}

QTableView* textGrid(ui::SearchList& list, const QString& field, const QString& name, QWidget* parent) {
    QTableView* grid = historyGrid(list, name, parent);
    const int shown = list.model()->columnOf(field);
    for (int column = 0; column < list.model()->columnCount(); ++column)
        grid->setColumnHidden(column, column != shown);
    grid->horizontalHeader()->hide();
    grid->setWordWrap(true);
    // Each row grows to fit its wrapped text, so a long text shows whole instead of being cut at
    // one line.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return grid;
}

} // namespace lookups
