/*
 * Adds search-list behavior to TfrmModelo windows. attach binds the field, grid and list, puts
 * each new list on its first row and lets a double-click choose. windowKey moves focus from the
 * field to the grid on Down, and eventFilter turns Enter into a choice according to m_choice. A
 * derived window overrides choose, and a true result closes the window.
 */
#include "ui/SearchWindow.h"

#include "ui/SearchList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace ui {

void setUpSearchGrid(QTableView* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    // Each row is one text line plus 6 pixels tall.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
}

void SearchWindow::attach(QLineEdit* field, QTableView* grid, SearchList& list) {
    m_field = field;
    m_grid = grid;
    grid->setModel(list.model());
    // Each new list starts on its first row, as a data set opens on it.
    connect(&list, &SearchList::listed, this, [this, &list] {
        // An empty list leaves no current row, so a later Enter passes -1 to choose.
        if (list.model()->rowCount() > 0)
            m_grid->setCurrentIndex(list.model()->index(0, 0));
    });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_choice != Choice::None && index.isValid() && choose(index.row()))
            closeWindow();
    });
}

// The base class chooses nothing and keeps the window open.
bool SearchWindow::choose(int) {
    return false;
}

void SearchWindow::chooseCurrent() {
    const QModelIndex current = m_grid->currentIndex();
    if (choose(current.isValid() ? current.row() : -1))
        closeWindow();
}

bool SearchWindow::windowKey(QKeyEvent* event) {
    // Down is taken only while the search field has focus, so in the grid it still moves between
    // rows.
    if (event->key() == Qt::Key_Down && m_field && QApplication::focusWidget() == m_field) {
        m_grid->setFocus();
        return true;
    }
    return false;
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // With Choice::None, and for anything but a key press this window receives first, the base
    // filter handles the event unchanged.
    if (m_choice == Choice::None || event->type() != QEvent::KeyPress || !isFirstKeyReceiver(watched, this))
        return TfrmModelo::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return TfrmModelo::eventFilter(watched, event);
    // Enter in the grid chooses; elsewhere it moves on, and chooses too where the window says so.
    if (watched == m_grid) {
        chooseCurrent();
        return true;
    }
    // The base filter runs first, so with Anywhere the row is chosen after focus has moved on, and
    // its handled result is what is returned.
    const bool handled = TfrmModelo::eventFilter(watched, event);
    if (m_choice == Choice::Anywhere)
        chooseCurrent();
    return handled;
}

} // namespace ui
