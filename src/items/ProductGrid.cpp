/*
 * Provides the table view for item searches and its delegate, which restyles each cell from the
 * RowStyle returned by the grid's rule for that row. It also provides filterDecimalKey, the key
 * filter for decimal fields.
 */
#include "items/ProductGrid.h"

#include "ui/Interaction.h"
#include "ui/SearchWindow.h"
#include "ui/TextHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace items {

namespace {
class StyleDelegate : public QStyledItemDelegate {
public:
    StyleDelegate(ProductGrid::StyleRule rule, const ui::SearchModel* model, QObject* parent)
        : QStyledItemDelegate(parent), m_rule(std::move(rule)), m_model(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Without a rule, or for a row beyond the model's rows, the cell keeps the default look.
        if (!m_rule || index.row() >= m_model->rowCount())
            return;
        const bool selected = option->state & QStyle::State_Selected;
        const RowStyle style = m_rule(m_model->record(index.row()), selected);
        if (style.background != Qt::transparent) {
            option->backgroundBrush = QColor(style.background);
            // Highlight is set as well, so a selected row is painted in the rule's background
            // instead of the selection colour.
            option->palette.setColor(QPalette::Highlight, QColor(style.background));
        }
        if (style.foreground != Qt::transparent) {
            option->palette.setColor(QPalette::Text, QColor(style.foreground));
            option->palette.setColor(QPalette::HighlightedText, QColor(style.foreground));
        }
        // Bold is always set, so false clears any bold from the default font.
        option->font.setBold(style.bold);
        if (style.pointSize > 0)
            option->font.setPointSize(style.pointSize);
    }

private:
    ProductGrid::StyleRule m_rule;
    const ui::SearchModel* m_model;
};
} // namespace

ProductGrid::ProductGrid(ui::SearchModel* model, QList<Column> columns, StyleRule style, QWidget* parent)
    : QTableView(parent), m_model(model) {
    // The columns are given to the model before it is set, so the view starts with them.
    m_model->setColumns(std::move(columns));
    setModel(m_model);
    // The delegate is parented to the grid and is freed with it.
    setItemDelegate(new StyleDelegate(std::move(style), m_model, this));
    ui::setUpSearchGrid(this);
    setWordWrap(false);
}

int ProductGrid::currentRow() const {
    // -1 when there is no current row, which the logic's row checks reject.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ProductGrid::columnOf(const QString& field) const {
    return m_model->columnOf(field);
}

const ProductGrid::Column& ProductGrid::column(int index) const {
    return m_model->column(index);
}

QString ProductGrid::cellText(int row, int column) const {
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

bool filterDecimalKey(QLineEdit* edit, QKeyEvent* event) {
    const QString typed = event->text();
    // Multi-character text, backspace and non-printable keys such as arrows go to the normal
    // handling.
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
    // A key accepted unchanged is left to the edit; a changed one, such as a point turned into a
    // comma, is inserted here and the event is consumed.
    if (verdict.key == typed.at(0))
        return false;
    edit->insert(QString(verdict.key));
    return true;
}

} // namespace items
