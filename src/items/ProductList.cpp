/*
 * Provides the SQL filter for a kind of product and the row style of the item searches.
 * ProductList runs statements on its own AsyncQuery and keeps the rows that come back. The
 * ItemSearch setters each search again, and searchedIn builds the shared where clause from the
 * text, the kind and the stock box.
 */
#include "items/ProductList.h"

#include "db/AsyncQuery.h"
#include "db/Codes.h"
#include "ui/Interaction.h"

namespace items {

QString likeText(const QString& text) {
    // A null QString would bind as SQL NULL, making concat NULL so that nothing matches; empty
    // text turns the pattern into '%%', which matches every non-null column.
    return text.isNull() ? QStringLiteral("") : text;
}

QString filtroTipo(TipoProduto tipo) {
    switch (tipo) {
    case TipoProduto::Produtos:
        return QStringLiteral(" and cadprod.revenda='S'");
    case TipoProduto::Servicos:
        return QStringLiteral(" and cadprod.revenda='N'");
    case TipoProduto::Todos:
        break;
    }
    return {};
}

RowStyle itemSearchStyle(const QSqlRecord& row, bool selected) {
    RowStyle style;
    if (selected) {
        style.bold = true;
        style.pointSize = 10;
        style.background = Qt::white;
        style.foreground = Qt::black;
        return style;
    }
    style.pointSize = 8;
    // Only unselected service rows turn yellow; a selected row is always white.
    if (row.value(QStringLiteral("revenda")).toString() == codes::produto::Servico)
        style.background = Qt::yellow;
    return style;
}

ProductList::ProductList(QObject* parent) : QObject(parent), m_query(std::make_unique<db::AsyncQuery>()) {
    connect(m_query.get(), &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
        m_rows = rows;
        // Rows are stored, passed through the arrange hook, and only then announced.
        arrange(m_rows);
        Q_EMIT listed();
    });
    // A failure is only shown, and the previous rows stay.
    connect(m_query.get(), &db::AsyncQuery::failed, this, [](const QString& error) { ui::showError(error); });
}

ProductList::~ProductList() = default;

bool ProductList::isBusy() const {
    return m_query->isBusy();
}

void ProductList::run(const Statement& statement) {
    m_query->run(statement.sql, statement.values);
}

// By default the rows keep the server's order.
void ProductList::arrange(QList<QSqlRecord>&) {}

void ItemSearch::setTexto(const QString& texto) {
    m_texto = texto;
    pesquisar();
}

void ItemSearch::setTipo(TipoProduto tipo) {
    m_tipo = tipo;
    pesquisar();
}

void ItemSearch::setSomenteEstoque(bool somente) {
    m_somenteEstoque = somente;
    pesquisar();
}

Statement ItemSearch::searchedIn(const QString& select) const {
    // The same text is bound four times, once for each column.
    QString sql = select + QStringLiteral(" where (cadprod.descricao like concat('%', ?, '%')"
                                          " or cadprod.ean13 like concat('%', ?, '%')"
                                          " or cadprod.referencia like concat('%', ?, '%')"
                                          " or cadprod.codfabricante like concat('%', ?, '%'))");
    // The kind and stock conditions follow the parenthesised group, so they apply to every match.
    sql += filtroTipo(m_tipo);
    if (m_somenteEstoque)
        sql += QStringLiteral(" and cadprod.qtestoque>0");
    const QString texto = likeText(m_texto);
    return {sql, {texto, texto, texto, texto}};
}

} // namespace items
