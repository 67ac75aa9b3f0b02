#pragma once

#include "items/ProductList.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

class QLineEdit;
class QKeyEvent;

namespace items {

// A read-only grid over a product list's rows, painted row by row by a style rule.
class ProductGrid : public QTableView {
    Q_OBJECT
public:
    enum class Format { Text, Number, Money };
    struct Column {
        QString title;
        QString field;
        Format format = Format::Text;
    };
    using StyleRule = std::function<RowStyle(const QSqlRecord& row, bool selected)>;

    ProductGrid(QList<Column> columns, StyleRule style, QWidget* parent = nullptr);

    // Shows the rows and puts the cursor on the first, as a reopened list does.
    void setRows(const QList<QSqlRecord>& rows);
    int currentRow() const;
    int columnOf(const QString& field) const;
    const Column& column(int index) const;
    // The text a cell shows (tests and screen readers read the same).
    QString cellText(int row, int column) const;

private:
    class Model;
    Model* m_model;
};

// A decimal field's key: digits, one comma (a point becomes it) and backspace; other
// characters beep. True when the key was dealt with here.
bool filterDecimalKey(QLineEdit* edit, QKeyEvent* event);

} // namespace items
