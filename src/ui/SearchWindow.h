#pragma once

#include "ui/TfrmModelo.h"

class QLineEdit;
class QTableView;

namespace ui {

class SearchList;

// The base of the windows over a search list: the field the user types into, the grid
// that shows the list with each new list on its first row, Down arrow from the field
// to the grid, and the choice of a row by double-click or Enter.
class SearchWindow : public TfrmModelo {
    Q_OBJECT
protected:
    // Where Enter chooses the grid's row: nowhere, in the grid, or in any control after
    // moving on. A double-click chooses unless the window chooses nowhere.
    enum class Choice { None, InGrid, Anywhere };

    using TfrmModelo::TfrmModelo;
    // The window's own field, grid and list, once they are built; the grid shows the list.
    void attach(QLineEdit* field, QTableView* grid, SearchList& list);
    void setChoice(Choice choice) { m_choice = choice; }

    // Chooses a row, -1 when the grid has none current; true closes the window.
    virtual bool choose(int row);

    bool windowKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCurrent();

    QLineEdit* m_field = nullptr;
    QTableView* m_grid = nullptr;
    Choice m_choice = Choice::InGrid;
};

// The look every search grid shares: whole rows, one at a time, read-only, no row
// numbers, one text line per row.
void setUpSearchGrid(QTableView* grid);

} // namespace ui
