#pragma once

#include "items/ItemSearch.h"

#include <QSqlRecord>

namespace items {

// "Consulta de Produtos" without its widgets: the filters, the list in the order the
// user clicked, the painting of the rows and the shortage report.
class ConsultaProdutosLogic : public ui::SearchList {
    Q_OBJECT
public:
    // "Filtros:", in the order the radio group shows them.
    enum class Filtro { Descricao, CodInterno, CodFabricante, CodBarras, Referencia, Aplicacao };

    explicit ConsultaProdutosLogic(QObject* parent = nullptr);

    static QString legenda(Filtro filtro); // the radio button
    static QString rotulo(Filtro filtro);  // the label over the search text
    static QString coluna(Filtro filtro);  // the column searched

    Filtro filtro() const { return m_filtro; }
    bool somenteEstoque() const { return m_somenteEstoque; }

    // Each change searches again; a new filter also empties the text.
    void setFiltro(Filtro filtro);
    void setSomenteEstoque(bool somente);

    // "QUANTIDADE:", at least two digits.
    QString quantidade() const;

    // A click on a column title: ascending first, descending when that column is
    // already ascending. Later lists keep the order.
    Qt::SortOrder ordenarPor(const QString& campo);
    const QString& campoOrdem() const { return m_campoOrdem; }
    Qt::SortOrder ordem() const { return m_ordem; }

    static RowStyle estilo(const QSqlRecord& row, bool selected);

    // "INFORMAR FALTA": the product is missing from stock; no customer and no order
    // are involved. The quantity is the text typed, decimal comma; a quantity that is
    // not above 0 reports nothing (a beep) and returns false. Throws db::Error.
    static bool informarFalta(const QSqlRecord& produto, const QString& quantidade);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    void arrange(QList<QSqlRecord>& rows) override;

private:
    Filtro m_filtro = Filtro::Descricao;
    bool m_somenteEstoque = false;
    QString m_campoOrdem; // empty: as the statement orders them
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
};

} // namespace items
