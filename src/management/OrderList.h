#pragma once

#include "orders/OrderFragments.h"
#include "ui/ListItem.h"
#include "ui/SearchList.h"

#include <QColor>
#include <QSqlRecord>
#include <optional>

namespace management {

// The counter's list of orders: every order, budget and bonus the text, the filter and the
// brand match, newest first, at most kLimit of them. The search runs on a connection of its
// own; the summary of open orders is read once per refresh, not on every keystroke.
class OrderList : public ui::SearchList {
    Q_OBJECT
public:
    // In the order of the drop-down "FILTRO".
    enum class Filter { NaoFaturados, Faturados, Orcamentos, EmGarantia, Todos, Bonificacoes, Entregue };
    static QStringList filterNames();

    static constexpr int kLimit = 500;

    explicit OrderList(QObject* parent = nullptr);

    Filter filter() const { return m_filter; }
    void setFilter(Filter filter) { m_filter = filter; }
    // 0: every brand.
    qlonglong brand() const { return m_brand; }
    void setBrand(qlonglong codmarca) { m_brand = codmarca; }

    // The statements of one search; public so that tests and the bench run exactly what the
    // window runs. statement walks the orders newest first, which a common text ends quickly;
    // a rare one is found through its fragments; plan asks which the text is.
    static db::Statement statement(const QString& text, Filter filter, qlonglong codmarca);
    // Nothing when the text cannot be looked for by its fragments.
    static std::optional<db::Statement> rareTextStatement(const QString& text, Filter filter, qlonglong codmarca);
    static std::optional<Plan> plan(const QString& text, Filter filter, qlonglong codmarca);

    // "<< TODAS >>" (0) and every named brand, by name. Throws db::Error.
    static QList<ui::ListItem> brands();
    // Every budget waits for the customer's approval. Throws db::Error.
    static void normalizeBudgets();
    // Open orders per model and brand: Marca, modelo, QTDE.
    static QString summaryStatement();

    // "QUANTIDADE: 07".
    static QString countText(int rows);

    struct Colours {
        QColor background;
        QColor text;
    };
    // The colours of a listed row; none when no rule matches. The last rule that matches wins.
    static std::optional<Colours> colours(const QSqlRecord& row);

    // Whether the order may be opened in the editor, read now from the database (the list may
    // be old); when not, the user has been told why. Throws db::Error.
    static bool mayOpen(qlonglong numped);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<Plan> pagePlan(const QString& text, const QSqlRecord* after) const override;

private:
    static std::optional<orders::OrderFragments> fragmentsOf(const QString& text);

    Filter m_filter = Filter::NaoFaturados;
    qlonglong m_brand = 0;
};

} // namespace management
