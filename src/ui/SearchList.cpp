/*
 * Runs a SearchList's searches on AsyncQuery workers. search stores the text, and refresh starts
 * the first page and, where countStatement gives one, a count on a second worker created when
 * first needed. Arriving rows either replace the model's list after arrange or, for a further
 * page, are appended to it. The model's fetcher calls fetchMore as the view scrolls, which asks
 * for the page after the last row shown. m_appending, m_more and m_errorShown describe the request
 * in flight, and each refresh resets them.
 */
#include "ui/SearchList.h"

#include "db/AsyncQuery.h"
#include "ui/Interaction.h"

namespace ui {

SearchList::SearchList(QList<SearchColumn> columns, int pageSize, QObject* parent)
    : QObject(parent), m_model(std::move(columns)), m_rows(new db::AsyncQuery(this)), m_pageSize(pageSize) {
    connect(m_rows, &db::AsyncQuery::finished, this, &SearchList::rowsArrived);
    connect(m_rows, &db::AsyncQuery::failed, this, &SearchList::rowsFailed);
    // The view may fetch only while more pages may exist and no page is in flight, so scrolling
    // does not queue duplicate requests.
    m_model.setFetcher([this] { return m_more && !m_rows->isBusy(); }, [this] { fetchMore(); });
}

SearchList::~SearchList() {
    // The workers go before the model their answers would fill.
    delete m_rows;
    delete m_counter;
}

std::optional<db::Statement> SearchList::countStatement(const QString&) const {
    return std::nullopt;
}

std::optional<SearchList::Plan> SearchList::pagePlan(const QString&, const QSqlRecord*) const {
    return std::nullopt;
}

bool SearchList::morePagesAfter(const QList<QSqlRecord>& page) const {
    // With pageSize 25, a page of 25 rows may have a successor, while a page of 24 ends the list;
    // pageSize 0 never pages.
    return m_pageSize > 0 && page.size() >= m_pageSize;
}

void SearchList::arrange(QList<QSqlRecord>&) {}

bool SearchList::isBusy() const {
    return m_rows->isBusy() || (m_counter && m_counter->isBusy());
}

void SearchList::search(const QString& text) {
    m_text = text.isNull() ? QStringLiteral("") : text;
    refresh();
}

void SearchList::refresh() {
    m_appending = false;
    m_more = false;
    m_errorShown = false;
    runPage(nullptr);
    if (const std::optional<db::Statement> count = countStatement(m_text)) {
        if (!m_counter) {
            m_counter = new db::AsyncQuery(this);
            connect(m_counter, &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
                // An empty answer counts as 0; otherwise the first column of the first row is
                // read.
                m_count = rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
                Q_EMIT countChanged(m_count);
            });
            connect(m_counter, &db::AsyncQuery::failed, this, &SearchList::showError);
        }
        m_counter->run(count->sql, count->values);
    }
}

void SearchList::fetchMore() {
    // With an empty model there is no last row to page after.
    if (!m_more || m_rows->isBusy() || m_model.rowCount() == 0)
        return;
    // The last row shown marks where the next page starts, as in rowsAfter.
    const QSqlRecord last = m_model.record(m_model.rowCount() - 1);
    m_appending = true;
    m_errorShown = false;
    runPage(&last);
}

void SearchList::runPage(const QSqlRecord* after) {
    if (std::optional<Plan> plan = pagePlan(m_text, after)) {
        m_rows->run(plan->question, std::move(plan->choose));
    } else {
        const db::Statement page = pageStatement(m_text, after);
        m_rows->run(page.sql, page.values);
    }
}

void SearchList::rearrange() {
    QList<QSqlRecord> rows = m_model.records();
    arrange(rows);
    m_model.reset(rows);
    Q_EMIT listed();
}

void SearchList::rowsArrived(const QList<QSqlRecord>& rows) {
    m_more = morePagesAfter(rows);
    if (m_appending) {
        m_appending = false;
        // An appended page skips arrange and listed, because listed would put the grid back on its
        // first row.
        m_model.append(rows);
        return;
    }
    QList<QSqlRecord> list = rows;
    arrange(list);
    m_model.reset(list);
    Q_EMIT listed();
}

void SearchList::rowsFailed(const QString& message) {
    // A further page that failed is not asked for again by every scroll.
    if (m_appending)
        m_more = false;
    m_appending = false;
    showError(message);
}

void SearchList::showError(const QString& message) {
    // Rows and count usually fail together: one box per search is enough.
    if (m_errorShown)
        return;
    m_errorShown = true;
    ui::showError(message);
}

// Example: after ("SMITH", 7) the condition is " and (name > ? or (name = ? and code > ?))", bound
// to SMITH, SMITH and 7.
db::Statement rowsAfter(const QString& nameColumn, const QString& codeColumn, const QVariant& name,
                        const QVariant& code) {
    // Null names sort first: after a null name come the other null names with a greater
    // code, then every named row.
    if (name.isNull())
        return {QStringLiteral(" and (%1 is not null or %2 > ?)").arg(nameColumn, codeColumn), {code}};
    return {QStringLiteral(" and (%1 > ? or (%1 = ? and %2 > ?))").arg(nameColumn, codeColumn),
            {name, name, code}};
}

} // namespace ui
