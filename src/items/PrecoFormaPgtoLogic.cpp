#include "items/PrecoFormaPgtoLogic.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

namespace items {

namespace {
// The standard price when there is one, else the list price.
const QString kBase = QStringLiteral("if(cadprod.prpadrao>0,cadprod.prpadrao,cadprod.punit)");

// A product's price for the payment means whose caddesconto row is joined as alias: goods take
// the means' discount off the base, rounded by the server to cents; without a discount (no row
// for the means, or a row without a percentage) they keep the list price. Services always keep
// the list price. The list and the choice both use it, so the price charged is the one shown.
QString precoDaForma(const QString& alias) {
    return QStringLiteral("if(cadprod.revenda='S', ifnull(round(%1*(100-%2.perdesc)/100,2), cadprod.punit), "
                          "cadprod.punit)")
        .arg(kBase, alias);
}
} // namespace

PrecoFormaPgtoLogic::Forma PrecoFormaPgtoLogic::formaDe(const QVariant& codmoeda) {
    QSqlQuery query =
        db::exec(QStringLiteral("select tipo, moeda from cadmoeda where codmoeda=?"), {codmoeda});
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString()};
}

PrecoFormaPgtoLogic::Forma PrecoFormaPgtoLogic::formaDoPedido(const orders::ServiceOrder& order) {
    if (!order.isLoaded())
        return {};
    return formaDe(order.value(db::col::pedido::CodMoeda));
}

const QList<PrecoFormaPgtoLogic::Coluna>& PrecoFormaPgtoLogic::colunasDePreco() {
    static const QList<Coluna> columns{
        {QStringLiteral("DINHEIRO"), QStringLiteral("DINHEIRO"), codes::moeda::Dinheiro},
        {QStringLiteral("DÉBITO"), QStringLiteral("DEBITO"), codes::moeda::CartaoDebito},
        {QStringLiteral("CARTÃO"), QStringLiteral("CARTAO"), codes::moeda::CartaoCredito},
        {QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE"), codes::moeda::Cheque},
        {QStringLiteral("PROMISSÓRIA"), QStringLiteral("PROMISSORIA"), codes::moeda::Promissoria},
        {QStringLiteral("DUPLICATA"), QStringLiteral("DUPLICATA"), codes::moeda::Duplicata},
    };
    return columns;
}

PrecoFormaPgtoLogic::PrecoFormaPgtoLogic(Forma forma, QObject* parent)
    : ItemSearch(parent), m_forma(std::move(forma)) {}

db::Statement PrecoFormaPgtoLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    QString select =
        QStringLiteral("select cadprod.codprod CODIGO, cadprod.Referencia, cadprod.descricao DESCRICAO,"
                       " cadprod.und, cadprod.qtestoque, cadmarcas.marca, %1 PRECO, cadprod.revenda")
            .arg(kBase);
    QString joins =
        QStringLiteral(" from cadprod left join cadmarcas on cadmarcas.codmarca=cadprod.CodMarca");
    // One join per means: each reads its single discount row once, not once per product.
    for (const Coluna& c : colunasDePreco()) {
        const QString alias = QStringLiteral("desc_") + c.campo;
        select += QStringLiteral(", %1 %2").arg(precoDaForma(alias), c.campo);
        joins += QStringLiteral(" left join caddesconto %1 on %1.tipo='%2'").arg(alias, c.tipo);
    }
    db::Statement statement = searchedIn(select + joins, text);
    statement.sql += QStringLiteral(" and cadprod.excluido='N' order by cadprod.descricao");
    return statement;
}

std::optional<PrecoFormaPgtoLogic::Escolha> PrecoFormaPgtoLogic::escolher(int row) const {
    if (row < 0 || row >= rows().size()) {
        ui::interaction().message(QStringLiteral("Atenção"),
                                  QStringLiteral("Selecione um produto ou serviço para prosseguir"),
                                  ui::Icon::Warning);
        return std::nullopt;
    }
    const qlonglong codprod = rows().at(row).value(QStringLiteral("CODIGO")).toLongLong();
    const std::optional<core::Money> preco = precoPara(codprod, m_forma.tipo);
    if (!preco)
        return std::nullopt;
    return Escolha{codprod, *preco};
}

std::optional<core::Money> PrecoFormaPgtoLogic::precoPara(qlonglong codprod, const QString& tipo) {
    QSqlQuery query = db::exec(QStringLiteral("select cadprod.codprod, cadprod.descricao, %1 PRECO"
                                              " from cadprod left join caddesconto on caddesconto.tipo=?"
                                              " where cadprod.codprod=?")
                                   .arg(precoDaForma(QStringLiteral("caddesconto"))),
                               {tipo, codprod});
    if (!query.next()) {
        // Deleted since it was listed or typed: no price at all rather than a price of 0.
        ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("Produto não encontrado"),
                                  ui::Icon::Warning);
        return std::nullopt;
    }
    return core::Money::fromVariant(query.value(QStringLiteral("PRECO")));
}

} // namespace items
