#pragma once

#include "ui/SearchList.h"

#include <QString>

namespace items {

// How a grid paints one product row; transparent and 0 keep the grid's own.
struct RowStyle {
    Qt::GlobalColor background = Qt::transparent;
    Qt::GlobalColor foreground = Qt::transparent;
    bool bold = false;
    int pointSize = 0;
    bool operator==(const RowStyle&) const = default;
};

// "TIPO DE PRODUTO" of the item searches.
enum class TipoProduto { Produtos, Servicos, Todos };
// " and cadprod.revenda=..." for a kind, empty for "TODOS".
QString filtroTipo(TipoProduto tipo);

// The item searches' rows: services on yellow unless selected, the selected row bold
// in size 10 black on white, the others in size 8.
RowStyle itemSearchStyle(const QSqlRecord& row, bool selected);

// The item searches: a text found in the description, barcode, reference or maker's
// code, a kind of product and the stock box; each change searches again. A catalog
// has thousands of products and a substring search can't use an index: the list
// follows the typing from a connection of its own. The window chooses the columns.
class ItemSearch : public ui::SearchList {
    Q_OBJECT
public:
    explicit ItemSearch(QObject* parent = nullptr);

    TipoProduto tipo() const { return m_tipo; }
    bool somenteEstoque() const { return m_somenteEstoque; }

    void setTipo(TipoProduto tipo);
    void setSomenteEstoque(bool somente);

protected:
    // " where (descricao like ... or codfabricante like ...)" with its values, the kind
    // and the stock box; the caller adds the rest.
    db::Statement searchedIn(const QString& select, const QString& text) const;

private:
    TipoProduto m_tipo = TipoProduto::Todos;
    bool m_somenteEstoque = false;
};

} // namespace items
