/*
 * Builds the pick-list dialog on SearchWindow's panels: the exit button in the top panel, and a
 * bold caption, the search field and the grid in the content panel. A derived window then calls
 * setLogic with its SearchList, which attaches field and grid through SearchWindow::attach and
 * makes every text change run a search. Each time the window is shown, focus returns to the search
 * field.
 */
#include "ui/LookupWindow.h"

#include "ui/SearchList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

LookupWindow::LookupWindow(const QString& caption, const QString& searchCaption, QWidget* parent)
    : SearchWindow(parent) {
    setWindowTitle(caption);

    m_exit = new QPushButton(QStringLiteral("Sair [ESC]"), topPanel());
    m_exit->setObjectName(QStringLiteral("btnSair"));
    m_exit->setAutoDefault(false);
    // Without auto-default, Enter does not press it as the dialog's default button, and NoFocus
    // keeps it out of the Tab order.
    m_exit->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout(topPanel());
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    setExitButton(m_exit);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });

    auto* label = new QLabel(searchCaption, contentPanel());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_search = new QLineEdit(contentPanel());
    m_search->setObjectName(QStringLiteral("edtPesquisa"));
    label->setBuddy(m_search);

    m_grid = new QTableView(contentPanel());
    m_grid->setObjectName(QStringLiteral("grdLista"));
    // With an empty caption the grid's accessible name falls back to the search caption.
    m_grid->setAccessibleName(windowTitle().isEmpty() ? searchCaption : windowTitle());
    setUpSearchGrid(m_grid);
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(760, 380);

    auto* layout = new QVBoxLayout(contentPanel());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(label);
    layout->addWidget(m_search);
    // Stretch 1 gives the grid all the spare height.
    layout->addWidget(m_grid, 1);
}

void LookupWindow::setLogic(SearchList& logic) {
    attach(m_search, m_grid, logic);
    // searchOnPeriod disconnects exactly this connection to replace it with its own.
    connect(m_search, &QLineEdit::textChanged, &logic, &SearchList::search);
}

QLayout* LookupWindow::contentLayout() const {
    return contentPanel()->layout();
}

void LookupWindow::showEvent(QShowEvent* event) {
    SearchWindow::showEvent(event);
    m_search->setFocus();
}

} // namespace ui
