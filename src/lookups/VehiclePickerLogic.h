#pragma once

#include "ui/SearchList.h"

namespace orders {
class OrderEditor;
class ServiceOrder;
}

namespace lookups {

// The vehicles of the editor's customer, narrowed by plate or chassis; the pick fills
// the editor's vehicle.
class VehiclePickerLogic : public ui::SearchList {
    Q_OBJECT
public:
    // Opens with the editor's own list of the customer's vehicles.
    explicit VehiclePickerLogic(orders::ServiceOrder& order, QObject* parent = nullptr);

    // Writes plate, model, year and brand into the editor's order. False when there is no row.
    bool pick(int row);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    orders::ServiceOrder& m_order;
    qlonglong m_codcli;
    bool m_filtered = false; // false until the user types: the editor's statement is shown
};

} // namespace lookups
