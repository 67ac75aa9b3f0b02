/*
 * Keeps the four values of the special discount as Money in an array indexed by Campo.
 * valoresDoPedido reads the order's totals and turns them into panel text, and the constructor
 * parses that text back. altera recalculates the other fields from the one typed, and sair hands
 * the discount to the order.
 */
#include "items/OrderDiscountLogic.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "orders/ServiceOrder.h"
#include "ui/TextHelpers.h"

namespace items {

using core::Money;

namespace {
// The 100 in percentage conversions.
const Money kCem = Money::whole(100);

QString panelText(Money value) {
    // Formats the value and removes thousands points, the form the editor's panel shows.
    return ui::RetiraPonto(ui::FormataNumero(value));
}
} // namespace

DescEspecialLogic::Valores DescEspecialLogic::valoresDoPedido(const orders::ServiceOrder& order) {
    const orders::OrderTotals totals = orders::OrderTotals::read(order.number());
    // An order not loaded starts at a 0 percentage.
    const Money percentual =
        order.isLoaded() ? Money::fromVariant(order.value(db::col::pedido::percdesconto)) : Money();
    return {panelText(totals.TotalReal), panelText(percentual), panelText(totals.Desconto),
            panelText(totals.TotalLiquido)};
}

DescEspecialLogic::DescEspecialLogic(orders::ServiceOrder& order, const Valores& valores) : m_order(order) {
    // Any unreadable text starts the field at 0.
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
        // Discount times 100 over the order value: order 200 and discount 30 give 15.
        return pedido == Money() ? Money() : Money::mulDiv(desconto, kCem, pedido);
    };
    // With an order of 200: typing 10% gives a discount of 20 and a net of 180; typing a net of
    // 170 gives a discount of 30 and 15%. A new order value keeps the discount and recalculates
    // the percentage and the net.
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
    // Only the discount value is passed to the order; the percentage is not.
    m_order.aplicaDesconto(valor(Campo::Desconto));
}

} // namespace items
