#pragma once

#include "lookups/LookupModel.h"

#include <QObject>
#include <QVariantList>
#include <optional>

namespace db {
class AsyncQuery;
}

namespace lookups {

struct Statement {
    QString sql;
    QVariantList values;
};

// A pick list searched on every keystroke. The statements run away from the interface
// thread and only the answer to the newest text is shown. Long lists come in pages
// ordered by a unique key, each page starting after the last row shown, so a list of
// every customer opens as fast as a list of ten.
class SearchLogic : public QObject {
    Q_OBJECT
public:
    ~SearchLogic() override;

    LookupModel* model() { return &m_model; }
    const QString& text() const { return m_text; }
    // Starts the search; the rows (and the count, where the list shows one) arrive later.
    void search(const QString& text);
    // The number of rows the text matches; -1 until known or when the list shows no count.
    qlonglong count() const { return m_count; }
    bool isBusy() const;
    // True while rows after those shown may exist; fetchMore() reads the next page.
    bool hasMore() const { return m_more; }
    void fetchMore();
    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows) { m_pageSize = rows; }

Q_SIGNALS:
    // The first rows of the newest search are in the model.
    void searched();
    void countChanged(qlonglong count);

protected:
    // pageSize 0: the statement has no pages, its rows come at once.
    SearchLogic(QList<LookupColumn> columns, int pageSize, QObject* parent);

    // The first page (after is null) or the page that follows the row after.
    virtual Statement pageStatement(const QString& text, const QSqlRecord* after) const = 0;
    virtual std::optional<Statement> countStatement(const QString& text) const;
    // Whether rows may follow a page read with pageStatement.
    virtual bool morePagesAfter(const QList<QSqlRecord>& page) const;

private:
    void rowsArrived(const QList<QSqlRecord>& rows);
    void rowsFailed(const QString& message);
    void showError(const QString& message);

    LookupModel m_model;
    db::AsyncQuery* m_rows;
    db::AsyncQuery* m_counter = nullptr;
    QString m_text;
    qlonglong m_count = -1;
    int m_pageSize;
    bool m_more = false;
    bool m_appending = false;  // the request in flight is a further page
    bool m_errorShown = false; // for the request in flight
};

// Keyset condition for lists ordered by "name, code" (the code unique, names may be null
// and sort first): " and (...)" selecting the rows after the given pair.
Statement rowsAfter(const QString& nameColumn, const QString& codeColumn, const QVariant& name,
                    const QVariant& code);

} // namespace lookups
