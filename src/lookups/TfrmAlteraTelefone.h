#pragma once

#include "lookups/PhoneCorrectionLogic.h"
#include "ui/TfrmModelo.h"

class QLineEdit;
class QPushButton;

namespace lookups {

// "ATUALIZA TELEFONE": corrects the phone of the editor's customer that was clicked.
class TfrmAlteraTelefone : public ui::TfrmModelo {
    Q_OBJECT
public:
    // The field starts with the number the editor shows (tel1 or tel2 by its Telefone).
    explicit TfrmAlteraTelefone(orders::OrderEditor& editor, QWidget* parent = nullptr);

    QLineEdit* phoneField() const { return m_phone; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PhoneCorrectionLogic m_logic;
    QLineEdit* m_phone;
    QPushButton* m_save;
    QPushButton* m_exit;
};

} // namespace lookups
