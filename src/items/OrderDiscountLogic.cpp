#include "items/OrderDiscountLogic.h"

#include "db/Database.h"
#include "orders/ServiceOrder.h"
#include "ui/TextHelpers.h"

namespace items {

namespace {
const Fixed4 kCem = Fixed4::whole(100);

QString panelText(double value) {
    return ui::RetiraPonto(ui::FormataNumero(value));
}
} // namespace

DescEspecialLogic::Valores DescEspecialLogic::valoresDoPedido(const orders::ServiceOrder& order) {
    const orders::OrderTotals totals = orders::OrderTotals::read(order.number());
    const double percentual = order.isLoaded() ? order.value(QStringLiteral("percdesconto")).toDouble() : 0;
    return {panelText(totals.TotalReal), panelText(percentual), panelText(totals.Desconto),
            panelText(totals.TotalLiquido)};
}

DescEspecialLogic::DescEspecialLogic(orders::ServiceOrder& order, const Valores& valores) : m_order(order) {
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
    m_order.aplicaDesconto(valor(Campo::Desconto).toDouble());
}

} // namespace items
