#pragma once

#include "items/ItemSearchWindow.h"
#include "items/PrecoFormaPgtoLogic.h"

#include <functional>

class QLabel;

namespace items {

// "PREÇO POR FORMA DE PAGAMENTO": products and services with their price for each
// payment means. Choosing a row hands its code and its price for the order's means to
// the window that opened it and closes.
class TfrmPrecoFormaPgto : public ItemSearchWindow {
    Q_OBJECT
public:
    using Escolha = std::function<void(qlonglong codprod, core::Money preco)>;
    // forma: the order's payment means, e.g. PrecoFormaPgtoLogic::formaDoPedido(editor).
    TfrmPrecoFormaPgto(PrecoFormaPgtoLogic::Forma forma, Escolha onChoice, QWidget* parent = nullptr);

    PrecoFormaPgtoLogic& logic() const { return *m_logic; }
    QLabel* paymentLabel() const { return m_moeda; }

protected:
    bool choose(int row) override;

private:
    PrecoFormaPgtoLogic* m_logic;
    Escolha m_onChoice;
    QLabel* m_moeda = nullptr;
};

} // namespace items
