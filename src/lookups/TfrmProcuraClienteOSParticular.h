/*
 * Customer lookup window built on ui::LookupWindow for the order editor. It owns a
 * ClientPickerLogic and a count label, exposes both to callers, and overrides choose(row) to act
 * on the row the user picks.
 */
#pragma once

#include "lookups/ClientPickerLogic.h"
#include "ui/LookupWindow.h"

namespace lookups {

// "Procura Cliente": the editor's customer picker.
class TfrmProcuraClienteOSParticular : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmProcuraClienteOSParticular(orders::OrderEditor& editor, QWidget* parent = nullptr);

    ClientPickerLogic& logic() { return m_logic; }
    QLabel* countLabel() const { return m_count; }

protected:
    bool choose(int row) override;

private:
    ClientPickerLogic m_logic;
    QLabel* m_count;
};

} // namespace lookups
