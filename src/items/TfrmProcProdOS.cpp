/*
 * Product search used by item entry: five fixed columns over ProcProdOSLogic's records. Choosing a
 * row passes its code to the caller's callback, but only when the logic yields a code for that
 * row.
 */
#include "items/TfrmProcProdOS.h"

namespace items {

namespace {
using Format = ProductGrid::Format;

QList<ProductGrid::Column> columns() {
    return {
        {QStringLiteral("CÓDIGO"), QStringLiteral("codprod"), Format::Text},
        {QStringLiteral("COD.FABRICANTE"), QStringLiteral("codfabricante"), Format::Text},
        {QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao"), Format::Text},
        {QStringLiteral("ESTOQUE"), QStringLiteral("qtestoque"), Format::Number},
        {QStringLiteral("PREÇO"), QStringLiteral("punit"), Format::Money},
    };
}
} // namespace

TfrmProcProdOS::TfrmProcProdOS(Escolha onChoice, QWidget* parent)
    : ItemSearchWindow(std::make_unique<ProcProdOSLogic>(), columns(), parent),
      m_logic(static_cast<ProcProdOSLogic*>(&search())), m_onChoice(std::move(onChoice)) {
    setObjectName(QStringLiteral("frmProcProdOS"));
    setWindowTitle(QStringLiteral("Procura Itens"));
    const int widths[] = {70, 130, 400, 90, 90};
    for (int c = 0; c < 5; ++c)
        grid()->setColumnWidth(c, widths[c]);
    grid()->setMinimumWidth(820);
}

bool TfrmProcProdOS::choose(int row) {
    // A row the logic cannot resolve returns false and leaves the callback uncalled.
    const std::optional<qlonglong> codprod = m_logic->escolha(row);
    if (!codprod)
        return false;
    if (m_onChoice)
        m_onChoice(*codprod);
    return true;
}

} // namespace items
