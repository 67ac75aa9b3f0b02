#pragma once

#include "lookups/HistoryLogic.h"
#include "ui/LookupWindow.h"

namespace lookups {

// "Histórico de Veículos": the vehicles matching the typed text, with the order lines of
// the vehicle under the cursor and the defects of its latest order.
class TfrmHistoricoVeiculos : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmHistoricoVeiculos(QWidget* parent = nullptr);

    VehicleSearchLogic& logic() { return m_logic; }
    StatementList& lines() { return m_lines; }
    StatementList& defects() { return m_defects; }

private:
    void currentVehicleChanged();

    VehicleSearchLogic m_logic;
    StatementList m_lines;
    StatementList m_defects;
};

} // namespace lookups
