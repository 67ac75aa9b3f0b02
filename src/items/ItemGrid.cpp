/*
 * Builds the lines grid from one column table, which fixes each header, the record field read and
 * whether the cell is a figure. The constructor also builds a totals panel whose layout follows
 * the chosen style. setLines replaces the stored records, rebuilds every cell and writes the five
 * totals passed in. currentLine and cellStyle read back the stored records and the installed
 * delegate. Total labels are kept in hashes keyed by ItemTotal and can also be found by the
 * caption the user reads.
 */
#include "items/ItemGrid.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "ui/SelectedRowDelegate.h"
#include "ui/TextHelpers.h"
#include "ui/TfrmModelo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace items {

namespace col = db::col;

namespace {

// field is a reference to the column name the cell reads from each line record.
struct ColumnInfo {
    ItemColumn column;
    const char* header;
    const QString& field;
    bool figure;
};

// The discount percentage is worked out by the lines statement, under this name.
const QString perdesc = QStringLiteral("perdesc");

// Entries must stay in ItemColumn order: columnInfo indexes this table by the enum's value, and
// setLines uses the enum as the grid column.
const ColumnInfo columns[] = {
    {ItemColumn::Codigo, "CÓDIGO", col::pedidoitens::codprod, false},
    {ItemColumn::Referencia, "REFERENCIA", col::cadprod::Referencia, false},
    {ItemColumn::Descricao, "DESCRIÇÃO", col::cadprod::descricao, false},
    {ItemColumn::Qtde, "QTDE", col::pedidoitens::qt, true},
    {ItemColumn::PTabela, "P.TABELA", col::pedidoitens::ptabela, true},
    {ItemColumn::PercDesc, "% DESC.", perdesc, true},
    {ItemColumn::PrVenda, "PR.VENDA", col::pedidoitens::punit, true},
    {ItemColumn::VlTotal, "VL.TOTAL", col::pedidoitens::vlliq, true},
};

const ColumnInfo& columnInfo(ItemColumn column) {
    Q_ASSERT(columns[int(column)].column == column);
    return columns[int(column)];
}

// This order sets the order of the figures in the panel, and the caption texts also serve as keys
// for total(const QString&).
const std::pair<ItemTotal, const char*> totalCaptions[] = {
    {ItemTotal::Bruto, "TOTAL BRUTO:"},          {ItemTotal::Desconto, "DESCONTO:"},
    {ItemTotal::Liquido, "TOTAL LÍQUIDO:"},      {ItemTotal::Produtos, "TOTAL EM PRODUTOS:"},
    {ItemTotal::Servicos, "TOTAL EM SERVIÇOS:"},
};

} // namespace

ItemGrid::ItemGrid(TotalsStyle style, QWidget* parent)
    : QTableWidget(0, int(std::size(columns)), parent), m_style(style) {
    QStringList headers;
    for (const ColumnInfo& c : columns)
        headers << QString::fromUtf8(c.header);
    setHorizontalHeaderLabels(headers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected line keeps the yellow of a service, so the mark of a service is never lost.
    setItemDelegate(new ui::SelectedRowDelegate(
        9,
        [](const QModelIndex& index) {
            // The background is chosen from the cell's own brush: a yellow cell stays yellow, and
            // any other draws white.
            return index.data(Qt::BackgroundRole).value<QBrush>().color() == QColor(Qt::yellow)
                       ? QColor(Qt::yellow)
                       : QColor(Qt::white);
        },
        this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(int(ItemColumn::Descricao), QHeaderView::Stretch);
    horizontalHeader()->setStretchLastSection(false);

    setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(viewport()->mapToGlobal(at)); });

    // row is only created for Below; Beside lays the figures out in a form inside a group box. The
    // panel is parented to the grid's parent, not the grid, so the window can place it.
    QBoxLayout* row = nullptr;
    if (style == TotalsStyle::Beside) {
        m_panel = new QGroupBox(parent);
        m_form = new QFormLayout(m_panel);
    } else {
        m_panel = new QWidget(parent);
        row = new QHBoxLayout(m_panel);
        row->setContentsMargins(0, 0, 0, 0);
    }
    QFont bold = m_panel->font();
    bold.setBold(true);
    for (const auto& [which, text] : totalCaptions) {
        const QString caption = QString::fromUtf8(text);
        // Each figure reads "0,00" until setLines writes it.
        auto* value = new QLabel(QStringLiteral("0,00"), m_panel);
        QLabel* label = nullptr;
        if (style == TotalsStyle::Beside) {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFont(bold);
            value->setMinimumWidth(110);
            label = new QLabel(caption, m_panel);
            m_form->addRow(label, value);
        } else {
            label = ui::captionLabel(caption, m_panel);
            row->addWidget(label);
            row->addWidget(value);
            row->addSpacing(12);
        }
        label->setBuddy(value);
        m_totals.insert(which, value);
        m_captions.insert(which, label);
    }
    // The trailing stretch keeps the figures to the left; addTotalsField inserts in front of it.
    if (row)
        row->addStretch();
}

// Needs the exact caption text, colon included; an unknown caption gives nullptr.
QLabel* ItemGrid::total(const QString& caption) const {
    for (const auto& [which, text] : totalCaptions) {
        if (caption == QString::fromUtf8(text))
            return total(which);
    }
    return nullptr;
}

void ItemGrid::addTotalsField(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, m_panel);
    label->setBuddy(field);
    if (m_style == TotalsStyle::Beside) {
        m_form->addRow(label, field);
        return;
    }
    // Before the closing stretch.
    auto* row = static_cast<QBoxLayout*>(m_panel->layout());
    row->insertWidget(row->count() - 1, label);
    row->insertWidget(row->count() - 1, field);
}

bool ItemGrid::isFigure(ItemColumn column) {
    return columnInfo(column).figure;
}

QString ItemGrid::cellText(ItemColumn column, const QVariant& value) {
    // Null figures skip the number formatting and show value.toString().
    return isFigure(column) && !value.isNull() ? ui::FormataNumero(value.toDouble()) : value.toString();
}

// Totals are written as given by the caller, not summed from the lines.
void ItemGrid::setLines(QList<QSqlRecord> lines, const Totals& totals) {
    m_lines = std::move(lines);
    setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const QSqlRecord& line = m_lines.at(r);
        // A line is a service when its revenda equals the service code; every cell of that row
        // gets the yellow background.
        const bool servico = line.value(col::cadprod::revenda).toString() == codes::produto::Servico;
        for (const ColumnInfo& c : columns) {
            auto* item = new QTableWidgetItem(cellText(c.column, line.value(c.field)));
            if (c.figure)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Services stand out in yellow among the parts.
            if (servico)
                item->setBackground(QColor(Qt::yellow));
            setItem(r, int(c.column), item);
        }
    }
    total(ItemTotal::Bruto)->setText(ui::FormataNumero(totals.bruto));
    total(ItemTotal::Desconto)->setText(ui::FormataNumero(totals.desconto));
    total(ItemTotal::Liquido)->setText(ui::FormataNumero(totals.liquido));
    total(ItemTotal::Produtos)->setText(ui::FormataNumero(totals.produtos));
    total(ItemTotal::Servicos)->setText(ui::FormataNumero(totals.servicos));
}

// Builds the option the way the view would: base options first, then the selected state from the
// selection model, then the delegate's own font and colours.
QStyleOptionViewItem ItemGrid::cellStyle(int row, ItemColumn column) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model()->index(row, int(column));
    if (selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    // Relies on the SelectedRowDelegate installed in the constructor still being the item
    // delegate.
    static_cast<ui::SelectedRowDelegate*>(itemDelegate())->initStyleOption(&option, index);
    return option;
}

QSqlRecord ItemGrid::currentLine() const {
    const int row = currentRow();
    // currentRow() is -1 with no selection; this case and any row past the stored lines return an
    // empty record.
    return row >= 0 && row < m_lines.size() ? m_lines.at(row) : QSqlRecord();
}

QAction* ItemGrid::addMenuAction(const QString& text) {
    return m_menu->addAction(text);
}

} // namespace items
