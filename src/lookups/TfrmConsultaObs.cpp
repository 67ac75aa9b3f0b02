/*
 * Builds the observation search. The base grid lists the orders of a date period that match the
 * typed text. Below it, two text grids fed by one StatementList show the defect descriptions and
 * the mechanic's notes of the order under the cursor. No row is ever chosen here; moving the
 * cursor reloads the two detail grids.
 */
#include "lookups/TfrmConsultaObs.h"

#include "lookups/HistoryGrids.h"
#include "ui/PeriodRow.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <iterator>

namespace lookups {

TfrmConsultaObs::TfrmConsultaObs(QWidget* parent)
    : LookupWindow(QStringLiteral("Consulta Observação"),
                   QStringLiteral("DIGITE A PLACA, CLIENTE, MARCA, MODELO, CHASSI:"), parent),
      m_logic(this), m_defects({{QStringLiteral("PROBLEMAS"), QStringLiteral("descricao")},
                                {QStringLiteral("OBSERVAÇÕES DO MECÂNICO"), QStringLiteral("ObsMecanico")}},
                               this) {
    setObjectName(QStringLiteral("frmConsultaObs"));
    setLogic(m_logic);
    setChoice(Choice::None);
    grid()->setMinimumSize(1100, 260);
    // One width per grid column, in column order; the loop runs for exactly as many entries as the
    // array holds.
    const int widths[] = {170, 70, 100, 85, 60, 80, 110, 160, 60, 220};
    for (int column = 0; column < int(std::size(widths)); ++column)
        grid()->horizontalHeader()->resizeSection(column, widths[column]);

    const ui::PeriodRow period = ui::makePeriodRow(m_logic.from(), m_logic.to(), contentPanel());
    m_dt1 = period.dt1;
    m_dt2 = period.dt2;
    m_pesquisar = period.pesquisar;
    // Inserted at index 0, so the period row sits above everything the base window already put in
    // the content layout.
    auto* layout = static_cast<QBoxLayout*>(contentLayout());
    layout->insertLayout(0, period.layout);

    auto* details = new QHBoxLayout;
    // Each box takes its heading from the defects list's own column title, so the boxes and the
    // column list above cannot disagree.
    for (const QString& field : {QStringLiteral("descricao"), QStringLiteral("ObsMecanico")}) {
        const QString title = m_defects.model()->column(m_defects.model()->columnOf(field)).title;
        auto* box = new QGroupBox(title, contentPanel());
        (new QHBoxLayout(box))
            ->addWidget(textGrid(m_defects, field,
                                 field == QLatin1String("descricao") ? QStringLiteral("grdProblemas")
                                                                     : QStringLiteral("grdObs"),
                                 box));
        details->addWidget(box, 1);
    }
    layout->addLayout(details, 1);

    ui::searchOnPeriod(period, searchField(), m_logic, false);
    followCurrentRow(grid(), m_logic, this, [this] { currentOrderChanged(); });
}

void TfrmConsultaObs::currentOrderChanged() {
    const QModelIndex current = grid()->currentIndex();
    // With no current row, order number 0 is asked for instead of a row's numped.
    m_defects.show(orderDefects(
        current.isValid() ? m_logic.rows().at(current.row()).value(QStringLiteral("numped")) : QVariant(0)));
}

} // namespace lookups
