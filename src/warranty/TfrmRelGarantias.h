#pragma once

#include "lookups/HistoryLogic.h"
#include "ui/TfrmModelo.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace orders {
class ServiceOrder;
}

namespace warranty {

// "Relação de Garantias": the earlier orders of the vehicle that may carry the open order's warranty,
// with what was done on each. A double-click links the order under the cursor when its days and
// kilometres allow; "LIBERAR GARANTIA" asks an authorised colleague for a release.
class TfrmRelGarantias : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmRelGarantias(orders::ServiceOrder& order, const QString& km, const db::Statement& anteriores,
                     QWidget* parent = nullptr);

    lookups::StatementList& list() { return m_list; }
    lookups::StatementList& items() { return m_items; }
    lookups::StatementList& defects() { return m_defects; }
    lookups::StatementList& refused() { return m_refused; }
    lookups::StatementList& staff(int tipo) { return m_staff.at(tipo); }
    QTableView* grid() const { return m_grid; }
    QTabWidget* tabs() const { return m_tabs; }
    QLabel* header(const QString& caption) const { return m_header.value(caption); }
    QPlainTextEdit* observacoes() const { return m_obs; }

    // The double-click on the order under the cursor.
    void escolher();
    // "LIBERAR GARANTIA".
    void liberar();

private:
    void currentOrderChanged();
    QSqlRecord current() const;

    orders::ServiceOrder& m_order;
    QString m_km;
    lookups::StatementList m_list;
    lookups::StatementList m_items;
    lookups::StatementList m_defects;
    lookups::StatementList m_refused;
    std::array<lookups::StatementList, 3> m_staff;
    QTableView* m_grid;
    QTabWidget* m_tabs;
    QPlainTextEdit* m_obs;
    QHash<QString, QLabel*> m_header;
};

} // namespace warranty
