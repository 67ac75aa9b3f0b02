#pragma once

#include "items/OrderDiscountLogic.h"
#include "ui/TfrmModelo.h"

#include <QHash>
#include <optional>

class QLineEdit;
class QPushButton;

namespace items {

// "DESCONTO ESPECIAL": a discount on the whole open order, typed as a percentage, a
// value or the wanted net value. "Sair [ESC]" hands the discount to the order editor,
// which recalculates the order from the value, and closes.
class TfrmDescEspecial : public ui::TfrmModelo {
    Q_OBJECT
public:
    using Campo = DescEspecialLogic::Campo;

    // Starts from the order's totals and its percentage.
    explicit TfrmDescEspecial(orders::ServiceOrder& order, QWidget* parent = nullptr);
    // Starts from the texts of the editor's totals panel.
    TfrmDescEspecial(orders::ServiceOrder& order, const DescEspecialLogic::Valores& valores,
                     QWidget* parent = nullptr);

    DescEspecialLogic& logic() { return m_logic; }
    QLineEdit* edit(Campo campo) const { return m_edits.value(int(campo)); }
    QPushButton* exitButton() const { return m_sair; }
    // What the editor's discount field shows now: no thousands points.
    QString descontoTexto() const { return m_logic.descontoTexto(); }

protected:
    bool windowKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showValues(std::optional<Campo> typing);
    void leave();

    DescEspecialLogic m_logic;
    QHash<int, QLineEdit*> m_edits;
    QPushButton* m_sair = nullptr;
};

} // namespace items
