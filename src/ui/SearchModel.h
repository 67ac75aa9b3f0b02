#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <functional>

namespace ui {

struct SearchColumn {
    // Value: the database's value, formatted by the view. Text, Number and Money are
    // shown as text, numbers as "1.234,50" and to the right.
    enum class Format { Value, Text, Number, Money };
    QString title;
    QString field;
    Format format = Format::Value;
};

// The rows a search list shows. Long lists arrive in pages: the view asks for more
// (canFetchMore/fetchMore) as the user scrolls, and the owner answers later.
class SearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchModel(QList<SearchColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    const QList<SearchColumn>& columns() const { return m_columns; }
    // For lists whose columns the window chooses.
    void setColumns(QList<SearchColumn> columns);
    const SearchColumn& column(int index) const { return m_columns.at(index); }
    int columnOf(const QString& field) const;
    const QSqlRecord& record(int row) const { return m_rows.at(row); }
    const QList<QSqlRecord>& records() const { return m_rows; }

    void reset(const QList<QSqlRecord>& rows);
    void append(const QList<QSqlRecord>& rows);
    // Who reads the next page, and whether there may be one.
    void setFetcher(std::function<bool()> canFetch, std::function<void()> fetch);

private:
    QList<SearchColumn> m_columns;
    QList<QSqlRecord> m_rows;
    std::function<bool()> m_canFetch;
    std::function<void()> m_fetch;
};

} // namespace ui
