#pragma once

#include "core/Money.h"
#include "items/ItemSearch.h"

#include <optional>

namespace orders {
class ServiceOrder;
}

namespace items {

// "PREÇO POR FORMA DE PAGAMENTO" without its widgets: products and services with their
// price for each payment means; a choice hands back the code and the price for the
// order's payment means.
class PrecoFormaPgtoLogic : public ItemSearch {
    Q_OBJECT
public:
    // The order's payment means: cadmoeda.tipo and its name.
    struct Forma {
        QString tipo;
        QString moeda;
    };
    // The payment means of a cadmoeda code; empty when there is none. Throws db::Error.
    static Forma formaDe(const QVariant& codmoeda);
    // The payment means of the order open in the editor.
    static Forma formaDoPedido(const orders::ServiceOrder& order);

    // The list's price columns: title, result column, cadmoeda.tipo.
    struct Coluna {
        QString titulo;
        QString campo;
        QString tipo;
    };
    static const QList<Coluna>& colunasDePreco();

    explicit PrecoFormaPgtoLogic(Forma forma, QObject* parent = nullptr);

    const Forma& forma() const { return m_forma; }

    struct Escolha {
        qlonglong codprod;
        core::Money preco;
    };
    // The chosen row with its price for the order's means. Without a listed row the user
    // is told to pick one. Throws db::Error.
    std::optional<Escolha> escolher(int row) const;
    // A product's price for a payment means, as the list shows it: goods take the means'
    // discount off their standard price, and keep their list price without a discount for
    // the means. When the product is gone the user is told so and there is no price.
    // Throws db::Error.
    static std::optional<core::Money> precoPara(qlonglong codprod, const QString& tipo);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    Forma m_forma;
};

} // namespace items
