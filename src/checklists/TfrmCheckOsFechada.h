#pragma once

#include "checklists/ChecklistSearch.h"
#include "ui/SearchWindow.h"

class QLineEdit;
class QTableView;

namespace checklists {

// "OS FECHADA": finds the orders that have an entry checklist and reprints the stored one.
class TfrmCheckOsFechada : public ui::SearchWindow {
    Q_OBJECT
public:
    explicit TfrmCheckOsFechada(QWidget* parent = nullptr);

    ClosedChecklistList& list() { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QTableView* grid() const { return m_grid; }

    // Shows the order's stored checklist in the preview, or says the order has none.
    void printOrder(qlonglong numped);

protected:
    bool choose(int row) override;

private:
    ClosedChecklistList m_list;
    QLineEdit* m_search;
    QTableView* m_grid;
};

} // namespace checklists
