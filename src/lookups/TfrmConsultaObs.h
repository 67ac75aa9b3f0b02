#pragma once

#include "lookups/HistoryLogic.h"
#include "ui/LookupWindow.h"

class QDateEdit;

namespace lookups {

// "Consulta Observação": the service orders of a period matching the typed text, with the
// defects of the order under the cursor and the mechanics' notes on them.
class TfrmConsultaObs : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmConsultaObs(QWidget* parent = nullptr);

    ObservationSearchLogic& logic() { return m_logic; }
    StatementList& defects() { return m_defects; }
    QDateEdit* dt1() const { return m_dt1; }
    QDateEdit* dt2() const { return m_dt2; }
    QPushButton* btnPesquisar() const { return m_pesquisar; }

private:
    void currentOrderChanged();

    ObservationSearchLogic m_logic;
    StatementList m_defects;
    QDateEdit* m_dt1;
    QDateEdit* m_dt2;
    QPushButton* m_pesquisar;
};

} // namespace lookups
