/*
 * Draws selected cells of an item view bold at a fixed point size, in black text on a per-cell or
 * white highlight, while unselected cells keep the default style. Column widths are measured as
 * though every cell were selected.
 */
#include "ui/SelectedRowDelegate.h"

namespace ui {

SelectedRowDelegate::SelectedRowDelegate(int pointSize, Background background, QObject* parent)
    : QStyledItemDelegate(parent), m_pointSize(pointSize), m_background(std::move(background)) {}

void SelectedRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    option->font.setBold(true);
    option->font.setPointSize(m_pointSize);
    // Without a background function, the highlight is white.
    option->palette.setColor(QPalette::Highlight, m_background ? m_background(index) : QColor(Qt::white));
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
}

QSize SelectedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem selected = option;
    selected.state |= QStyle::State_Selected;
    return QStyledItemDelegate::sizeHint(selected, index);
}

} // namespace ui
