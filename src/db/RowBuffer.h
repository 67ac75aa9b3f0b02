#pragma once

#include "db/Database.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <optional>

namespace db {

// One row of a table as the windows edit it: loaded by its key with all columns,
// changed column by column, posted as one update of only the changed columns,
// every value bound. tblPedido is one.
class RowBuffer {
public:
    RowBuffer(QString table, QString keyColumn,
              QSqlDatabase database = QSqlDatabase::database(QStringLiteral("UniConnection1"), false));

    // Reads the row; false (and an empty buffer) when there is none. Throws db::Error.
    bool load(const QVariant& key);
    // Reads the same row again, dropping unposted changes.
    bool refresh();
    void clear();

    bool isLoaded() const { return !m_record.isEmpty(); }
    const QVariant& key() const { return m_key; }
    const QString& table() const { return m_table; }

    // Column names ignore letter case, as the server does. An unknown column throws db::Error.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // The characters a text column holds (0: no limit of its own), known before any row is loaded.
    // Read with the first question.
    int maxLength(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);

    bool isModified() const { return !m_changed.isEmpty(); }
    QStringList modifiedColumns() const;

    // One update of the changed columns; nothing is sent when nothing changed. Throws db::Error,
    // also when the row is gone (deleted at another workstation): the changes stay buffered.
    void post();
    // Inserts a new row with these values by column name (the key given, or numbered by the table)
    // and loads it. Throws db::Error, also for a column the table lacks.
    void insert(const QVariantHash& values);
    // Deletes the loaded row and forgets it; false when another workstation had deleted it already.
    // Throws db::Error.
    bool remove();
    // Forgets the changes, back to the values last read or posted.
    void cancel();

    const QSqlRecord& record() const { return m_record; }

private:
    int indexOf(const QString& column) const;

    QString m_table;
    QString m_keyColumn;
    QSqlDatabase m_database;
    QVariant m_key;
    QSqlRecord m_record;   // current values
    QSqlRecord m_original; // values as read or last posted
    QSet<int> m_changed;
    mutable std::optional<QHash<QString, int>> m_lengths;
};

// After an update of one row by its key: the server counts only rows whose values changed, so
// an update that changed nothing is checked for its row. Throws db::Error when the row is gone,
// so that nobody believes a change was stored.
void requireRow(const QSqlQuery& update, const QString& table, const QString& keyColumn, const QVariant& key,
                const QSqlDatabase& database = QSqlDatabase::database(QStringLiteral("UniConnection1"),
                                                                      false));

// The error of a row that was deleted (at another workstation) while this one worked on it; logged.
Error rowGone(const QString& table, const QVariant& key);

} // namespace db
