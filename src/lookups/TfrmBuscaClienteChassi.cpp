/*
 * Builds the customer-and-vehicle search window over CustomerVehicleSearchLogic. It shows either
 * the chassis column or the plate column, as the logic's usaChassi() chooses, and fixes six column
 * widths. When the logic asks for the full customer picker, the window opens it as a modal dialog
 * on the same editor. A chosen row goes to the logic's pick().
 */
#include "lookups/TfrmBuscaClienteChassi.h"

#include "lookups/TfrmProcuraClienteOSParticular.h"

#include <QHeaderView>
#include <QTableView>

namespace lookups {

TfrmBuscaClienteChassi::TfrmBuscaClienteChassi(orders::OrderEditor& editor, QWidget* parent)
    : LookupWindow(QString(), QStringLiteral("DIGITE OS DADOS DO CLIENTE"), parent), m_editor(editor),
      m_logic(editor, this) {
    setObjectName(QStringLiteral("frmBuscaClienteChassi"));
    setLogic(m_logic);
    const ui::SearchModel* model = m_logic.model();
    // The two calls use opposite conditions, so exactly one of these two columns stays visible.
    grid()->setColumnHidden(model->columnOf(QStringLiteral("numchassi")), !m_logic.usaChassi());
    grid()->setColumnHidden(model->columnOf(QStringLiteral("placa")), m_logic.usaChassi());
    QHeaderView* header = grid()->horizontalHeader();
    header->resizeSection(0, 70);
    header->resizeSection(1, 260);
    header->resizeSection(2, 160);
    header->resizeSection(3, 170);
    header->resizeSection(4, 90);
    header->resizeSection(5, 120);
    grid()->setMinimumWidth(900);
    connect(&m_logic, &CustomerVehicleSearchLogic::customerPickerRequested, this, [this] {
        TfrmProcuraClienteOSParticular picker(m_editor, this);
        picker.exec();
    });
}

bool TfrmBuscaClienteChassi::choose(int row) {
    return m_logic.pick(row);
}

} // namespace lookups
