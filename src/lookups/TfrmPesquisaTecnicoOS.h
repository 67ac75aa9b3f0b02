/*
 * Declares the technician search window. It owns its TechnicianPickerLogic, built on the order
 * editor, and exposes it through logic().
 */
#pragma once

#include "ui/LookupWindow.h"
#include "lookups/TechnicianPickerLogic.h"

namespace lookups {

// "Procura Técnico": the editor's employee picker.
class TfrmPesquisaTecnicoOS : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmPesquisaTecnicoOS(orders::OrderEditor& editor, QWidget* parent = nullptr);

    TechnicianPickerLogic& logic() { return m_logic; }

protected:
    bool choose(int row) override;

private:
    TechnicianPickerLogic m_logic;
};

} // namespace lookups
