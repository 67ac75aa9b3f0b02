#include "items/OrderDiscountLogic.h"

#include "db/Database.h"
#include "orders/OrderTotals.h"
#include "orders/OsEditorLogic.h"
#include "ui/TextHelpers.h"

namespace items {

using core::Money;

namespace {
const Money kCem = Money::whole(100);

QString panelText(Money value) {
    return ui::RetiraPonto(ui::FormataNumero(value));
}
} // namespace

DescEspecialLogic::Valores DescEspecialLogic::valoresDoPedido(const orders::OsEditorLogic& editor) {
    const orders::OrderTotals totals = orders::OrderTotals::read(editor.numped);
    const Money percentual = editor.tblPedido.isLoaded()
                                 ? Money::fromVariant(editor.tblPedido.value(QStringLiteral("percdesconto")))
                                 : Money();
    return {panelText(totals.TotalReal), panelText(percentual), panelText(totals.Desconto),
            panelText(totals.TotalLiquido)};
}

DescEspecialLogic::DescEspecialLogic(orders::OsEditorLogic& editor, const Valores& valores)
    : m_editor(editor) {
    ref(Campo::Pedido) = Money::parse(valores.pedido).value_or(Money());
    ref(Campo::Percentual) = Money::parse(valores.percentual).value_or(Money());
    ref(Campo::Desconto) = Money::parse(valores.desconto).value_or(Money());
    ref(Campo::Liquido) = Money::parse(valores.liquido).value_or(Money());
}

void DescEspecialLogic::altera(Campo campo, const QString& texto) {
    ref(campo) = Money::parse(texto).value_or(Money());
    const Money pedido = valor(Campo::Pedido);
    // An order worth 0 has no percentage to give.
    const auto percentualDe = [&pedido](Money desconto) {
        return pedido == Money() ? Money() : Money::mulDiv(desconto, kCem, pedido);
    };
    switch (campo) {
    case Campo::Pedido:
    case Campo::Desconto:
        ref(Campo::Percentual) = percentualDe(valor(Campo::Desconto));
        ref(Campo::Liquido) = pedido - valor(Campo::Desconto);
        break;
    case Campo::Percentual:
        ref(Campo::Desconto) = Money::mulDiv(valor(Campo::Percentual), pedido, kCem);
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
        m_editor.tblPedido.setValue(QStringLiteral("vldesconto"), valor(Campo::Desconto).toVariant());
    } catch (const db::Error&) {
        // The recalculation below reads the row as it is.
    }
    m_editor.recalculaDescontoPorValor();
    Q_EMIT m_editor.orderChanged();
}

} // namespace items
