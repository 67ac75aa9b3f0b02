#include "items/ProductGrid.h"

#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace items {

class ProductGrid::Model : public QAbstractTableModel {
public:
    Model(QList<Column> columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const Column& column = m_columns.at(index.column());
        if (role == Qt::TextAlignmentRole)
            return column.format == Format::Text ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                 : int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const QVariant value = m_rows.at(index.row()).value(column.field);
        if (value.isNull() || column.format == Format::Text)
            return value.toString();
        return ui::FormataNumero(value.toDouble());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_columns.at(section).title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void setRows(const QList<QSqlRecord>& rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    QList<Column> m_columns;
    QList<QSqlRecord> m_rows;
};

namespace {
class StyleDelegate : public QStyledItemDelegate {
public:
    StyleDelegate(ProductGrid::StyleRule rule, const QList<QSqlRecord>& rows, QObject* parent)
        : QStyledItemDelegate(parent), m_rule(std::move(rule)), m_rows(rows) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_rule || index.row() >= m_rows.size())
            return;
        const bool selected = option->state & QStyle::State_Selected;
        const RowStyle style = m_rule(m_rows.at(index.row()), selected);
        if (style.background != Qt::transparent) {
            option->backgroundBrush = QColor(style.background);
            option->palette.setColor(QPalette::Highlight, QColor(style.background));
        }
        if (style.foreground != Qt::transparent) {
            option->palette.setColor(QPalette::Text, QColor(style.foreground));
            option->palette.setColor(QPalette::HighlightedText, QColor(style.foreground));
        }
        option->font.setBold(style.bold);
        if (style.pointSize > 0)
            option->font.setPointSize(style.pointSize);
    }

private:
    ProductGrid::StyleRule m_rule;
    const QList<QSqlRecord>& m_rows;
};
} // namespace

ProductGrid::ProductGrid(QList<Column> columns, StyleRule style, QWidget* parent)
    : QTableView(parent), m_model(new Model(std::move(columns), this)) {
    setModel(m_model);
    setItemDelegate(new StyleDelegate(std::move(style), m_model->m_rows, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

void ProductGrid::setRows(const QList<QSqlRecord>& rows) {
    m_model->setRows(rows);
    if (!rows.isEmpty())
        setCurrentIndex(m_model->index(0, 0));
}

int ProductGrid::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ProductGrid::columnOf(const QString& field) const {
    for (int i = 0; i < m_model->m_columns.size(); ++i) {
        if (m_model->m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const ProductGrid::Column& ProductGrid::column(int index) const {
    return m_model->m_columns.at(index);
}

QString ProductGrid::cellText(int row, int column) const {
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

bool filterDecimalKey(QLineEdit* edit, QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() != 1 || event->key() == Qt::Key_Backspace || !typed.at(0).isPrint())
        return false;
    QString remaining = edit->text();
    if (edit->hasSelectedText())
        remaining.remove(edit->selectionStart(), edit->selectedText().size());
    const ui::KeyFilter verdict = ui::PontoDecimal(typed.at(0), remaining);
    if (!verdict.accepted) {
        if (verdict.beep)
            ui::interaction().beep();
        return true;
    }
    if (verdict.key == typed.at(0))
        return false;
    edit->insert(QString(verdict.key));
    return true;
}

} // namespace items
