#pragma once

#include "items/ItemSearch.h"

#include <QTableView>
#include <functional>

class QLineEdit;
class QKeyEvent;

namespace items {

// A read-only grid over an item search's rows, painted row by row by a style rule.
class ProductGrid : public QTableView {
    Q_OBJECT
public:
    using Format = ui::SearchColumn::Format;
    using Column = ui::SearchColumn;
    using StyleRule = std::function<RowStyle(const QSqlRecord& row, bool selected)>;

    // Shows the list's model in these columns.
    ProductGrid(ui::SearchModel* model, QList<Column> columns, StyleRule style, QWidget* parent = nullptr);

    int currentRow() const;
    int columnOf(const QString& field) const;
    const Column& column(int index) const;
    // The text a cell shows (tests and screen readers read the same).
    QString cellText(int row, int column) const;

private:
    ui::SearchModel* m_model;
};

// A decimal field's key: digits, one comma (a point becomes it) and backspace; other
// characters beep. True when the key was dealt with here.
bool filterDecimalKey(QLineEdit* edit, QKeyEvent* event);

} // namespace items
