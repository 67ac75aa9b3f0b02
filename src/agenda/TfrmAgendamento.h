#pragma once

#include "agenda/AgendamentoLogic.h"
#include "ui/TfrmModelo.h"

#include <QCalendarWidget>

class QAction;
class QLabel;
class QTableView;

namespace agenda {

// The month calendar of the appointment window: today's day in white on navy, odd days in bold.
class Calendario : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendario(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate m_today;
};

// "Agendamento": a day's appointments, picked on the calendar, confirmed or cancelled from the
// grid's menu.
class TfrmAgendamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAgendamento(QWidget* parent = nullptr);

    AgendamentoLogic& logic() { return m_logic; }
    Calendario* calendario() const { return m_calendario; }
    QLabel* lblQt() const { return m_lblQt; }
    QTableView* grid() const { return m_grid; }
    QAction* actConfirmado() const { return m_confirmado; }
    QAction* actCancelado() const { return m_cancelado; }
    // The row under the cursor; empty when the day has none.
    QSqlRecord currentRow() const;

private:
    void move(bool (*change)(const QSqlRecord&));
    void listed();

    AgendamentoLogic m_logic;
    Calendario* m_calendario;
    QLabel* m_lblQt;
    QTableView* m_grid;
    QAction* m_confirmado;
    QAction* m_cancelado;
    QVariant m_keep; // the appointment to show again once the list is read after a change
};

} // namespace agenda
