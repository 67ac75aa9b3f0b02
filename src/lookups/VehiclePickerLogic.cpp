#include "lookups/VehiclePickerLogic.h"

#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/TextHelpers.h"

namespace lookups {

VehiclePickerLogic::VehiclePickerLogic(orders::ServiceOrder& order, QObject* parent)
    : ui::SearchList({{QStringLiteral("PLACA"), QStringLiteral("placa")},
                      {QStringLiteral("CHASSI"), QStringLiteral("numchassi")},
                      {QStringLiteral("MARCA"), QStringLiteral("marca")},
                      {QStringLiteral("MODELO"), QStringLiteral("modelo")},
                      {QStringLiteral("ANO"), QStringLiteral("ano")}},
                     0, parent),
      m_order(order), m_codcli(order.customerCode()) {
    search(QString());
    m_filtered = true;
}

db::Statement VehiclePickerLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // One customer's orders through the customer index: no pages.
    if (!m_filtered)
        return {orders::ServiceOrder::vehiclesStatement(), {m_codcli}};
    return {QStringLiteral("select placa, marca, modelo, ano, numchassi from pedido "
                           "where (placa is not null or marca is not null) and codcli=? "
                           "and (placa like concat('%', ?, '%') or numchassi like concat('%', ?, '%')) "
                           "group by placa, numchassi order by marca"),
            {m_codcli, text, text}};
}

bool VehiclePickerLogic::pick(int row) {
    if (row < 0 || row >= model()->rowCount())
        return false;
    const QSqlRecord& vehicle = model()->record(row);
    m_order.copy(vehicle,
                 {QStringLiteral("placa"), QStringLiteral("modelo"), QStringLiteral("ano"), QStringLiteral("Marca")});
    return true;
}

} // namespace lookups
