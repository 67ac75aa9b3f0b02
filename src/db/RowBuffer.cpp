/*
 * Holds one table row as two QSqlRecords, the current values and the values as read, plus the set
 * of changed column indexes. load fills both records. setValue compares each new value with the
 * original and adds its index to the changed set or drops it. post turns the changed set into one
 * bound update, has requireRow confirm the row still exists, and only then makes the current
 * values the new original. insert and remove act on the database directly and then reload or empty
 * the buffer; column lengths are read once, on first use.
 */
#include "db/RowBuffer.h"

#include "db/Database.h"
#include "db/ErrorLog.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace db {

namespace {
// Two nulls are equal and a null never equals a value; otherwise both QVariant equality and the
// text form must agree, so values that compare equal after conversion but read differently still
// count as a change.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b && a.toString() == b.toString();
}
} // namespace

RowBuffer::RowBuffer(QString table, QString keyColumn, QSqlDatabase database)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_database(std::move(database)) {}

bool RowBuffer::load(const QVariant& key) {
    QSqlQuery query =
        exec(QStringLiteral("select * from %1 where %2 = ?").arg(quoted(m_table), quoted(m_keyColumn)), {key},
             m_database);
    // Changes made to the previous row never carry over to the newly read one.
    m_changed.clear();
    if (!query.next()) {
        // With no row the buffer is emptied, so isLoaded turns false and every column name then
        // throws.
        clear();
        return false;
    }
    m_key = key;
    m_record = query.record();
    // The baseline that setValue compares against and that cancel goes back to.
    m_original = m_record;
    return true;
}

bool RowBuffer::refresh() {
    // Returns false without running a query when no row is loaded.
    return isLoaded() && load(m_key);
}

void RowBuffer::clear() {
    m_key = QVariant();
    m_record = QSqlRecord();
    m_original = QSqlRecord();
    m_changed.clear();
}

int RowBuffer::indexOf(const QString& column) const {
    const int index = m_record.indexOf(column);
    // Also thrown for every column while nothing is loaded, because the record then has no fields.
    if (index < 0)
        throw Error(QStringLiteral("%1: Campo '%2' não encontrado").arg(m_table, column));
    return index;
}

QVariant RowBuffer::value(const QString& column) const {
    return m_record.value(indexOf(column));
}

int RowBuffer::maxLength(const QString& column) const {
    // Read on the first call only. After a failure an empty table is stored, so later calls return
    // 0 without asking the server again; an unknown column also gives 0.
    if (!m_lengths) {
        try {
            m_lengths = columnLengths(m_table, m_database);
        } catch (const Error&) {
            // Logged; the fields go without their limits and the server still refuses a text too long.
            m_lengths.emplace();
        }
    }
    return m_lengths->value(column.toLower());
}

void RowBuffer::setValue(const QString& column, const QVariant& value) {
    const int index = indexOf(column);
    // A null is kept as the caller's null: a "typed null" made from the column's type is a
    // default value (0, '') on some Qt versions, and would be stored as such.
    m_record.setValue(index, value.isNull() ? QVariant() : value);
    // Setting a column back to what was read removes it from the set: original "A", set "B" marks
    // it; set "A" again unmarks it and isModified turns false.
    if (sameValue(m_record.value(index), m_original.value(index)))
        m_changed.remove(index);
    else
        m_changed.insert(index);
}

QStringList RowBuffer::modifiedColumns() const {
    QList<int> indexes(m_changed.begin(), m_changed.end());
    // Sorted, so the columns come in record order and the update's text is the same for the same
    // changes.
    std::sort(indexes.begin(), indexes.end());
    QStringList names;
    for (int index : indexes)
        names << m_record.fieldName(index);
    return names;
}

void RowBuffer::post() {
    if (m_changed.isEmpty())
        return;
    QStringList assignments;
    QVariantList values;
    for (const QString& column : modifiedColumns()) {
        assignments << quoted(column) + QStringLiteral(" = ?");
        const QVariant value = m_record.value(column);
        // Bound as no value at all, which every driver sends as NULL.
        values << (value.isNull() ? QVariant() : value);
    }
    // The key is bound last, matching the final "?" of the where clause.
    values << m_key;
    const QSqlQuery update =
        exec(QStringLiteral("update %1 set %2 where %3 = ?")
                 .arg(quoted(m_table), assignments.join(QStringLiteral(", ")), quoted(m_keyColumn)),
             values, m_database);
    // Runs before m_original is replaced, so when it throws the changes stay buffered and can be
    // posted again.
    requireRow(update, m_table, m_keyColumn, m_key, m_database);
    m_original = m_record;
    m_changed.clear();
}

void requireRow(const QSqlQuery& update, const QString& table, const QString& keyColumn, const QVariant& key,
                const QSqlDatabase& database) {
    // A count above zero settles it; a zero may only mean the values were already stored, so the
    // key is then looked up.
    if (update.numRowsAffected() > 0)
        return;
    if (exec(QStringLiteral("select 1 from %1 where %2 = ?").arg(quoted(table), quoted(keyColumn)), {key},
             database)
            .next())
        return;
    throw rowGone(table, key);
}

// Logs the error itself and returns it for the caller to throw.
Error rowGone(const QString& table, const QVariant& key) {
    Error error(
        QStringLiteral("%1: o registro %2 não foi encontrado; ele pode ter sido excluído em outra estação.")
            .arg(table, key.toString()));
    logError(error);
    return error;
}

void RowBuffer::insert(const QVariantHash& values) {
    // The column names are taken from the table's definition, so each one is written as the table
    // spells it, whatever letter case the caller used.
    const QSqlRecord columns = m_database.record(m_table);
    QStringList names;
    QStringList marks;
    QVariantList bound;
    QVariant key;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The key column is found without regard to letter case; when it is not among the values,
        // key stays invalid.
        if (it.key().compare(m_keyColumn, Qt::CaseInsensitive) == 0)
            key = it.value();
        const int index = columns.indexOf(it.key());
        if (index < 0)
            throw Error(QStringLiteral("%1: Campo '%2' não encontrado").arg(m_table, it.key()));
        // names, marks and bound are appended in the same step, so each name lines up with its
        // value whatever order the hash gives.
        names << quoted(columns.fieldName(index));
        marks << QStringLiteral("?");
        bound << it.value();
    }
    const QSqlQuery query =
        exec(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(quoted(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             bound, m_database);
    // A key given by the caller is the row's; otherwise the table numbered it.
    load(key.isValid() && !key.isNull() ? key : query.lastInsertId());
}

bool RowBuffer::remove() {
    const QSqlQuery query =
        exec(QStringLiteral("delete from %1 where %2 = ?").arg(quoted(m_table), quoted(m_keyColumn)), {m_key},
             m_database);
    // The buffer is emptied even when no row was deleted.
    clear();
    return query.numRowsAffected() > 0;
}

void RowBuffer::cancel() {
    // Only the buffer is reset; nothing is sent to the database.
    m_record = m_original;
    m_changed.clear();
}

} // namespace db
