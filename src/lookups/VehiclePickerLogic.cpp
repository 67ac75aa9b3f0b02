/*
 * Backs the vehicle picker: a SearchList over one customer's vehicles. Until filtering is switched
 * on, its page statement is the order's own vehicle query. Afterwards it is a plate-or-chassis
 * LIKE search over that customer's orders. pick() copies the chosen row's plate, model, year and
 * brand into the order.
 */
#include "lookups/VehiclePickerLogic.h"

#include "db/Columns.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/TextHelpers.h"

namespace lookups {

namespace {
namespace pedido = db::col::pedido;
} // namespace

// The customer code is copied here, so a later change of the order's customer does not reach this
// list.
VehiclePickerLogic::VehiclePickerLogic(orders::ServiceOrder& order, QObject* parent)
    : ui::SearchList({{QStringLiteral("PLACA"), pedido::placa},
                      {QStringLiteral("CHASSI"), pedido::numchassi},
                      {QStringLiteral("MARCA"), pedido::Marca},
                      {QStringLiteral("MODELO"), pedido::modelo},
                      {QStringLiteral("ANO"), pedido::ano}},
                     0, parent),
      m_order(order), m_codcli(order.customerCode()) {
    // This first search runs while m_filtered is still false, so a statement built during it comes
    // from ServiceOrder::vehiclesStatement(). Setting the flag afterwards sends every later search
    // through the LIKE statement.
    search(QString());
    m_filtered = true;
}

db::Statement VehiclePickerLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // One customer's orders through the customer index: no pages.
    if (!m_filtered)
        return {orders::ServiceOrder::vehiclesStatement(), {m_codcli}};
    // The typed text is bound twice, once for plate and once for chassis. Rows with neither plate
    // nor brand are skipped. Grouping by plate and chassis lists each vehicle once, however many
    // orders carry it. Typing "12" matches both plate "ABC1234" and a chassis containing "12".
    return {QStringLiteral("select placa, marca, modelo, ano, numchassi from pedido "
                           "where (placa is not null or marca is not null) and codcli=? "
                           "and (placa like concat('%', ?, '%') or numchassi like concat('%', ?, '%')) "
                           "group by placa, numchassi order by marca"),
            {m_codcli, db::likeText(text), db::likeText(text)}};
}

bool VehiclePickerLogic::pick(int row) {
    // An out-of-range row, including -1 or any row of an empty list, writes nothing to the order.
    if (row < 0 || row >= model()->rowCount())
        return false;
    const QSqlRecord& vehicle = model()->record(row);
    // Only these four columns reach the order; the chassis shown in the list is not copied.
    m_order.copy(vehicle, {pedido::placa, pedido::modelo, pedido::ano, pedido::Marca});
    return true;
}

} // namespace lookups
