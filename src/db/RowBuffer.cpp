#include "db/RowBuffer.h"

#include "db/Database.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace db {

namespace {
QString quoted(const QString& identifier) {
    return u'`' + QString(identifier).replace(u'`', QStringLiteral("``")) + u'`';
}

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
    m_changed.clear();
    if (!query.next()) {
        clear();
        return false;
    }
    m_key = key;
    m_record = query.record();
    m_original = m_record;
    return true;
}

bool RowBuffer::refresh() {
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
    if (index < 0)
        throw Error(QStringLiteral("%1: Campo '%2' não encontrado").arg(m_table, column));
    return index;
}

QVariant RowBuffer::value(const QString& column) const {
    return m_record.value(indexOf(column));
}

int RowBuffer::maxLength(const QString& column) const {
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
    m_record.setValue(index, value);
    if (value.isNull())
        m_record.setNull(index);
    if (sameValue(m_record.value(index), m_original.value(index)))
        m_changed.remove(index);
    else
        m_changed.insert(index);
}

QStringList RowBuffer::modifiedColumns() const {
    QList<int> indexes(m_changed.begin(), m_changed.end());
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
        const QSqlField field = m_record.field(column);
        // A null keeps its column's type so the driver binds a typed NULL.
        values << (field.isNull() ? QVariant(field.metaType()) : field.value());
    }
    values << m_key;
    exec(QStringLiteral("update %1 set %2 where %3 = ?")
             .arg(quoted(m_table), assignments.join(QStringLiteral(", ")), quoted(m_keyColumn)),
         values, m_database);
    m_original = m_record;
    m_changed.clear();
}

void RowBuffer::cancel() {
    m_record = m_original;
    m_changed.clear();
}

} // namespace db
