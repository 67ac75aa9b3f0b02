/*
 * Reads a service order's data for printing straight from the database, one query per call, with
 * nothing cached between prints. Callers pass the order number to readOrderWithCustomer and
 * readItems, then turn values into text with columnText and quantityText.
 */
#include "documents/OrderReading.h"

#include "db/Database.h"

namespace documents {

QSqlRecord readOrderWithCustomer(qlonglong numped) {
    QSqlQuery query = db::exec(
        QStringLiteral(
            "select pedido.*, cadcliente.cliente as nomecliente, cadcliente.endereco, cadcliente.bairro, "
            "cadcliente.cidade, cadcliente.uf, cadcliente.cep, cadcliente.tel1, cadcliente.tel2, "
            "cadcliente.tel3 "
            "from pedido left join cadcliente on cadcliente.codcli = pedido.codcli "
            "where pedido.numped = ?"),
        {numped});
    return query.next() ? query.record() : QSqlRecord();
}

QList<PrintedItem> readItems(qlonglong numped) {
    // The left join lets a line whose product is gone still print, with blank description, unit
    // and revenda. Columns are read by position, so their order in the select must match
    // PrintedItem's fields.
    QSqlQuery query =
        db::exec(QStringLiteral("select pedidoitens.codprod, cadprod.descricao, cadprod.und, "
                                "pedidoitens.qt, pedidoitens.punit, pedidoitens.vlliq, cadprod.revenda "
                                "from pedidoitens left join cadprod on cadprod.codprod = pedidoitens.codprod "
                                "where pedidoitens.numped = ? order by pedidoitens.coditem"),
                 {numped});
    QList<PrintedItem> items;
    while (query.next()) {
        items << PrintedItem{query.value(0).toString(),
                             query.value(1).toString(),
                             query.value(2).toString(),
                             core::Money::fromVariant(query.value(3)),
                             core::Money::fromVariant(query.value(4)),
                             core::Money::fromVariant(query.value(5)),
                             query.value(6).toString()};
    }
    return items;
}

QString quantityText(core::Money quantity) {
    // Four decimals, then trailing zeros stripped: "2,5000" becomes "2,5", and "1,0000" becomes
    // "1," whose comma is then dropped.
    QString plain = quantity.toPlainString(4);
    while (plain.endsWith(u'0'))
        plain.chop(1);
    if (plain.endsWith(u','))
        plain.chop(1);
    return plain;
}

QString columnText(const QSqlRecord& record, const QString& column) {
    return record.value(column).toString();
}

} // namespace documents
