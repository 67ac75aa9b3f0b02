/*
 * A table model over the records a SearchList delivers. Each column reads one field by name from a
 * row and formats it by its SearchColumn format. reset replaces all rows, and append adds a page
 * with row insertion signals so the view keeps its place. canFetchMore and fetchMore pass the
 * view's paging requests to the functions given to setFetcher.
 */
#include "ui/SearchModel.h"

#include "ui/TextHelpers.h"

namespace ui {

SearchModel::SearchModel(QList<SearchColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

int SearchModel::rowCount(const QModelIndex& parent) const {
    // As a flat table, only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SearchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const SearchColumn& column = m_columns.at(index.column());
    // For a field the record lacks, value returns an invalid QVariant, so that cell shows blank.
    const QVariant value = m_rows.at(index.row()).value(column.field);
    if (column.format == SearchColumn::Format::Value) {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // A null value becomes an invalid QVariant, so the view shows nothing for it.
        return value.isNull() ? QVariant() : value;
    }
    if (role == Qt::TextAlignmentRole)
        return column.format == SearchColumn::Format::Text ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                           : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // A null shows as empty text even in Number and Money columns, never as 0.
    if (value.isNull() || column.format == SearchColumn::Format::Text)
        return value.toString();
    // Number and Money are formatted alike here, through a double.
    return FormataNumero(value.toDouble());
}

QVariant SearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SearchModel::canFetchMore(const QModelIndex& parent) const {
    // Without a fetcher the view never pages.
    return !parent.isValid() && m_canFetch && m_canFetch();
}

void SearchModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid() && m_fetch)
        m_fetch();
}

void SearchModel::setColumns(QList<SearchColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int SearchModel::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        // The match ignores case; with no match the result is -1.
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SearchModel::reset(const QList<QSqlRecord>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void SearchModel::append(const QList<QSqlRecord>& rows) {
    if (rows.isEmpty())
        return;
    // Example: with 50 rows, a page of 25 inserts rows 50 to 74; the empty-page return above
    // avoids a last row below the first.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    endInsertRows();
}

void SearchModel::setFetcher(std::function<bool()> canFetch, std::function<void()> fetch) {
    m_canFetch = std::move(canFetch);
    m_fetch = std::move(fetch);
}

} // namespace ui
