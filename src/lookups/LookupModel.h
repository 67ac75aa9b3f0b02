#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <functional>

namespace lookups {

struct LookupColumn {
    QString title;
    QString field;
};

// The rows a pick list shows. The rows arrive in pages: the view asks for more
// (canFetchMore/fetchMore) as the user scrolls, and the owner answers later.
class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LookupModel(QList<LookupColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    const QList<LookupColumn>& columns() const { return m_columns; }
    int columnOf(const QString& field) const;
    const QSqlRecord& record(int row) const { return m_rows.at(row); }
    const QList<QSqlRecord>& records() const { return m_rows; }

    void reset(const QList<QSqlRecord>& rows);
    void append(const QList<QSqlRecord>& rows);
    // Who reads the next page, and whether there may be one.
    void setFetcher(std::function<bool()> canFetch, std::function<void()> fetch);

private:
    QList<LookupColumn> m_columns;
    QList<QSqlRecord> m_rows;
    std::function<bool()> m_canFetch;
    std::function<void()> m_fetch;
};

} // namespace lookups
