/*
 * Builds one order's totals from its lines in a single statement grouped by the order. The scope
 * either takes every line or joins cadprod to keep only resale products or only the rest. The
 * row's columns are read by their aliases into Money fields. An order with no lines, or none in
 * the scope, returns no row and so leaves the zero-filled default with hasLines false.
 */
#include "orders/OrderTotals.h"

#include "db/Database.h"

namespace orders {

OrderTotals OrderTotals::read(qlonglong numped, Scope scope) {
    QString from = QStringLiteral(" FROM pedidoitens,pedido where pedido.numped=pedidoitens.numped");
    // Products keeps lines whose product has revenda 'S'; Services keeps those with 'N'.
    if (scope != Scope::All) {
        from = QStringLiteral(" FROM pedidoitens,pedido,cadprod where pedido.numped=pedidoitens.numped"
                              " and cadprod.revenda='%1' and cadprod.codprod=pedidoitens.codprod")
                   .arg(scope == Scope::Products ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // vldesconto belongs to the order, not the lines, so it is subtracted once, after the lines
    // are summed. PERLUCRO is (net − quantity × (price − profit)) × 100 / net, truncated to three
    // decimals: a net of 200 against 150 gives 25.000. A zero net sum makes the division NULL,
    // which ifnull turns into 0.
    QSqlQuery query = db::exec(
        QStringLiteral(" SELECT sum(pedidoitens.qt),"
                       " ifnull((pedido.vldesconto),0) Desconto,"
                       " ifnull(sum(pedidoitens.vlliq),0) TotalReal,"
                       " ifnull(sum(pedidoitens.vlliq),0) - (ifnull((pedido.vldesconto),0)) TotalLiquido    ,"
                       " ifnull(SUM(pedidoitens.vlcusto),0) vlcusto,"
                       " ifnull(SUM(pedidoitens.vlcomissao),0) vlcomissao,"
                       " ifnull(SUM(pedidoitens.QT*(pedidoitens.PUNIT-pedidoitens.VLLUCRO)),0) VLPCUSTOVENDA,"
                       " ifnull(TRUNCATE( (((SUM(pedidoitens.vlliq))-SUM(pedidoitens.QT*(pedidoitens.PUNIT-"
                       "pedidoitens.VLLUCRO)))*100)/(SUM(pedidoitens.vlliq)),3),0) PERLUCRO,"
                       " ifnull(SUM(pedidoitens.PCUSTO*pedidoitens.qt),0) VLPCUSTOVENDAREAL,"
                       " ((ifnull(sum(pedidoitens.VLLUCROREAL),0)-pedido.vldesconto)*100)/ "
                       "ifnull(sum(pedidoitens.vlliq),0) PERLUCROREAL") +
            from + QStringLiteral(" and pedidoitens.numped=? group by pedido.numped"),
        {numped});
    OrderTotals totals;
    // No grouped row means no line matched: every figure stays zero and hasLines stays false.
    if (!query.next())
        return totals;
    totals.hasLines = true;
    // Values are read by alias, so the order of the select's columns does not matter here.
    totals.Desconto = core::Money::fromVariant(query.value(QStringLiteral("Desconto")));
    totals.TotalReal = core::Money::fromVariant(query.value(QStringLiteral("TotalReal")));
    totals.TotalLiquido = core::Money::fromVariant(query.value(QStringLiteral("TotalLiquido")));
    totals.vlcusto = core::Money::fromVariant(query.value(QStringLiteral("vlcusto")));
    totals.vlcomissao = core::Money::fromVariant(query.value(QStringLiteral("vlcomissao")));
    totals.VLPCUSTOVENDA = core::Money::fromVariant(query.value(QStringLiteral("VLPCUSTOVENDA")));
    totals.PERLUCRO = core::Money::fromVariant(query.value(QStringLiteral("PERLUCRO")));
    totals.VLPCUSTOVENDAREAL = core::Money::fromVariant(query.value(QStringLiteral("VLPCUSTOVENDAREAL")));
    return totals;
}

} // namespace orders
