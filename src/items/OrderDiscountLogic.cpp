#include "items/OrderDiscountLogic.h"

#include "db/Database.h"
#include "orders/OrderTotals.h"
#include "orders/OsEditorLogic.h"
#include "ui/TextHelpers.h"

namespace items {

namespace {
const Fixed4 kCem = Fixed4::whole(100);

QString panelText(double value) {
    return ui::RetiraPonto(ui::FormataNumero(value));
}
} // namespace

DescEspecialLogic::Valores DescEspecialLogic::valoresDoPedido(const orders::OsEditorLogic& editor) {
    const orders::OrderTotals totals = orders::OrderTotals::read(editor.numped);
    const double percentual =
        editor.tblPedido.isLoaded() ? editor.tblPedido.value(QStringLiteral("percdesconto")).toDouble() : 0;
    return {panelText(totals.TotalReal), panelText(percentual), panelText(totals.Desconto),
            panelText(totals.TotalLiquido)};
}

DescEspecialLogic::DescEspecialLogic(orders::OsEditorLogic& editor, const Valores& valores)
    : m_editor(editor) {
    ref(Campo::Pedido) = Fixed4::parse(valores.pedido).value_or(Fixed4());
    ref(Campo::Percentual) = Fixed4::parse(valores.percentual).value_or(Fixed4());
    ref(Campo::Desconto) = Fixed4::parse(valores.desconto).value_or(Fixed4());
    ref(Campo::Liquido) = Fixed4::parse(valores.liquido).value_or(Fixed4());
}

void DescEspecialLogic::altera(Campo campo, const QString& texto) {
    ref(campo) = Fixed4::parse(texto).value_or(Fixed4());
    const Fixed4 pedido = valor(Campo::Pedido);
    // An order worth 0 has no percentage to give.
    const auto percentualDe = [&pedido](Fixed4 desconto) {
        return pedido == Fixed4() ? Fixed4() : Fixed4::mulDiv(desconto, kCem, pedido);
    };
    switch (campo) {
    case Campo::Pedido:
    case Campo::Desconto:
        ref(Campo::Percentual) = percentualDe(valor(Campo::Desconto));
        ref(Campo::Liquido) = pedido - valor(Campo::Desconto);
        break;
    case Campo::Percentual:
        ref(Campo::Desconto) = Fixed4::mulDiv(valor(Campo::Percentual), pedido, kCem);
        ref(Campo::Liquido) = pedido - valor(Campo::Desconto);
        break;
    case Campo::Liquido:
        ref(Campo::Desconto) = pedido - valor(Campo::Liquido);
        ref(Campo::Percentual) = percentualDe(valor(Campo::Desconto));
        break;
    }
}

QString DescEspecialLogic::descontoTexto() const {
    return ui::RetiraPonto(texto(Campo::Desconto));
}

void DescEspecialLogic::sair() {
    if (!m_editor.tblPedido.isLoaded())
        return;
    try {
        m_editor.tblPedido.setValue(QStringLiteral("vldesconto"), valor(Campo::Desconto).toDouble());
    } catch (const db::Error&) {
        // The recalculation below reads the row as it is.
    }
    m_editor.recalculaDescontoPorValor();
    Q_EMIT m_editor.orderChanged();
}

} // namespace items
