/*
 * Narrows the product search list by product kind and by stock, and styles its rows. Each setter
 * stores its filter and calls refresh, so the list is queried again through searchedIn. searchedIn
 * adds the text match and the filters to the select it is given.
 */
#include "items/ItemSearch.h"

#include "db/Codes.h"
#include "db/Columns.h"

namespace items {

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

// Selected rows are bold at 10 points, black on white; other rows are 8 points, with services on
// yellow.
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
    if (row.value(db::col::cadprod::revenda).toString() == codes::produto::Servico)
        style.background = Qt::yellow;
    return style;
}

ItemSearch::ItemSearch(QObject* parent) : ui::SearchList({}, 0, parent) {}

void ItemSearch::setTipo(TipoProduto tipo) {
    m_tipo = tipo;
    refresh();
}

void ItemSearch::setSomenteEstoque(bool somente) {
    m_somenteEstoque = somente;
    refresh();
}

// The same pattern is bound once for each of the four placeholders, matching description, EAN-13,
// reference or manufacturer code anywhere in the text. The kind and stock conditions come after
// the parenthesised group, so they apply to all four matches.
db::Statement ItemSearch::searchedIn(const QString& select, const QString& text) const {
    QString sql = select + QStringLiteral(" where (cadprod.descricao like concat('%', ?, '%')"
                                          " or cadprod.ean13 like concat('%', ?, '%')"
                                          " or cadprod.referencia like concat('%', ?, '%')"
                                          " or cadprod.codfabricante like concat('%', ?, '%'))");
    sql += filtroTipo(m_tipo);
    if (m_somenteEstoque)
        sql += QStringLiteral(" and cadprod.qtestoque>0");
    const QString pattern = db::likeText(text);
    return {sql, {pattern, pattern, pattern, pattern}};
}

} // namespace items
