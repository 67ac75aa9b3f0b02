#pragma once

#include "core/Money.h"

#include <QString>
#include <array>

namespace orders {
class ServiceOrder;
}

namespace items {

// "DESCONTO ESPECIAL" without its widgets: a discount on the whole open order, typed
// as a percentage, a value or the wanted net value. The other two follow the one
// typed; leaving hands the discount to the order editor.
class DescEspecialLogic {
public:
    enum class Campo { Pedido, Percentual, Desconto, Liquido };

    // The four starting texts as the editor's totals panel shows them, thousands
    // points removed.
    struct Valores {
        QString pedido;
        QString percentual;
        QString desconto;
        QString liquido;
    };
    // The editor's gross total, percentage, discount and net total. Throws db::Error.
    static Valores valoresDoPedido(const orders::ServiceOrder& order);

    DescEspecialLogic(orders::ServiceOrder& order, const Valores& valores);

    core::Money valor(Campo campo) const { return m_valores[std::size_t(campo)]; }
    // Two decimals with thousands points.
    QString texto(Campo campo) const { return valor(campo).toString(2); }

    // The user typed into a field: it takes the value (0 when unreadable) and the
    // others follow from it and the order value.
    void altera(Campo campo, const QString& texto);

    // The text the editor's discount field gets: no thousands points.
    QString descontoTexto() const;
    // Leaving: the order row gets the discount and the editor recalculates from the
    // value. Throws db::Error.
    void sair();

private:
    core::Money& ref(Campo campo) { return m_valores[std::size_t(campo)]; }

    orders::ServiceOrder& m_order;
    std::array<core::Money, 4> m_valores{};
};

} // namespace items
