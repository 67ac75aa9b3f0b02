#pragma once

#include "ui/SearchList.h"

#include <QDate>

namespace agenda {

// "Agendamento": the appointments of one day by hour, with their customer, and the moves a row may
// make: confirmed while waiting, cancelled (with a reason) unless cancelled already. Each move is
// conditional on the status the database holds, so what another workstation did meanwhile stands.
class AgendamentoLogic : public ui::SearchList {
    Q_OBJECT
public:
    explicit AgendamentoLogic(QObject* parent = nullptr);

    QDate date() const { return m_date; }
    // Lists the day's appointments.
    void setDate(const QDate& date);

    // The count as the label shows it: two digits at least.
    static QString contagem(qsizetype rows);

    // "CONFIRMADO" and "CANCELADO" on a listed row (empty: no row): true when the list must be read
    // again, after a change or after finding the row moved elsewhere. Tell the user why they refuse.
    // Throw db::Error.
    static bool confirmar(const QSqlRecord& row);
    static bool cancelar(const QSqlRecord& row);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    QDate m_date;
};

} // namespace agenda
