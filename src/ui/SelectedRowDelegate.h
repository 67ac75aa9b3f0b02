#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

namespace ui {

// Draws the selected row of a grid bold at one point size, in black on white, or on the colour
// background() gives for that cell.
class SelectedRowDelegate : public QStyledItemDelegate {
public:
    using Background = std::function<QColor(const QModelIndex&)>;
    SelectedRowDelegate(int pointSize, Background background, QObject* parent);

    // Public, so a grid can tell how a cell is drawn.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // As wide as the cell drawn bold: a column fitted to its contents still fits the selected row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_pointSize;
    Background m_background;
};

} // namespace ui
