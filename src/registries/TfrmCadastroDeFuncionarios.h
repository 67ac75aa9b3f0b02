#pragma once

#include "registries/EmployeeLogic.h"
#include "registries/RegistryWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ui {
class RereadingCombo;
}

namespace registries {

class ConvertedFields;

// The employees: documents, contacts, commission, team, bay and the sales-force tablet's settings;
// listed active, inactive or all, by a name typed. F1, F2, F5, F6 and F8 press "Novo", "Editar",
// "Salvar", "Cancelar" and "Excluir" while they are enabled.
class TfrmCadastroDeFuncionarios : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroDeFuncionarios(QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_busca; }
    QRadioButton* choiceButton(EmployeeLogic::Choice choice) const;
    QPushButton* printButton() const { return m_imprimir; }

protected:
    void applyState() override;
    bool windowKey(QKeyEvent* event) override;

private:
    void buildDetails();
    void buildListOptions();
    void reloadLists();
    EmployeeLogic& employees() { return static_cast<EmployeeLogic&>(logic()); }

    ConvertedFields* m_converted = nullptr;
    QList<ui::RereadingCombo*> m_lists;
    ui::RereadingCombo* m_supervisores = nullptr;
    QCheckBox* m_supervisor = nullptr;
    QLineEdit* m_busca = nullptr;
    QList<QRadioButton*> m_choices;
    QPushButton* m_imprimir = nullptr;
    QVariant m_listsFor; // the row the drop-down lists were last read for
};

} // namespace registries
