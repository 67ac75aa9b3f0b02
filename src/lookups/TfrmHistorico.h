#pragma once

#include "db/Statement.h"
#include "lookups/HistoryLogic.h"
#include "ui/TfrmModelo.h"

class QLabel;
class QTableView;

namespace lookups {

// "Histórico Veículo": every order of one vehicle, newest first, with the lines and the
// reported defects of the order under the cursor. Its caller gives the orders' statement.
class TfrmHistorico : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmHistorico(const db::Statement& orders, QWidget* parent = nullptr);

    StatementList& orders() { return m_orders; }
    StatementList& items() { return m_items; }
    StatementList& defects() { return m_defects; }
    QTableView* ordersGrid() const { return m_ordersGrid; }
    QTableView* itemsGrid() const { return m_itemsGrid; }
    QLabel* lblPlaca() const { return m_placa; }
    QLabel* lblChassi() const { return m_chassi; }

private:
    void currentOrderChanged();

    StatementList m_orders;
    StatementList m_items;
    StatementList m_defects;
    QTableView* m_ordersGrid;
    QTableView* m_itemsGrid;
    QLabel* m_placa;
    QLabel* m_chassi;
};

} // namespace lookups
