/*
 * Builds the vehicle history search. The base grid lists the vehicles that match the typed text.
 * The HISTÓRICO grid lists the order lines of the vehicle under the cursor, and the defects grid
 * shows the defects of the first order among those lines. Control runs as a chain: the cursor
 * moves, the lines are listed, then the defects are loaded. Nothing is ever chosen from this
 * window.
 */
#include "lookups/TfrmHistoricoVeiculos.h"

#include "lookups/HistoryGrids.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <iterator>

namespace lookups {

namespace {
using Format = ui::SearchColumn::Format;
}

TfrmHistoricoVeiculos::TfrmHistoricoVeiculos(QWidget* parent)
    : LookupWindow(QStringLiteral("Histórico de Veículos"),
                   QStringLiteral("DIGITE A PLACA, MARCA, MODELO, NUMERO PEDIDO:"), parent),
      m_logic(this), m_lines({{QStringLiteral("DATA"), QStringLiteral("dtpedido")},
                              {QStringLiteral("PEDIDO"), QStringLiteral("numped")},
                              {QStringLiteral("PRODUTO / SERVIÇO"), QStringLiteral("descricao")},
                              {QStringLiteral("QTDE"), QStringLiteral("qt"), Format::Number},
                              {QStringLiteral("CLIENTE"), QStringLiteral("cliente")}},
                             this),
      m_defects({{QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao")}}, this) {
    setObjectName(QStringLiteral("frmHistoricoVeiculos"));
    setLogic(m_logic);
    setChoice(Choice::None);
    grid()->setMinimumSize(900, 240);
    // One width per base grid column, in column order.
    const int widths[] = {90, 200, 130, 50, 150, 150};
    for (int column = 0; column < int(std::size(widths)); ++column)
        grid()->horizontalHeader()->resizeSection(column, widths[column]);

    QTableView* lines = historyGrid(m_lines, QStringLiteral("grdHistorico"), contentPanel());
    // Column 2 is PRODUTO / SERVIÇO, the widest text in the lines.
    lines->horizontalHeader()->resizeSection(2, 320);
    auto* history = new QGroupBox(QStringLiteral("HISTÓRICO"), contentPanel());
    (new QHBoxLayout(history))->addWidget(lines);
    auto* reported = new QGroupBox(QStringLiteral("DEFEITOS RELATADOS"), contentPanel());
    (new QHBoxLayout(reported))
        ->addWidget(
            textGrid(m_defects, QStringLiteral("descricao"), QStringLiteral("grdDefeitos"), reported));
    auto* details = new QHBoxLayout;
    // History and defects share the row three to two.
    details->addWidget(history, 3);
    details->addWidget(reported, 2);
    // The cast treats the base content layout as a box layout so the details row can get a stretch
    // factor.
    static_cast<QBoxLayout*>(contentLayout())->addLayout(details, 1);

    followCurrentRow(grid(), m_logic, this, [this] { currentVehicleChanged(); });
    // The defects are those of the newest order among the vehicle's lines.
    connect(&m_lines, &ui::SearchList::listed, this, [this] {
        // When the vehicle has no lines, order 0 is asked for.
        m_defects.show(orderDefects(
            m_lines.rows().isEmpty() ? QVariant(0) : m_lines.rows().first().value(QStringLiteral("numped"))));
    });
}

// The grid's row index tells the logic which vehicle's lines to list. With no current vehicle, an
// empty statement is shown instead.
void TfrmHistoricoVeiculos::currentVehicleChanged() {
    const QModelIndex current = grid()->currentIndex();
    if (current.isValid())
        m_lines.show(m_logic.lines(current.row()));
    else
        m_lines.show({});
}

} // namespace lookups
