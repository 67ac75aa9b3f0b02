#pragma once

#include "db/RowBuffer.h"

#include <QDate>
#include <QObject>
#include <QSqlRecord>
#include <QTime>

namespace agenda {

// The day offered for the next service: thirty days on, or thirty-one when that is a Sunday.
QDate proposedDate(const QDate& today);

// "Agenda Rápida": books one appointment for the editor's customer and vehicle. It opens on a new
// appointment with the proposed day; "Salvar" stores it, "Editar" reopens the stored one.
class AgendaRapidaLogic : public QObject {
    Q_OBJECT
public:
    enum class Mode { Browse, Insert, Edit };
    enum class Button { Novo, Editar, Salvar, Cancelar, Sair };

    // What the editable fields show.
    struct Fields {
        QDate data;
        QTime hora;
        QString placa;
        QString servico;
    };

    AgendaRapidaLogic(qlonglong codcli, QString placa, QObject* parent = nullptr);

    // Reads the customer and starts a new appointment. Throws db::Error.
    void create();
    const QSqlRecord& customer() const { return m_customer; }
    qlonglong codcli() const { return m_codcli; }
    Mode mode() const { return m_mode; }
    bool isEnabled(Button button) const;

    // The stored appointment's code; null while none is stored.
    QVariant codigo() const;
    const Fields& fields() const { return m_fields; }
    // The characters the plate and the service hold.
    int maxLength(const QString& column) const { return m_row.maxLength(column); }

    void novo();
    void editar();
    // Stores what the fields show. On a refusal (db::Error) the window stays in its editing mode,
    // so the appointment is never shown as stored when it is not.
    void salvar(const Fields& typed);
    void cancelar();

Q_SIGNALS:
    // The mode or the fields changed.
    void changed();

private:
    void showRow();

    qlonglong m_codcli;
    QString m_placa;
    QSqlRecord m_customer;
    db::RowBuffer m_row;
    Mode m_mode = Mode::Browse;
    Fields m_fields;
};

} // namespace agenda
