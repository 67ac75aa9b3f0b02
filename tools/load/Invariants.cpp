/*
 * Takes a starting snapshot of stock figures and later checks that the database is still
 * consistent with them and with itself. The constructor reads kStock once and keeps one figure per
 * product. check() runs kStock again and compares each product with its snapshot, then runs
 * several SQL queries in which every row returned is a fault, each formatted by faults(). The
 * checks always come back in the same order, and a check holds when its fault list is empty. The
 * checks on lines, totals and requests only cover orders numbered from m_primeiroPedido on, so
 * orders from before the run are left alone.
 */
#include "load/Invariants.h"

#include "db/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace load {

namespace {

// Stock plus what the lines of orders that take stock hold, per product.
const QString kStock = QStringLiteral(
    "select p.codprod, p.revenda, p.qtestoque + ifnull((select sum(i.qt) from pedidoitens i join pedido o "
    "on o.numped = i.numped where i.codprod = p.codprod and o.tipopedido <> 'O'), 0), p.qtestoque "
    "from cadprod p where p.codprod in (select distinct codprod from pedidoitens) or p.qtestoque <> 0");

// The columns are doubles: sums of four-decimal figures differ only far below a cent.
bool differ(double a, double b) {
    // The tolerance is one ten-thousandth: 10.00005 against 10 is no fault, while 10.0002 against
    // 10 is.
    return std::fabs(a - b) > 0.0001;
}

// Each row returned is one fault. Its columns fill the format's placeholders in select order, so
// %1 is the first column. An empty result gives an empty list, which means the check holds.
QStringList faults(const QString& sql, const QVariantList& values, const QString& format) {
    QStringList found;
    QSqlQuery query = db::exec(sql, values);
    while (query.next()) {
        QString text = format;
        for (int i = 0; i < query.record().count(); ++i)
            text = text.arg(query.value(i).toString());
        found << text;
    }
    return found;
}

} // namespace

// The snapshot must be taken before any workstation acts, because check() measures every product
// against these figures.
Invariants::Invariants(qlonglong primeiroPedido) : m_primeiroPedido(primeiroPedido) {
    QSqlQuery query = db::exec(kStock);
    while (query.next()) {
        // For a product sold from stock (revenda 'S') the kept figure is stock plus quantities on
        // lines of non-'O' orders, and a move between stock and a line leaves it unchanged. For
        // anything else it is the bare stock.
        if (query.value(1).toString() == QLatin1String("S"))
            m_merchandise.insert(query.value(0).toLongLong(), query.value(2).toDouble());
        else
            m_fixed.insert(query.value(0).toLongLong(), query.value(3).toDouble());
    }
}

QList<Invariants::Check> Invariants::check(const QHash<qlonglong, int>& approvedOnce) const {
    QList<Check> checks;

    Check estoque{QStringLiteral("estoque = inicial - linhas de pedidos que não são orçamento"), {}};
    QSqlQuery stock = db::exec(kStock);
    while (stock.next()) {
        const qlonglong codprod = stock.value(0).toLongLong();
        const bool merchandise = stock.value(1).toString() == QLatin1String("S");
        // Example: merchandise starts at stock 10 with lines holding 2, which snapshots 12. A line
        // of 3 then takes stock to 7 and lines to 5, so the figure is still 12.
        const double now = stock.value(merchandise ? 2 : 3).toDouble();
        // A product missing from the snapshot is expected to be 0, so one that gains stock or
        // lines during the run shows up as a fault.
        const double start = (merchandise ? m_merchandise : m_fixed).value(codprod, 0);
        if (differ(now, start))
            estoque.faults << QStringLiteral("produto %1: esperado %2, encontrado %3")
                                  .arg(codprod)
                                  .arg(start, 0, 'f', 4)
                                  .arg(now, 0, 'f', 4);
    }
    checks << estoque;

    // Only service orders (TipoOS 'S') with a positive queue position are counted. group_concat
    // names the orders that share a position.
    checks << Check{QStringLiteral("nenhuma posição da fila repetida"),
                    faults(QStringLiteral("select Sequencia, count(*), group_concat(numped) from pedido "
                                          "where TipoOS = 'S' and Sequencia > 0 group by Sequencia "
                                          "having count(*) > 1"),
                           {}, QStringLiteral("posição %1 em %2 pedidos: %3"))};

    checks << Check{
        QStringLiteral("nenhum número de pedido repetido"),
        faults(QStringLiteral("select numped, count(*) from pedido group by numped having count(*) > 1"), {},
               QStringLiteral("pedido %1 %2 vezes"))};

    // A fault is a line whose order no longer exists, at any number. For orders from the run it is
    // also a line whose defect is null ('nulo') or belongs to another order.
    checks << Check{
        QStringLiteral("toda linha tem pedido e um defeito desse pedido"),
        faults(QStringLiteral("select i.coditem, i.numped, ifnull(i.codproblema, 'nulo') from pedidoitens i "
                              "left join pedido o on o.numped = i.numped left join problemaitens d on "
                              "d.codproblema = i.codproblema and d.numped = i.numped where o.numped is null "
                              "or (i.numped >= ? and d.codproblema is null)"),
               {m_primeiroPedido}, QStringLiteral("linha %1 do pedido %2, defeito %3"))};

    // Missing values count as 0, and an order with no lines has a sum of 0. The tolerance is half
    // a cent. The total must equal the sum of the lines' vlliq, and the net value must equal the
    // total minus the discount.
    checks << Check{
        QStringLiteral("os totais de cada pedido são as suas linhas"),
        faults(
            QStringLiteral(
                "select o.numped, ifnull(o.vltotal, 0), ifnull(t.soma, 0), ifnull(o.vlliquido, 0), "
                "ifnull(o.vldesconto, 0) from pedido o left join (select numped, sum(vlliq) soma from "
                "pedidoitens where numped >= ? group by numped) t on t.numped = o.numped where o.numped >= ? "
                "and (abs(ifnull(o.vltotal, 0) - ifnull(t.soma, 0)) > 0.005 or abs(ifnull(o.vlliquido, 0) - "
                "(ifnull(o.vltotal, 0) - ifnull(o.vldesconto, 0))) > 0.005)"),
            {m_primeiroPedido, m_primeiroPedido},
            QStringLiteral("pedido %1: total %2, linhas %3, líquido %4, desconto %5"))};

    Check solicitacoes{QStringLiteral("toda solicitação aprovada tem exatamente uma linha"), {}};
    // The third column counts lines matching the request's order, defect, product and quantity to
    // within 1e-6. The fraction a request's quantity carries is what ties a line to its request.
    // The fourth column tells whether the order still exists.
    QSqlQuery aprovadas = db::exec(
        QStringLiteral(
            "select s.codsolicitacao, s.status, (select count(*) from pedidoitens i where i.numped = "
            "s.numped and i.codproblema = s.codproblema and i.codprod = s.codprod and abs(i.qt - s.qt) "
            "< 0.000001), (select count(*) from pedido o where o.numped = s.numped) from "
            "solicitacaoitens s where s.numped >= ?"),
        {m_primeiroPedido});
    while (aprovadas.next()) {
        const qlonglong codigo = aprovadas.value(0).toLongLong();
        const bool aprovada = aprovadas.value(1).toString() == QLatin1String("A");
        const int linhas = aprovadas.value(2).toInt();
        const bool pedido = aprovadas.value(3).toInt() == 1;
        // Requests on deleted orders are skipped, since their lines went with the order.
        if (pedido && aprovada && linhas != 1)
            solicitacoes.faults
                << QStringLiteral("solicitação %1 aprovada com %2 linhas").arg(codigo).arg(linhas);
        if (pedido && !aprovada && linhas != 0)
            solicitacoes.faults
                << QStringLiteral("solicitação %1 não aprovada com %2 linhas").arg(codigo).arg(linhas);
        // A count above 1 means more than one workstation reported approving the same request.
        if (approvedOnce.value(codigo) > 1)
            solicitacoes.faults << QStringLiteral("solicitação %1 aprovada por %2 estações")
                                       .arg(codigo)
                                       .arg(approvedOnce.value(codigo));
        // A request a workstation reported approved must be stored with status 'A'. The stored
        // status is shown as found.
        if (approvedOnce.contains(codigo) && !aprovada)
            solicitacoes.faults << QStringLiteral("solicitação %1 relatada aprovada, gravada %2")
                                       .arg(codigo)
                                       .arg(aprovadas.value(1).toString());
    }
    checks << solicitacoes;
    return checks;
}

} // namespace load
