/*
 * Declares the customer-and-vehicle search window. It keeps the order editor by reference so the
 * customer picker it opens on request works on the same editor.
 */
#pragma once

#include "lookups/CustomerVehicleSearchLogic.h"
#include "ui/LookupWindow.h"

namespace lookups {

// The editor's customer-and-vehicle search (no caption).
class TfrmBuscaClienteChassi : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmBuscaClienteChassi(orders::OrderEditor& editor, QWidget* parent = nullptr);

    CustomerVehicleSearchLogic& logic() { return m_logic; }

protected:
    bool choose(int row) override;

private:
    orders::OrderEditor& m_editor;
    CustomerVehicleSearchLogic m_logic;
};

} // namespace lookups
