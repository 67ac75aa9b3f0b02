/*
 * Base dialog for pick lists: lays out the exit button, the search field and the grid, and leaves
 * picking a row to the derived window. The derived window builds its SearchLogic and hands it to
 * setLogic, which puts the model in the grid, sends every edit of the text to search and moves to
 * the first row after each search. A double-click or Enter calls pick, and the dialog closes only
 * when pick returns true. Keys come in through eventFilter and windowKey, which override
 * TfrmModelo's.
 */
#include "lookups/LookupWindow.h"

#include "lookups/SearchLogic.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lookups {

LookupWindow::LookupWindow(const QString& caption, const QString& searchCaption, QWidget* parent)
    : ui::TfrmModelo(parent) {
    setWindowTitle(caption);

    m_exit = new QPushButton(QStringLiteral("Sair [ESC]"), topPanel());
    m_exit->setObjectName(QStringLiteral("btnSair"));
    // Never default and never focused, so Enter in the field or the grid is not taken as a click
    // on Sair.
    m_exit->setAutoDefault(false);
    m_exit->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout(topPanel());
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    setExitButton(m_exit);
    // Rejected tells the caller that nothing was picked.
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });

    auto* label = new QLabel(searchCaption, contentPanel());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_search = new QLineEdit(contentPanel());
    m_search->setObjectName(QStringLiteral("edtPesquisa"));
    // The label's shortcut, if its caption has one, focuses the field.
    label->setBuddy(m_search);

    m_grid = new QTableView(contentPanel());
    m_grid->setObjectName(QStringLiteral("grdLista"));
    // Falls back to the search caption when the window has no title.
    m_grid->setAccessibleName(windowTitle().isEmpty() ? searchCaption : windowTitle());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(760, 380);

    auto* layout = new QVBoxLayout(contentPanel());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(label);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);

    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // When pick returns false the window stays open.
        if (index.isValid() && pick(index.row()))
            closeWindow();
    });
}

void LookupWindow::setLogic(SearchLogic& logic) {
    m_logic = &logic;
    m_grid->setModel(logic.model());
    // Every change of the text searches at once; nothing here waits for typing to stop.
    connect(m_search, &QLineEdit::textChanged, &logic, &SearchLogic::search);
    // Each new list starts on its first row, as a data set opens on it.
    connect(&logic, &SearchLogic::searched, this, [this] {
        if (m_logic->model()->rowCount() > 0)
            m_grid->setCurrentIndex(m_logic->model()->index(0, 0));
    });
}

QLayout* LookupWindow::contentLayout() const {
    return contentPanel()->layout();
}

void LookupWindow::showEvent(QShowEvent* event) {
    ui::TfrmModelo::showEvent(event);
    // Focus goes to the field on every show, so typing starts a search at once.
    m_search->setFocus();
}

void LookupWindow::pickCurrent() {
    const QModelIndex current = m_grid->currentIndex();
    // With no current row nothing is picked.
    if (current.isValid() && pick(current.row()))
        closeWindow();
}

bool LookupWindow::windowKey(QKeyEvent* event) {
    // Only Down, and only from the search field; returning false leaves every other key to the
    // base.
    if (event->key() == Qt::Key_Down && QApplication::focusWidget() == m_search) {
        m_grid->setFocus();
        return true;
    }
    return false;
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than a key press, and key presses that ui::isFirstKeyReceiver rejects, go
    // straight to the base.
    if (event->type() != QEvent::KeyPress || !ui::isFirstKeyReceiver(watched, this))
        return ui::TfrmModelo::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return ui::TfrmModelo::eventFilter(watched, event);
    // Enter in the grid picks; elsewhere it moves on, and picks too where the window says so.
    if (watched == m_grid) {
        pickCurrent();
        return true;
    }
    // The base runs first, so Enter moves on before the pick, and its answer is kept so the event
    // is consumed or passed on as the base decided.
    const bool handled = ui::TfrmModelo::eventFilter(watched, event);
    if (m_enterPicksAnywhere)
        pickCurrent();
    return handled;
}

} // namespace lookups
