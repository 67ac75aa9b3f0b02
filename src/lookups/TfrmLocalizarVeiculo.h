#pragma once

#include "ui/LookupWindow.h"
#include "lookups/VehiclePickerLogic.h"

namespace lookups {

// "LOCALIZAR VEÍCULO": one of the editor's customer's vehicles into the order.
class TfrmLocalizarVeiculo : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmLocalizarVeiculo(orders::OrderEditor& editor, QWidget* parent = nullptr);

    VehiclePickerLogic& logic() { return m_logic; }

protected:
    bool choose(int row) override;

private:
    VehiclePickerLogic m_logic;
};

} // namespace lookups
