/*
 * Builds the window where the counter finds service orders and opens them. The search field,
 * filter box and brand box set the terms of an OrderList, whose rows fill the grid and are painted
 * by order state through RowColours. A separate asynchronous query fills the brand/model summary.
 * The context menu and the vehicle history button come from process-wide hooks, which must be set
 * before a window is built because the constructor reads them then. Each time the list is refilled
 * or the current row moves, showCurrent copies that row into the bottom panel and emits
 * currentRowChanged. Choosing a row opens it in the order editor and refreshes the list
 * afterwards.
 */
#include "management/TfrmProcuraDeOS.h"

#include "db/AsyncQuery.h"
#include "db/Database.h"
#include "orders/TfrmOsParticular.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/LetterCase.h"
#include "ui/RereadingCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

namespace management {

namespace {

// Function-local statics shared by every window. The constructor calls the filler once, so a
// filler set later reaches only windows built after that.
TfrmProcuraDeOS::MenuFiller& menuFiller() {
    static TfrmProcuraDeOS::MenuFiller filler;
    return filler;
}

// The button's enabled state is fixed from this when the window is built, but a click calls
// whatever opener is stored at that moment.
std::function<void(QWidget*)>& historyOpener() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

// Paints each row in the colours of its order's state, the selected row bold; a row no rule
// colours keeps the grid's own colours, and its plate cell is light green.
class RowColours : public QStyledItemDelegate {
public:
    RowColours(OrderList& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

protected:
    // The order's record is fetched from the list's model for every cell painted, so a refreshed
    // row is repainted in its new state.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected)
            option->font.setBold(true);
        if (const std::optional<OrderList::Colours> colours =
                OrderList::colours(m_list.model()->record(index.row()))) {
            // Without clearing the flag, the style would paint its selection highlight over the
            // order's colours. The bold font set above is then the only mark of the selected row.
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = colours->background;
            option->palette.setColor(QPalette::Text, colours->text);
        } else if (m_list.model()->column(index.column()).field == u"placa" &&
                   !(option->state & QStyle::State_Selected)) {
            // Only uncoloured rows that are not selected get the light green plate. A selected
            // uncoloured row keeps the normal highlight in every cell.
            option->backgroundBrush = QColor(232, 255, 232);
        }
    }

private:
    OrderList& m_list;
};

// A bold, centred swatch whose colours go into a style sheet as their #rrggbb names.
QLabel* legendBox(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(3);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; }")
                             .arg(background.name(), foreground.name()));
    return label;
}

} // namespace

// Replaces the filler for windows built from now on. Existing windows keep the menu they were
// filled with.
void TfrmProcuraDeOS::setMenuFiller(MenuFiller filler) {
    menuFiller() = std::move(filler);
}

void TfrmProcuraDeOS::setHistoryOpener(std::function<void(QWidget*)> opener) {
    historyOpener() = std::move(opener);
}

// The list and the summary query are created in the initializer list, before any widget, because
// the callbacks wired below call both.
TfrmProcuraDeOS::TfrmProcuraDeOS(QWidget* parent)
    : ui::SearchWindow(parent), m_list(new OrderList(this)), m_summaryQuery(new db::AsyncQuery(this)) {
    setObjectName(QStringLiteral("frmProcuraDeOS"));
    setWindowTitle(QStringLiteral("Edição de \"OS\""));

    auto* historico = addButton(QStringLiteral("Histórico de Veículos"));
    historico->setObjectName(QStringLiteral("btnHistorico"));
    // Enabled only when an opener was set before this window was built.
    historico->setEnabled(bool(historyOpener()));
    connect(historico, &QPushButton::clicked, this, [this] { historyOpener()(this); });
    // Where the registration puts the button of the receipt printer's settings.
    m_thermalPlace = new QWidget(topPanel());
    m_thermalPlace->setObjectName(QStringLiteral("AdvGlowButton133"));
    // The cast relies on the top panel's layout being a box layout. Inserting at count() - 1 puts
    // each widget just before the layout's last item, so the placeholder ends up before the legend
    // and both before that item.
    auto* top = static_cast<QBoxLayout*>(topPanel()->layout());
    top->insertWidget(top->count() - 1, m_thermalPlace);
    top->insertWidget(top->count() - 1, buildLegend());
    auto* sair = addButton(QStringLiteral("Sair [ESC]"));
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* content = new QGridLayout(contentPanel());
    content->setContentsMargins(4, 4, 4, 4);
    content->addWidget(buildSearchRow(), 0, 0, 1, 2);
    m_grid = new QTableView(contentPanel());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    ui::setUpSearchGrid(m_grid);
    attach(m_search, m_grid, *m_list);
    m_grid->setItemDelegate(new RowColours(*m_list, m_grid));
    // Widths for the first 13 columns in model order; any later column keeps the default width.
    const int widths[] = {140, 70, 100, 78, 67, 75, 111, 132, 55, 286, 336, 341, 200};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_grid->setColumnWidth(column, widths[column]);
    content->addWidget(m_grid, 1, 0);
    content->addWidget(buildRightPanel(), 1, 1);
    content->addWidget(buildBottomPanel(), 2, 0, 1, 2);
    content->setColumnStretch(0, 1);
    content->setRowStretch(1, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // An empty menu, as when no filler was set, is never shown.
        if (!m_menu->isEmpty())
            m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    if (menuFiller()) {
        menuFiller()(*this, *m_menu);
        // Shortcuts of the menu answer in the list only, where they mean the current order.
        for (QAction* action : m_menu->actions()) {
            // Because the shortcut context is the widget and the action is added to the grid, a
            // menu shortcut fires only while the grid has focus. The same key elsewhere reaches
            // windowKey instead.
            action->setShortcutContext(Qt::WidgetShortcut);
            m_grid->addAction(action);
        }
    }

    connect(m_list, &OrderList::listed, this, [this] {
        // After every listing the count is rewritten and the panel refilled, since the current row
        // may have moved or gone with the new rows.
        m_count->setText(OrderList::countText(m_list->model()->rowCount()));
        showCurrent();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    connect(m_summaryQuery, &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
        // Setting the row count first resizes the table, dropping old rows when fewer come back.
        // The statement's first three values fill MARCA, MODELO and QTDE by position.
        m_summary->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < 3; ++column)
                m_summary->setItem(row, column, new QTableWidgetItem(rows[row].value(column).toString()));
    });
    // On failure the message is shown and the previous summary stays in the table.
    connect(m_summaryQuery, &db::AsyncQuery::failed, this,
            [](const QString& message) { ui::showError(message); });

    // The result of ui::guarded is not checked here, so the window goes on to its first refresh
    // either way.
    ui::guarded([this] {
        OrderList::normalizeBudgets();
        m_brands->reload();
    });
    setChoice(Choice::InGrid);
    // For example, a 1920×1080 screen gives 1900×972. Without a primary screen the window keeps
    // its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(int(screen->geometry().width() * 0.99), int(screen->geometry().height() * 0.9));
    refresh();
}

// Both workers are children of this window. Deleting them here also removes them from its
// children, so the base destructor does not delete them again.
TfrmProcuraDeOS::~TfrmProcuraDeOS() {
    // The workers go before the widgets their answers would fill.
    delete m_summaryQuery;
    delete m_list;
}

QWidget* TfrmProcuraDeOS::buildLegend() {
    auto* legend = new QWidget(topPanel());
    auto* layout = new QGridLayout(legend);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(2);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const struct {
        const char* text;
        QColor background;
        QColor foreground;
    } boxes[] = {{"BONIFICAÇÃO", black, white},
                 {"EM GARANTIA", QColor(255, 255, 0), black},
                 {"FATURADOS", QColor(0, 128, 0), white},
                 {"ORÇAMENTO", QColor(128, 0, 0), white},
                 {"AGUARDANDO APROVAÇÃO", QColor(0, 0, 255), white},
                 {"AGUARDANDO PEÇAS", QColor(128, 128, 128), white},
                 {"AGUARDANDO RETIRADA", QColor(255, 125, 125), black},
                 {"APROVADO", QColor(192, 220, 192), black},
                 {"ENTREGUE", QColor(0, 215, 215), black},
                 {"EM INSPEÇÃO", QColor(128, 0, 128), white}};
    // Ten boxes in two rows of five: i / 5 is the row and i % 5 the column. For example, box 7
    // (APROVADO) lands at row 1, column 2.
    for (int i = 0; i < int(std::size(boxes)); ++i)
        layout->addWidget(
            legendBox(QString::fromUtf8(boxes[i].text), boxes[i].background, boxes[i].foreground, legend),
            i / 5, i % 5);
    return legend;
}

QWidget* TfrmProcuraDeOS::buildSearchRow() {
    auto* row = new QWidget(contentPanel());
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        ui::captionLabel(QStringLiteral("DIGITE A PLACA, CLIENTE, MARCA, MODELO, CHASSI:"), row), 0, 0);
    layout->addWidget(ui::captionLabel(QStringLiteral("FILTRO"), row), 0, 2);
    layout->addWidget(ui::captionLabel(QStringLiteral("SELECIONE A MARCA"), row), 0, 3);

    m_search = new QLineEdit(row);
    m_search->setObjectName(QStringLiteral("Edit1"));
    // Each converted text goes to the list's search, which keeps the filter and brand already set.
    ui::convertAsTyped(m_search, ui::LetterCase::Upper,
                       [this](const QString& text) { m_list->search(text); });
    layout->addWidget(m_search, 1, 0);
    auto* pesquisar =
        new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), row);
    pesquisar->setObjectName(QStringLiteral("AdvGlowButton1"));
    connect(pesquisar, &QPushButton::clicked, this, [this] { refresh(); });
    layout->addWidget(pesquisar, 1, 1);

    m_filter = new QComboBox(row);
    m_filter->setObjectName(QStringLiteral("ComboBox1"));
    m_filter->addItems(OrderList::filterNames());
    // The index is cast straight to OrderList::Filter, so filterNames must list the names in the
    // enum's order.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_list->setFilter(OrderList::Filter(index));
        refresh();
    });
    layout->addWidget(m_filter, 1, 2);

    m_brands = new ui::RereadingCombo([] { return OrderList::brands(); }, row);
    m_brands->setObjectName(QStringLiteral("lkcMarcas"));
    m_brands->setMinimumWidth(180);
    // activated fires only on a user's choice, so reloading the combo does not trigger a search.
    // The brand's id is read from the item's data.
    connect(m_brands, &QComboBox::activated, this, [this] {
        m_list->setBrand(m_brands->currentData().toLongLong());
        refresh();
    });
    layout->addWidget(m_brands, 1, 3);

    // Shows the count for zero rows until the first listing arrives.
    m_count = new QLabel(OrderList::countText(0), row);
    m_count->setObjectName(QStringLiteral("Label4"));
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    layout->addWidget(m_count, 1, 4);
    layout->setColumnStretch(0, 1);
    return row;
}

QWidget* TfrmProcuraDeOS::buildRightPanel() {
    auto* panel = new QWidget(contentPanel());
    panel->setObjectName(QStringLiteral("Panel9"));
    panel->setFixedWidth(330);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::captionLabel(QStringLiteral("OBSERVAÇÃO INTERNA"), panel));
    m_obsInterna = new QPlainTextEdit(panel);
    m_obsInterna->setReadOnly(true);
    // Without focus, the remarks and the summary never take keys meant for the search field or the
    // grid.
    m_obsInterna->setFocusPolicy(Qt::NoFocus);
    m_obsInterna->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    m_obsInterna->setMaximumHeight(140);
    layout->addWidget(m_obsInterna);
    layout->addWidget(ui::captionLabel(QStringLiteral("RESUMO"), panel));
    m_summary = new QTableWidget(0, 3, panel);
    m_summary->setObjectName(QStringLiteral("DBGrid2"));
    m_summary->setHorizontalHeaderLabels(
        {QStringLiteral("MARCA"), QStringLiteral("MODELO"), QStringLiteral("QTDE")});
    ui::setUpSearchGrid(m_summary);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setColumnWidth(0, 110);
    m_summary->setColumnWidth(1, 140);
    m_summary->setColumnWidth(2, 50);
    layout->addWidget(m_summary, 1);
    return panel;
}

QWidget* TfrmProcuraDeOS::buildBottomPanel() {
    auto* panel = new QFrame(contentPanel());
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(panel);
    // Caption i goes to row i / 2, column (i % 2) * 2, with its value beside it. For example,
    // CHASSI: (i = 3) sits at row 1, with the caption in column 2 and the value in column 3. The
    // caption, colon included, is also the key in m_panel that showCurrent and panelValue look up.
    const char* captions[] = {"MODELO:", "MARCA:", "PLACA:", "CHASSI:", "CLIENTE:", "STATUS:"};
    for (int i = 0; i < 6; ++i) {
        const QString caption = QString::fromUtf8(captions[i]);
        layout->addWidget(ui::captionLabel(caption, panel), i / 2, (i % 2) * 2);
        auto* value = new QLabel(panel);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(value, i / 2, (i % 2) * 2 + 1);
        m_panel.insert(caption, value);
    }
    // The two value columns take the spare width.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return panel;
}

QComboBox* TfrmProcuraDeOS::brandBox() const {
    return m_brands;
}

QLabel* TfrmProcuraDeOS::panelValue(const QString& caption) const {
    // An unknown caption gives a null pointer.
    return m_panel.value(caption);
}

std::optional<QSqlRecord> TfrmProcuraDeOS::currentRow() const {
    const QModelIndex current = m_grid->currentIndex();
    // The bound check covers a current index left over after the model shrank.
    if (!current.isValid() || current.row() >= m_list->model()->rowCount())
        return std::nullopt;
    return m_list->model()->record(current.row());
}

// With no current row every field is emptied. A field name the record lacks also gives an empty
// text.
void TfrmProcuraDeOS::showCurrent() {
    const std::optional<QSqlRecord> row = currentRow();
    const auto field = [&row](const char* name) {
        return row ? row->value(QString::fromLatin1(name)).toString() : QString();
    };
    m_panel[QStringLiteral("MODELO:")]->setText(field("modelo"));
    m_panel[QStringLiteral("MARCA:")]->setText(field("marca"));
    m_panel[QStringLiteral("PLACA:")]->setText(field("placa"));
    m_panel[QStringLiteral("CHASSI:")]->setText(field("numchassi"));
    m_panel[QStringLiteral("CLIENTE:")]->setText(field("cliente"));
    m_panel[QStringLiteral("STATUS:")]->setText(field("status_1"));
    m_obsInterna->setPlainText(field("obsinterna"));
    Q_EMIT currentRowChanged();
}

void TfrmProcuraDeOS::readSummary() {
    // Returns at once; the rows arrive through the query's finished or failed signal.
    m_summaryQuery->run(OrderList::summaryStatement());
}

void TfrmProcuraDeOS::refresh() {
    m_list->search(m_search->text());
    readSummary();
}

// Returns false on every path. A failed or refused mayOpen check leaves the window as it was,
// without opening the editor.
bool TfrmProcuraDeOS::choose(int row) {
    if (row < 0)
        return false;
    const qlonglong numped = m_list->model()->record(row).value(QStringLiteral("numped")).toLongLong();
    bool allowed = false;
    if (!ui::guarded([&] { allowed = OrderList::mayOpen(numped); }) || !allowed)
        return false;
    {
        // The block destroys the modal editor before the list is read again.
        orders::TfrmOsParticular editor(numped, this);
        editor.logic().liberaDesconto();
        editor.exec();
    }
    // The editor may have changed the order, or others may have: the list is read again.
    refresh();
    return false;
}

bool TfrmProcuraDeOS::windowKey(QKeyEvent* event) {
    // Inside the list F5 belongs to the menu.
    if (event->key() == Qt::Key_F5 && QApplication::focusWidget() != m_grid) {
        refresh();
        // Returning true marks the key as handled, so the base class never sees it.
        return true;
    }
    // Every other key, and F5 inside the grid, goes to the base handler.
    return ui::SearchWindow::windowKey(event);
}

} // namespace management
