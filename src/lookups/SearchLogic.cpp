#include "lookups/SearchLogic.h"

#include "db/AsyncQuery.h"
#include "ui/Interaction.h"

namespace lookups {

SearchLogic::SearchLogic(QList<LookupColumn> columns, int pageSize, QObject* parent)
    : QObject(parent), m_model(std::move(columns)), m_rows(new db::AsyncQuery(this)), m_pageSize(pageSize) {
    connect(m_rows, &db::AsyncQuery::finished, this, &SearchLogic::rowsArrived);
    connect(m_rows, &db::AsyncQuery::failed, this, &SearchLogic::rowsFailed);
    m_model.setFetcher([this] { return m_more && !m_rows->isBusy(); }, [this] { fetchMore(); });
}

SearchLogic::~SearchLogic() {
    // The workers go before the model their answers would fill.
    delete m_rows;
    delete m_counter;
}

std::optional<Statement> SearchLogic::countStatement(const QString&) const {
    return std::nullopt;
}

bool SearchLogic::morePagesAfter(const QList<QSqlRecord>& page) const {
    return m_pageSize > 0 && page.size() >= m_pageSize;
}

bool SearchLogic::isBusy() const {
    return m_rows->isBusy() || (m_counter && m_counter->isBusy());
}

void SearchLogic::search(const QString& text) {
    // A null text would be bound as NULL, and a pattern with NULL matches nothing.
    m_text = text.isNull() ? QStringLiteral("") : text;
    m_appending = false;
    m_more = false;
    m_errorShown = false;
    const Statement page = pageStatement(m_text, nullptr);
    m_rows->run(page.sql, page.values);
    if (const std::optional<Statement> count = countStatement(m_text)) {
        if (!m_counter) {
            m_counter = new db::AsyncQuery(this);
            connect(m_counter, &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
                m_count = rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
                Q_EMIT countChanged(m_count);
            });
            connect(m_counter, &db::AsyncQuery::failed, this, &SearchLogic::showError);
        }
        m_counter->run(count->sql, count->values);
    }
}

void SearchLogic::fetchMore() {
    if (!m_more || m_rows->isBusy() || m_model.rowCount() == 0)
        return;
    const QSqlRecord last = m_model.record(m_model.rowCount() - 1);
    const Statement page = pageStatement(m_text, &last);
    m_appending = true;
    m_errorShown = false;
    m_rows->run(page.sql, page.values);
}

void SearchLogic::rowsArrived(const QList<QSqlRecord>& rows) {
    m_more = morePagesAfter(rows);
    if (m_appending) {
        m_appending = false;
        m_model.append(rows);
        return;
    }
    m_model.reset(rows);
    Q_EMIT searched();
}

void SearchLogic::rowsFailed(const QString& message) {
    // A further page that failed is not asked for again by every scroll.
    if (m_appending)
        m_more = false;
    m_appending = false;
    showError(message);
}

void SearchLogic::showError(const QString& message) {
    // Rows and count usually fail together: one box per keystroke is enough.
    if (m_errorShown)
        return;
    m_errorShown = true;
    ui::showError(message);
}

Statement rowsAfter(const QString& nameColumn, const QString& codeColumn, const QVariant& name,
                    const QVariant& code) {
    // Null names sort first: after a null name come the other null names with a greater
    // code, then every named row.
    if (name.isNull())
        return {QStringLiteral(" and (%1 is not null or %2 > ?)").arg(nameColumn, codeColumn), {code}};
    return {QStringLiteral(" and (%1 > ? or (%1 = ? and %2 > ?))").arg(nameColumn, codeColumn),
            {name, name, code}};
}

} // namespace lookups
