#pragma once

#include "items/DefeitoLogic.h"
#include "items/ItemGrid.h"
#include "ui/TfrmModelo.h"

#include <QHash>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ui {
class FormBinding;
class RereadingCombo;
} // namespace ui

namespace items {

// "Defeito": one problem of the order and the parts and services that repair it.
class TfrmDefeito : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Opens the problem codproblema of the editor's order, or none (for "Novo") when it is null.
    TfrmDefeito(orders::OrderEditor& editor, const QVariant& codproblema, QWidget* parent = nullptr);
    ~TfrmDefeito() override;

    DefeitoLogic& logic() { return *m_logic; }
    QWidget* control(const QString& caption) const { return m_controls.value(caption); }
    QPushButton* button(const QString& caption) const;
    ItemGrid* grid() const { return m_grid; }
    QLabel* status() const { return m_status; }

    // The code field as if typed and confirmed with Enter.
    void procuraProduto(const QString& codigo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildItems();
    void refreshProblem();
    void refreshLines();
    void refreshProduct();
    void applyState();
    void recalcula();
    void inserir();
    QString currentBox() const;

    std::unique_ptr<DefeitoLogic> m_logic;
    QHash<QString, QWidget*> m_controls;
    QLabel* m_placa = nullptr;
    QLabel* m_cliente = nullptr;
    ui::RereadingCombo* m_box = nullptr;
    ui::RereadingCombo* m_especialidade = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_blink = nullptr;
    QPlainTextEdit* m_descricao = nullptr;
    QLineEdit* m_codProd = nullptr;
    QLineEdit* m_qtde = nullptr;
    QLineEdit* m_desconto = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_subtotal = nullptr;
    QHash<QString, QLabel*> m_produto;
    ItemGrid* m_grid = nullptr;
    ui::FormBinding* m_problem = nullptr;
};

} // namespace items
