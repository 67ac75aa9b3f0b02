/*
 * Product search that lists each item's price for each payment means. The grid has seven fixed
 * columns plus one money column per entry of PrecoFormaPgtoLogic::colunasDePreco(), each read from
 * the logic's records by field name. The order's means is shown above the grid. Choosing a row
 * passes the code and price that the logic yields for it to the callback.
 */
#include "items/TfrmPrecoFormaPgto.h"

#include "ui/Guarded.h"

#include <QGridLayout>
#include <QLabel>

namespace items {

namespace {
using Format = ProductGrid::Format;

// Each entry pairs a header with the record field it reads; the seven fixed columns come first and
// the price columns follow in the logic's order.
QList<ProductGrid::Column> columns() {
    QList<ProductGrid::Column> list{
        {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Format::Text},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referencia"), Format::Text},
        {QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"), Format::Text},
        {QStringLiteral("UND"), QStringLiteral("und"), Format::Text},
        {QStringLiteral("ESTOQUE"), QStringLiteral("qtestoque"), Format::Number},
        {QStringLiteral("MARCA"), QStringLiteral("marca"), Format::Text},
        {QStringLiteral("PREÇO"), QStringLiteral("PRECO"), Format::Money},
    };
    for (const PrecoFormaPgtoLogic::Coluna& c : PrecoFormaPgtoLogic::colunasDePreco())
        list.append({c.titulo, c.campo, Format::Money});
    return list;
}
} // namespace

TfrmPrecoFormaPgto::TfrmPrecoFormaPgto(PrecoFormaPgtoLogic::Forma forma, Escolha onChoice, QWidget* parent)
    : ItemSearchWindow(std::make_unique<PrecoFormaPgtoLogic>(std::move(forma)), columns(), parent),
      m_logic(static_cast<PrecoFormaPgtoLogic*>(&search())), m_onChoice(std::move(onChoice)) {
    setObjectName(QStringLiteral("frmPrecoFormaPgto"));
    setWindowTitle(QStringLiteral("PREÇO POR FORMA DE PAGAMENTO"));

    auto* caption = new QLabel(QStringLiteral("FORMA DE PAGAMENTO:"), contentPanel());
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_moeda = new QLabel(m_logic->forma().moeda, contentPanel());
    m_moeda->setObjectName(QStringLiteral("lblFormaPgto"));
    m_moeda->setAccessibleDescription(caption->text());
    bold.setPointSize(bold.pointSize() + 2);
    m_moeda->setFont(bold);
    m_moeda->setStyleSheet(QStringLiteral("color: #000080;"));
    searchRow()->addWidget(caption, 0, 3);
    searchRow()->addWidget(m_moeda, 1, 3);

    const int widths[] = {60, 100, 270, 45, 75, 95, 80};
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        grid()->setColumnWidth(c, c < 7 ? widths[c] : 90);
    grid()->setMinimumWidth(1290);
}

bool TfrmPrecoFormaPgto::choose(int row) {
    std::optional<PrecoFormaPgtoLogic::Escolha> escolha;
    // Returns false both when the logic's call fails under ui::guarded and when it yields no
    // choice for the row. The callback runs only after a choice, and only if one was given.
    if (!ui::guarded([&] { escolha = m_logic->escolher(row); }) || !escolha)
        return false;
    if (m_onChoice)
        m_onChoice(escolha->codprod, escolha->preco);
    return true;
}

} // namespace items
