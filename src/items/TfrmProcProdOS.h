#pragma once

#include "items/ItemSearchWindow.h"
#include "items/ProcProdOSLogic.h"

#include <functional>

namespace items {

// "Procura Itens": the product search of the item entry. Choosing a row hands its code
// to the window that opened it and closes.
class TfrmProcProdOS : public ItemSearchWindow {
    Q_OBJECT
public:
    using Escolha = std::function<void(qlonglong codprod)>;
    explicit TfrmProcProdOS(Escolha onChoice, QWidget* parent = nullptr);

    ProcProdOSLogic& logic() const { return *m_logic; }

protected:
    bool choose(int row) override;

private:
    ProcProdOSLogic* m_logic;
    Escolha m_onChoice;
};

} // namespace items
