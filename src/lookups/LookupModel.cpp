/*
 * Table model over a list of records, showing one named field per column under its title. The
 * owner replaces the rows with reset or adds them at the end with append. The view's canFetchMore
 * and fetchMore calls go to the two callbacks setFetcher installs, and that is how a further page
 * is asked for.
 */
#include "lookups/LookupModel.h"

namespace lookups {

LookupModel::LookupModel(QList<LookupColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

int LookupModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LookupModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LookupModel::data(const QModelIndex& index, int role) const {
    // Indexes past the rows or columns give an invalid value instead of reaching outside the
    // lists.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant value = m_rows.at(index.row()).value(m_columns.at(index.column()).field);
    // A null field becomes an invalid QVariant, so the view draws an empty cell.
    return value.isNull() ? QVariant() : value;
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool LookupModel::canFetchMore(const QModelIndex& parent) const {
    // With no fetcher installed the view is told there is nothing more to fetch.
    return !parent.isValid() && m_canFetch && m_canFetch();
}

void LookupModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid() && m_fetch)
        m_fetch();
}

int LookupModel::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        // Case-insensitive, first match wins; -1 when no column holds the field.
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void LookupModel::reset(const QList<QSqlRecord>& rows) {
    // The whole change sits between begin and end, so views drop their current index and reread
    // every row.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void LookupModel::append(const QList<QSqlRecord>& rows) {
    // An empty page returns early, since beginInsertRows needs last >= first. Example: 10 rows
    // plus 5 inserts rows 10 to 14.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    endInsertRows();
}

void LookupModel::setFetcher(std::function<bool()> canFetch, std::function<void()> fetch) {
    m_canFetch = std::move(canFetch);
    m_fetch = std::move(fetch);
}

} // namespace lookups
