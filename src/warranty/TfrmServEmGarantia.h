#pragma once

#include "lookups/HistoryLogic.h"
#include "ui/LookupWindow.h"
#include "warranty/WarrantyReportLogic.h"

class QDateEdit;
class QGroupBox;

namespace warranty {

// "Serviços Executados em Garantiia": the warranty orders of a period by customer, with the lines of
// the order under the cursor and, when it has any, the releases that gave it its warranty.
class TfrmServEmGarantia : public ui::LookupWindow {
    Q_OBJECT
public:
    explicit TfrmServEmGarantia(QWidget* parent = nullptr);

    WarrantyReportLogic& logic() { return m_logic; }
    lookups::StatementList& items() { return m_items; }
    lookups::StatementList& releases() { return m_releases; }
    QDateEdit* dt1() const { return m_dt1; }
    QDateEdit* dt2() const { return m_dt2; }
    QPushButton* btnPesquisar() const { return m_pesquisar; }
    QGroupBox* releasesPanel() const { return m_releasesPanel; }

private:
    void currentOrderChanged();

    WarrantyReportLogic m_logic;
    lookups::StatementList m_items;
    lookups::StatementList m_releases;
    QDateEdit* m_dt1;
    QDateEdit* m_dt2;
    QPushButton* m_pesquisar;
    QGroupBox* m_releasesPanel;
};

} // namespace warranty
