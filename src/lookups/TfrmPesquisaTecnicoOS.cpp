/*
 * Builds the technician search window over TechnicianPickerLogic and widens the code column to 80
 * pixels. It hands a chosen row to the logic's pick(), which shows any database error and returns
 * false.
 */
#include "lookups/TfrmPesquisaTecnicoOS.h"

#include <QHeaderView>
#include <QTableView>

namespace lookups {

TfrmPesquisaTecnicoOS::TfrmPesquisaTecnicoOS(orders::OrderEditor& editor, QWidget* parent)
    : LookupWindow(QStringLiteral("Procura Técnico"), QStringLiteral("DIGITE NOME DO TÉCNICO"), parent),
      m_logic(editor, this) {
    setObjectName(QStringLiteral("frmPesquisaTecnicoOS"));
    setLogic(m_logic);
    grid()->setMinimumSize(480, 360);
    grid()->horizontalHeader()->resizeSection(0, 80);
}

bool TfrmPesquisaTecnicoOS::choose(int row) {
    return m_logic.pick(row);
}

} // namespace lookups
