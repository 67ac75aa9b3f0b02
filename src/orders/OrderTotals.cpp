#include "orders/OrderTotals.h"

#include "db/Database.h"

namespace orders {

OrderTotals OrderTotals::read(qlonglong numped, Scope scope) {
    QString from = QStringLiteral(" FROM pedidoitens,pedido where pedido.numped=pedidoitens.numped");
    if (scope != Scope::All) {
        from = QStringLiteral(" FROM pedidoitens,pedido,cadprod where pedido.numped=pedidoitens.numped"
                              " and cadprod.revenda='%1' and cadprod.codprod=pedidoitens.codprod")
                   .arg(scope == Scope::Products ? QStringLiteral("S") : QStringLiteral("N"));
    }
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
    if (!query.next())
        return totals;
    totals.hasLines = true;
    totals.Desconto = query.value(QStringLiteral("Desconto")).toDouble();
    totals.TotalReal = query.value(QStringLiteral("TotalReal")).toDouble();
    totals.TotalLiquido = query.value(QStringLiteral("TotalLiquido")).toDouble();
    totals.vlcusto = query.value(QStringLiteral("vlcusto")).toDouble();
    totals.vlcomissao = query.value(QStringLiteral("vlcomissao")).toDouble();
    totals.VLPCUSTOVENDA = query.value(QStringLiteral("VLPCUSTOVENDA")).toDouble();
    totals.PERLUCRO = query.value(QStringLiteral("PERLUCRO")).toDouble();
    totals.VLPCUSTOVENDAREAL = query.value(QStringLiteral("VLPCUSTOVENDAREAL")).toDouble();
    return totals;
}

} // namespace orders
