#pragma once

#include "db/Statement.h"
#include "ui/SearchModel.h"

#include <QObject>
#include <functional>
#include <optional>

namespace db {
class AsyncQuery;
}

namespace ui {

// A list searched as the user types: the text and the filters of the window make a
// statement that runs away from the interface thread, on a connection of its own, and
// only the answer to the newest search becomes the list. Long lists come in pages
// ordered by a unique key, each page starting after the last row shown, so a list of
// every customer opens as fast as a list of ten. A search that fails tells the user
// once, however many of its statements fail.
class SearchList : public QObject {
    Q_OBJECT
public:
    // A page whose quickest statement depends on a cheaper question about the text; both run
    // away from the interface thread, and choose on the worker's (it may use only what it
    // holds).
    struct Plan {
        db::Statement question;
        std::function<db::Statement(const QSqlRecord& answer)> choose;
    };

    ~SearchList() override;

    SearchModel* model() { return &m_model; }
    const SearchModel* model() const { return &m_model; }
    const QList<QSqlRecord>& rows() const { return m_model.records(); }
    const QString& text() const { return m_text; }
    // Starts the search; the rows (and the count, where the list keeps one) arrive later.
    void search(const QString& text);
    // Searches again for the same text: a filter has changed.
    void refresh();
    // The number of rows the text matches; -1 until known or when the list keeps no count.
    qlonglong count() const { return m_count; }
    // True from a search until its rows (and count) have arrived.
    bool isBusy() const;
    // True while rows after those shown may exist; fetchMore() reads the next page.
    bool hasMore() const { return m_more; }
    void fetchMore();
    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows) { m_pageSize = rows; }

Q_SIGNALS:
    // A new list is in the model (a further page of it is not a new list).
    void listed();
    void countChanged(qlonglong count);

protected:
    // pageSize 0: the statement has no pages, its rows come at once.
    SearchList(QList<SearchColumn> columns, int pageSize, QObject* parent);

    // The first page (after is null) or the page that follows the row after. The text
    // is never null: a null bound into a like pattern matches nothing.
    virtual db::Statement pageStatement(const QString& text, const QSqlRecord* after) const = 0;
    // Nothing: the page is pageStatement's.
    virtual std::optional<Plan> pagePlan(const QString& text, const QSqlRecord* after) const;
    virtual std::optional<db::Statement> countStatement(const QString& text) const;
    // Whether rows may follow a page read with pageStatement.
    virtual bool morePagesAfter(const QList<QSqlRecord>& page) const;
    // A chance to order a new list before it is shown.
    virtual void arrange(QList<QSqlRecord>& rows);
    // Shows the list again in the order arrange gives it now.
    void rearrange();

private:
    void runPage(const QSqlRecord* after);
    void rowsArrived(const QList<QSqlRecord>& rows);
    void rowsFailed(const QString& message);
    void showError(const QString& message);

    SearchModel m_model;
    db::AsyncQuery* m_rows;
    db::AsyncQuery* m_counter = nullptr;
    QString m_text = QStringLiteral("");
    qlonglong m_count = -1;
    int m_pageSize;
    bool m_more = false;
    bool m_appending = false;  // the request in flight is a further page
    bool m_errorShown = false; // for the request in flight
};

// Keyset condition for lists ordered by "name, code" (the code unique, names may be null
// and sort first): " and (...)" selecting the rows after the given pair.
db::Statement rowsAfter(const QString& nameColumn, const QString& codeColumn, const QVariant& name,
                        const QVariant& code);

} // namespace ui
