/*
 * Builds the window shared by small registries: buttons kept by caption, a details grid of
 * captioned fields tied to the logic through a FormBinding, and a list grid either on its own page
 * or below the fields. Clicks run the logic's action and then refresh the binding; saving and
 * deleting read the list again. The list comes either from the logic's statement, read at once, or
 * from a background SearchList whose pages fill the grid as they arrive. The logic's changed
 * signal drives applyState, which enables buttons and fields for the current state.
 */
#include "registries/RegistryWindow.h"

#include "ui/Guarded.h"
#include "ui/SearchList.h"
#include "ui/SearchWindow.h"
#include "ui/SelectedRowDelegate.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace registries {

using ui::guarded;

RegistryWindow::RegistryWindow(const QString& caption, RegistryLogic* logic, Layout layout, Deletion deletion,
                               QList<Column> columns, QWidget* parent)
    : TfrmModelo(parent), m_logic(logic), m_layout(layout), m_deletion(deletion),
      m_columns(std::move(columns)) {
    // The window becomes the logic's parent, so the logic is destroyed with it.
    logic->setParent(this);
    setWindowTitle(caption);
    QStringList buttons{QStringLiteral("Novo"), QStringLiteral("Editar"), QStringLiteral("Salvar"),
                        QStringLiteral("Cancelar")};
    // Without deletion there is no "Excluir" button; lookups of it then return null, which later
    // code checks.
    if (deletion != Deletion::None)
        buttons << QStringLiteral("Excluir");
    buttons << QStringLiteral("Sair [ESC]");
    for (const QString& text : buttons)
        m_controls.insert(text, addButton(text));

    m_binding = new ui::FormBinding(
        {[this] { return m_logic->hasRow(); },
         [this](const QString& column) { return m_logic->value(column); },
         [this](const QString& column, const QVariant& value) { m_logic->setValue(column, value); },
         [this](const QString& column) { return m_logic->maxLength(column); }},
        this);

    m_details = new QWidget(this);
    m_fields = new QGridLayout(m_details);
    m_grid = new QTableWidget(0, int(m_columns.size()), this);
    QStringList headers;
    for (const Column& c : m_columns)
        headers << c.header;
    m_grid->setHorizontalHeaderLabels(headers);
    ui::setUpSearchGrid(m_grid);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Columns fit the rows a screen shows: measuring every row of a long list on each page that
    // comes in held the interface thread (170 ms for the customers' 300 rows on a busy machine).
    m_grid->horizontalHeader()->setResizeContentsPrecision(60);
    m_grid->setMinimumSize(660, 260);
    m_grid->setItemDelegate(new ui::SelectedRowDelegate(9, {}, m_grid));

    auto* content = new QVBoxLayout(contentPanel());
    // In the pages layout the list page is shown first and a row opens on double click or Enter.
    if (layout == Layout::Pages) {
        m_pages = new QTabWidget(this);
        m_pages->addTab(m_details, QStringLiteral("DETALHES"));
        m_listPage = new QWidget(m_pages);
        m_listLayout = new QVBoxLayout(m_listPage);
        m_listLayout->addWidget(m_grid);
        m_pages->addTab(m_listPage, QStringLiteral("LISTAGEM"));
        m_pages->setCurrentWidget(m_listPage);
        content->addWidget(m_pages);
        connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openCurrent(); });
    } else {
        content->addWidget(m_details);
        // The main layout doubles as the list layout, so addAboveList places options between the
        // fields and the grid.
        m_listLayout = content;
        content->addWidget(m_grid, 1);
        // m_filling skips the selection changes fillList makes itself; fillList opens the chosen
        // row once at its end instead.
        connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
            if (!m_filling)
                openCurrent();
        });
    }

    // Each action is wrapped in guarded, and the binding is refreshed after it returns.
    auto act = [this](std::function<void()> action) {
        return [this, action] {
            guarded(action);
            m_binding->refresh();
        };
    };
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, this, act([this] { m_logic->novo(); }));
    connect(button(QStringLiteral("Editar")), &QPushButton::clicked, this,
            act([this] { m_logic->editar(); }));
    connect(button(QStringLiteral("Salvar")), &QPushButton::clicked, this, act([this] {
                m_logic->salvar();
                // The list is read again after saving, so an inserted or renamed row appears in
                // its place.
                reloadList();
            }));
    connect(button(QStringLiteral("Cancelar")), &QPushButton::clicked, this,
            act([this] { m_logic->cancelar(); }));
    if (QPushButton* excluir = button(QStringLiteral("Excluir"))) {
        connect(excluir, &QPushButton::clicked, this, act([this] {
                    const bool asked = m_deletion == Deletion::Asking;
                    // The list is read again whatever the answer: another workstation may have changed it.
                    const auto reload = qScopeGuard([this] { reloadList(); });
                    m_logic->excluir(asked);
                    // A deletion that left no row sends the pages layout back to the list.
                    if (!m_logic->hasRow())
                        showList();
                }));
    }
    connect(button(QStringLiteral("Sair [ESC]")), &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_logic, &RegistryLogic::changed, this, [this] { applyState(); });
}

// Null for a caption that names a field or no control at all.
QPushButton* RegistryWindow::button(const QString& caption) const {
    return qobject_cast<QPushButton*>(m_controls.value(caption));
}

void RegistryWindow::addField(int row, int column, const QString& caption, QWidget* field, int span) {
    // Without a caption the field names itself (a check box, a button).
    if (!caption.isEmpty()) {
        auto* label = ui::captionLabel(caption, m_details);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        // Each logical row takes two grid rows: row 1 puts its caption in grid row 2 and its field
        // in grid row 3.
        m_fields->addWidget(label, row * 2, column, 1, span);
    }
    m_fields->addWidget(field, row * 2 + 1, column, 1, span);
    // A later control with the same key replaces the earlier one in the hash.
    m_controls.insert(caption.isEmpty() ? field->accessibleName() : caption, field);
}

void RegistryWindow::addAboveList(QWidget* widget) {
    // Each widget goes directly above the grid, so widgets added later sit below those added
    // earlier.
    m_listLayout->insertWidget(m_listLayout->indexOf(m_grid), widget);
}

void RegistryWindow::setPageTitles(const QString& details, const QString& list) {
    // Only for the pages layout; with the list below, m_pages is null.
    m_pages->setTabText(m_pages->indexOf(m_details), details);
    m_pages->setTabText(m_pages->indexOf(m_listPage), list);
}

QWidget* RegistryWindow::addPage(const QString& caption) {
    auto* page = new QWidget(m_pages);
    // Inserted before the list page, so extra pages stay between "DETALHES" and "LISTAGEM".
    m_pages->insertTab(m_pages->indexOf(m_listPage), page, caption);
    return page;
}

void RegistryWindow::showDetails() {
    if (m_pages)
        m_pages->setCurrentWidget(m_details);
}

void RegistryWindow::showList() {
    if (m_pages)
        m_pages->setCurrentWidget(m_listPage);
}

bool RegistryWindow::isListShown() const {
    return m_pages && m_pages->currentWidget() == m_listPage;
}

void RegistryWindow::reloadList() {
    // With a search list the grid is filled when it emits listed; otherwise the logic's statement
    // is read here.
    if (m_search)
        m_search->refresh();
    else
        guarded([this] { fillList(m_logic->list()); });
    applyState();
}

void RegistryWindow::setSearchList(ui::SearchList* list) {
    m_search = list;
    m_columns.clear();
    QStringList headers;
    // The search list's columns replace those passed to the constructor; fillList takes the first
    // as the key.
    for (const ui::SearchColumn& column : list->model()->columns()) {
        m_columns.append({column.title, column.field});
        headers << column.title;
    }
    m_grid->setColumnCount(int(m_columns.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    connect(list, &ui::SearchList::listed, this, [this] { fillList(m_search->rows()); });
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { fillList(m_search->rows()); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Scrolling to the end asks for the next page only when more rows exist and no read is
        // running.
        if (value == m_grid->verticalScrollBar()->maximum() && m_search->hasMore() && !m_search->isBusy())
            m_search->fetchMore();
    });
}

void RegistryWindow::fillList(const QList<QSqlRecord>& rows) {
    // The key shown before the refill, used to select the same row again.
    const QVariant current = m_logic->key();
    m_filling = true;
    m_rows = rows;
    m_grid->setRowCount(int(m_rows.size()));
    // Row 0 is selected unless the current key is found: with key 15 listed at row 7, row 7 is
    // selected.
    int currentRow = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QSqlRecord& row = m_rows.at(r);
        const RowColours colours = m_colours ? m_colours(row) : RowColours{};
        for (int c = 0; c < m_columns.size(); ++c) {
            auto* item = new QTableWidgetItem(ui::displayText(row.value(m_columns.at(c).field)));
            // Transparent means the row keeps the grid's own colour.
            if (colours.background != Qt::transparent)
                item->setBackground(colours.background);
            if (colours.text != Qt::transparent)
                item->setForeground(colours.text);
            m_grid->setItem(r, c, item);
        }
        if (current.isValid() && row.value(0) == current)
            currentRow = r;
    }
    m_grid->resizeColumnsToContents();
    if (currentRow >= 0)
        m_grid->selectRow(currentRow);
    m_filling = false;
    // With the list below and nothing being edited, the selected row is opened, since
    // currentCellChanged was skipped while filling.
    if (m_layout == Layout::ListBelow && m_logic->state() == RegistryLogic::State::Browsing) {
        if (currentRow >= 0)
            openCurrent();
    }
}

void RegistryWindow::openCurrent() {
    const int row = m_grid->currentRow();
    // Nothing opens while inserting or editing, so pending changes are not replaced.
    if (row < 0 || row >= m_rows.size() || m_logic->state() != RegistryLogic::State::Browsing)
        return;
    bool found = false;
    guarded([this, row, &found] { found = m_logic->open(m_rows.at(row).value(0)); });
    // Refreshed even when the row was not found, so the fields show nothing.
    m_binding->refresh();
    // A row deleted at another workstation leaves the list, which is read again.
    if (!found) {
        reloadList();
        return;
    }
    showDetails();
}

void RegistryWindow::applyState() {
    using Button = RegistryLogic::Button;
    const std::pair<const char*, Button> buttons[] = {
        {"Novo", Button::Novo},         {"Editar", Button::Editar},   {"Salvar", Button::Salvar},
        {"Cancelar", Button::Cancelar}, {"Excluir", Button::Excluir}, {"Sair [ESC]", Button::Sair}};
    for (const auto& [caption, which] : buttons) {
        if (QPushButton* b = button(QString::fromUtf8(caption)))
            b->setEnabled(m_logic->isEnabled(which));
    }
    const bool browsing = m_logic->state() == RegistryLogic::State::Browsing;
    // Fields accept input only while inserting or editing.
    m_details->setEnabled(!browsing);
    if (!browsing)
        showDetails();
    if (m_layout == Layout::ListBelow)
        m_grid->setEnabled(browsing);
    m_binding->refresh();
}

bool RegistryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && m_pages && event->type() == QEvent::KeyPress &&
        ui::isFirstKeyReceiver(watched, this)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the grid in the pages layout opens the current row and is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
    }
    return TfrmModelo::eventFilter(watched, event);
}

} // namespace registries
