/*
 * Builds the vehicle locator over VehiclePickerLogic, which gets the editor's order rather than
 * the editor itself. The window sets four column widths and passes a chosen row to the logic's
 * pick(), whose result says whether the choice held.
 */
#include "lookups/TfrmLocalizarVeiculo.h"

#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"

#include <QHeaderView>
#include <QTableView>

namespace lookups {

TfrmLocalizarVeiculo::TfrmLocalizarVeiculo(orders::OrderEditor& editor, QWidget* parent)
    : LookupWindow(QStringLiteral("LOCALIZAR VEÍCULO"), QStringLiteral("DIGITE A PLACA OU CHASSI"), parent),
      m_logic(editor.order(), this) {
    setObjectName(QStringLiteral("frmLocalizarVeiculo"));
    setLogic(m_logic);
    setChoice(Choice::Anywhere);
    QHeaderView* header = grid()->horizontalHeader();
    header->resizeSection(0, 90);
    header->resizeSection(1, 180);
    header->resizeSection(2, 140);
    header->resizeSection(3, 180);
    grid()->setMinimumSize(740, 300);
}

bool TfrmLocalizarVeiculo::choose(int row) {
    return m_logic.pick(row);
}

} // namespace lookups
