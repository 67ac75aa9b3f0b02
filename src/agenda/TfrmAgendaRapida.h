#pragma once

#include "agenda/AgendaRapidaLogic.h"
#include "ui/TfrmModelo.h"

#include <QHash>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

namespace agenda {

// "Agenda Rápida": the window over AgendaRapidaLogic, opened from the order editor for its customer
// and plate.
class TfrmAgendaRapida : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmAgendaRapida(qlonglong codcli, const QString& placa, QWidget* parent = nullptr);

    AgendaRapidaLogic& logic() { return m_logic; }
    QPushButton* button(const QString& caption) const { return m_buttons.value(caption); }
    // A read-only field by its caption ("CLIENTE", "TELEFONES", ...).
    QLabel* shown(const QString& caption) const { return m_shown.value(caption); }
    QDateEdit* data() const { return m_data; }
    QTimeEdit* hora() const { return m_hora; }
    QLineEdit* placa() const { return m_placa; }
    QPlainTextEdit* servico() const { return m_servico; }

protected:
    bool windowKey(QKeyEvent* event) override;

private:
    QLabel* addShown(const QString& caption, int row, int column, int span = 1, int rows = 1);
    void refresh();

    AgendaRapidaLogic m_logic;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QLabel*> m_shown;
    QDateEdit* m_data = nullptr;
    QTimeEdit* m_hora = nullptr;
    QLineEdit* m_placa = nullptr;
    QPlainTextEdit* m_servico = nullptr;
};

} // namespace agenda
