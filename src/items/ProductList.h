#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>

namespace db {
class AsyncQuery;
}

namespace items {

struct Statement {
    QString sql;
    QVariantList values;
};

// A search text bound into a like pattern: an empty text must bind as '' and not as
// null, or the pattern matches nothing.
QString likeText(const QString& text);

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

// The product lists that follow the typing: each change runs the search on a connection
// of its own, and only the newest answer becomes the list. A catalog has thousands of
// products and a substring search can't use an index.
class ProductList : public QObject {
    Q_OBJECT
public:
    explicit ProductList(QObject* parent = nullptr);
    ~ProductList() override;

    const QList<QSqlRecord>& rows() const { return m_rows; }
    // True from a search until its list has arrived.
    bool isBusy() const;

Q_SIGNALS:
    void listed();

protected:
    void run(const Statement& statement);
    // A chance to order the rows before they are shown.
    virtual void arrange(QList<QSqlRecord>& rows);
    QList<QSqlRecord>& mutableRows() { return m_rows; }

private:
    std::unique_ptr<db::AsyncQuery> m_query;
    QList<QSqlRecord> m_rows;
};

// The item searches: a text found in the description, barcode, reference or maker's
// code, a kind of product and the stock box; each change searches again.
class ItemSearch : public ProductList {
    Q_OBJECT
public:
    using ProductList::ProductList;

    const QString& texto() const { return m_texto; }
    TipoProduto tipo() const { return m_tipo; }
    bool somenteEstoque() const { return m_somenteEstoque; }

    void setTexto(const QString& texto);
    void setTipo(TipoProduto tipo);
    void setSomenteEstoque(bool somente);
    void pesquisar() { run(statement()); }
    virtual Statement statement() const = 0;

protected:
    // " where (descricao like ... or codfabricante like ...)" with its values, the kind
    // and the stock box; the caller adds the rest.
    Statement searchedIn(const QString& select) const;

private:
    QString m_texto;
    TipoProduto m_tipo = TipoProduto::Todos;
    bool m_somenteEstoque = false;
};

} // namespace items
