#pragma once

#include "items/BudgetEntryLogic.h"
#include "ui/TfrmModelo.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace items {

// "DIGITAÇÃO DE ORÇAMENTO": products and services picked by code, quantity and price, kept in
// memory while the window is open, and printed as a quick budget.
class TfrmLancOrcamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLancOrcamento(QWidget* parent = nullptr);

    BudgetEntryLogic& logic() { return m_logic; }
    // By the caption the user reads: edits, buttons, the product's texts and the totals.
    QWidget* control(const QString& caption) const { return m_controls.value(caption); }
    QTableWidget* grid() const { return m_grid; }
    QMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void produtoCarregado();
    void recalcula();
    void inserir();
    void excluir();
    void refreshLines();

    BudgetEntryLogic m_logic;
    QHash<QString, QWidget*> m_controls;
    QLineEdit* m_codProd = nullptr;
    QLineEdit* m_qtde = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_subtotal = nullptr;
    QLineEdit* m_desconto = nullptr;
    QTableWidget* m_grid = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace items
