/*
 * Builds the customer picker over ClientPickerLogic, with a bold count label under the grid. Each
 * countChanged from the logic is turned into text by ClientPickerLogic::quantidade. Five column
 * widths are fixed, and a chosen row goes to the logic's pick().
 */
#include "lookups/TfrmProcuraClienteOSParticular.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTableView>

namespace lookups {

TfrmProcuraClienteOSParticular::TfrmProcuraClienteOSParticular(orders::OrderEditor& editor, QWidget* parent)
    : LookupWindow(QStringLiteral("Procura Cliente"), QStringLiteral("DIGITE OS DADOS DO CLIENTE"), parent),
      m_logic(editor, this) {
    setObjectName(QStringLiteral("frmProcuraClienteOSParticular"));
    setLogic(m_logic);
    m_count = new QLabel(contentPanel());
    m_count->setObjectName(QStringLiteral("lblQuantidade"));
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    // The label is appended after the base window's widgets, so it sits at the bottom. It stays
    // empty until the first countChanged arrives.
    contentLayout()->addWidget(m_count);
    connect(&m_logic, &ui::SearchList::countChanged, this,
            [this](qlonglong count) { m_count->setText(ClientPickerLogic::quantidade(count)); });

    QHeaderView* header = grid()->horizontalHeader();
    header->resizeSection(0, 70);
    header->resizeSection(1, 260);
    header->resizeSection(2, 110);
    header->resizeSection(3, 160);
    header->resizeSection(4, 130);
    grid()->setMinimumWidth(900);
}

bool TfrmProcuraClienteOSParticular::choose(int row) {
    return m_logic.pick(row);
}

} // namespace lookups
