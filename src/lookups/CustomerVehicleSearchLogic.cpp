/*
 * Vehicle search for the order editor: pages of customers, each expanded into one row per distinct
 * chassis and plate of that customer's service orders. Paging counts customers, not rows, which is
 * why morePagesAfter counts distinct codes. pick loads the customer and vehicle into the editor's
 * order and keeps the customer's unpaid instalments in m_debitos. It then hands over to the
 * customer picker when no customer code is left.
 */
#include "lookups/CustomerVehicleSearchLogic.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

#include <QSet>
#include <QSqlQuery>

namespace lookups {

namespace {
namespace cadcliente = db::col::cadcliente;
namespace pedido = db::col::pedido;
} // namespace

CustomerVehicleSearchLogic::CustomerVehicleSearchLogic(orders::OrderEditor& editor, QObject* parent)
    : ui::SearchList({{QStringLiteral("CÓDIGO"), cadcliente::codcli},
                      {QStringLiteral("CLIENTE"), cadcliente::cliente},
                      {QStringLiteral("FANTASIA"), cadcliente::fantasia},
                      {QStringLiteral("CHASSI"), pedido::numchassi},
                      {QStringLiteral("PLACA"), pedido::placa},
                      {QStringLiteral("CPF"), cadcliente::cpf},
                      {QStringLiteral("CNPJ"), cadcliente::cnpj}},
                     kPageSize, parent),
      m_editor(editor) {
    // The first search runs before UsaChassi is read. If that read fails, the error is shown and
    // the flag stays false.
    search(QString());
    try {
        m_usaChassi =
            db::scalar(QStringLiteral("select UsaChassi from paramgerais")).toString() == QLatin1String("S");
    } catch (const db::Error& error) {
        ui::showError(error.message());
    }
}

db::Statement CustomerVehicleSearchLogic::pageStatement(const QString& text, const QSqlRecord* after) const {
    // A page is a run of customers in name order, each with all of his vehicles: grouping
    // a million orders to sort them by name is never needed. A customer counts only with a
    // service order; the scalar subquery looks that up per customer, where an EXISTS would
    // be turned into a scan of every order.
    db::Statement customers{
        QStringLiteral("select codcli, cliente, fantasia, cnpj, cpf from cadcliente where (cliente like "
                       "concat('%', ?, '%') or fantasia like concat('%', ?, '%') or cpf like concat('%', ?, "
                       "'%') or cnpj like concat('%', ?, '%')) and codcli<>1"),
        QVariantList(4, db::likeText(text))};
    if (after) {
        // Paging keys on the last row's customer. The outer order begins with c.cliente, c.codcli,
        // so the last row of a page always belongs to its last customer.
        const db::Statement next =
            ui::rowsAfter(cadcliente::cliente, cadcliente::codcli, after->value(cadcliente::cliente),
                          after->value(cadcliente::codcli));
        customers.sql += next.sql;
        customers.values += next.values;
    }
    customers.sql +=
        QStringLiteral(" and (select 1 from pedido where pedido.codcli=cadcliente.codcli and "
                       "pedido.tipoos='S' limit 1) is not null order by cliente, codcli limit %1")
            .arg(pageSize());
    // The inner query limits the number of customers; the join then adds their service orders, and
    // the grouping keeps one row per chassis, plate and customer. The outer query adds no
    // placeholders, so the inner values are the whole list.
    return {QStringLiteral("select c.codcli, c.cliente, c.fantasia, c.cnpj, c.cpf, pedido.numchassi, "
                           "pedido.placa from (") +
                customers.sql +
                QStringLiteral(") c join pedido on pedido.codcli=c.codcli and pedido.tipoos='S' "
                               "group by pedido.numchassi, c.codcli, pedido.placa "
                               "order by c.cliente, c.codcli, pedido.numchassi, pedido.placa"),
            customers.values};
}

bool CustomerVehicleSearchLogic::morePagesAfter(const QList<QSqlRecord>& page) const {
    QSet<qlonglong> customers;
    for (const QSqlRecord& row : page)
        customers.insert(row.value(cadcliente::codcli).toLongLong());
    // A page is full when it holds pageSize customers, whatever its row count. With kPageSize 100,
    // 100 customers spread over 240 rows means more may follow, while 37 customers means the end.
    return customers.size() >= pageSize();
}

QList<QSqlRecord> CustomerVehicleSearchLogic::debitos(qlonglong codcli) {
    // Only instalments without a payment date are read.
    QSqlQuery query = db::exec(
        QStringLiteral("SELECT contasreceber.codcli,cadcliente.cliente,contasreceber.numped, "
                       "contasreceber.parcela,contasreceber.dtfaturamento,contasreceber.dtvencimento, "
                       "CURRENT_DATE-contasreceber.dtvencimento,contasreceber.vlliq "
                       "FROM contasreceber ,cadcliente WHERE contasreceber.codcli=cadcliente.codcli "
                       "AND contasreceber.dtquitacao IS NULL AND cadcliente.codcli=? "
                       "order by contasreceber.dtvencimento"),
        {codcli});
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.record();
    return rows;
}

bool CustomerVehicleSearchLogic::pick(int row) {
    if (row < 0 || row >= model()->rowCount())
        return false;
    const QSqlRecord chosen = model()->record(row);
    try {
        // Only an editor at rest starts a new order; an unsaved one takes the values as it is.
        if (m_editor.isIdle())
            m_editor.novo();
        orders::ServiceOrder& order = m_editor.order();
        order.setCustomerCodeText(chosen.value(cadcliente::codcli).toString());
        // Only chassis and plate are copied from the row; the customer goes in through its code.
        order.copy(chosen, {pedido::numchassi, pedido::placa});
        // The debts are loaded before the customer lookup, so debitosDoCliente already holds them
        // when ProcuraCliente runs.
        m_debitos = debitos(chosen.value(cadcliente::codcli).toLongLong());
        if (order.customerCodeText().isEmpty())
            Q_EMIT customerPickerRequested();
        m_editor.ProcuraCliente();
    } catch (const db::Error& error) {
        // An error from any step is shown and reported as false; the steps already done are not
        // undone.
        ui::showError(error.message());
        return false;
    }
    return true;
}

} // namespace lookups
