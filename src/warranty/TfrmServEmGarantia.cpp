/*
 * Searches warranty orders of a period by customer name through WarrantyReportLogic, and shows the
 * chosen order's lines and releases beside each other. The period row, the search field and the
 * logic are tied together so that any change searches again. Each cursor move rebinds the items
 * and releases lists to the new order's numped. The release panel is hidden until its list
 * delivers rows.
 */
#include "warranty/TfrmServEmGarantia.h"

#include "lookups/HistoryGrids.h"
#include "ui/PeriodRow.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace warranty {

namespace {

using Format = ui::SearchColumn::Format;

// Wraps a grid in a titled group box with a horizontal layout, with the box as the grid's parent.
QGroupBox* panel(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    (new QHBoxLayout(box))->addWidget(content);
    content->setParent(box);
    return box;
}

} // namespace

// m_logic is built before the body runs and starts a search in its own constructor, so rows may
// already be listed when setLogic is called.
TfrmServEmGarantia::TfrmServEmGarantia(QWidget* parent)
    : LookupWindow(QStringLiteral("Serviços Executados em Garantiia"),
                   QStringLiteral("DIGITE O NOME DO CLIENTE"), parent),
      m_logic(this), m_items({{QStringLiteral("CÓDIGO"), QStringLiteral("codprod")},
                              {QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao")},
                              {QStringLiteral("UND"), QStringLiteral("und")},
                              {QStringLiteral("QTDE."), QStringLiteral("qt"), Format::Number}},
                             this),
      m_releases({{QStringLiteral("USUÁRIO"), QStringLiteral("Usuario")},
                  {QStringLiteral("DATA"), QStringLiteral("Data")},
                  {QStringLiteral("HORA"), QStringLiteral("Hora")},
                  {QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa")},
                  {QStringLiteral("USUÁRIO APROVEITAMENTO"), QStringLiteral("UsuarioAproveitamento")},
                  {QStringLiteral("DT.APROVEITAMENTO"), QStringLiteral("DtAproveitamento")},
                  {QStringLiteral("HR.APROVEITAMENTO"), QStringLiteral("HrAproveitamento")}},
                 this) {
    setObjectName(QStringLiteral("frmServEmGarantia"));
    setLogic(m_logic);
    setChoice(Choice::None);
    grid()->setMinimumSize(1100, 260);
    // Section 11 is CLIENTE in WarrantyReportLogic's column order (DATA is 0, O.S. is 8, CÓDIGO 9,
    // FONE 10).
    grid()->horizontalHeader()->resizeSection(11, 220);

    // The date edits start from the logic's own period, so they show the range of the first
    // search.
    const ui::PeriodRow period = ui::makePeriodRow(m_logic.from(), m_logic.to(), contentPanel());
    m_dt1 = period.dt1;
    m_dt2 = period.dt2;
    m_pesquisar = period.pesquisar;
    // The cast relies on contentLayout() being a box layout. Index 0 places the period row above
    // the search grid.
    auto* layout = static_cast<QBoxLayout*>(contentLayout());
    layout->insertLayout(0, period.layout);

    QTableView* itemsGrid = lookups::historyGrid(m_items, QStringLiteral("grdItens"), contentPanel());
    // Section 1 is DESCRIÇÃO in m_items, and section 3 of m_releases below is JUSTIFICATIVA.
    itemsGrid->horizontalHeader()->resizeSection(1, 260);
    QTableView* releasesGrid =
        lookups::historyGrid(m_releases, QStringLiteral("grdLiberacoes"), contentPanel());
    releasesGrid->horizontalHeader()->resizeSection(3, 260);
    m_releasesPanel = panel(QStringLiteral("LIBERAÇÃO DE GARANTIIA"), releasesGrid, contentPanel());
    // Stays hidden until the listed signal below finds rows.
    m_releasesPanel->setVisible(false);
    auto* details = new QHBoxLayout;
    details->addWidget(panel(QStringLiteral("PRODUTOS E SERVIÇOS"), itemsGrid, contentPanel()), 1);
    details->addWidget(m_releasesPanel, 1);
    layout->addLayout(details, 1);

    // Picking a day searches at once, as the button and typing do.
    ui::searchOnPeriod(period, searchField(), m_logic, true);
    lookups::followCurrentRow(grid(), m_logic, this, [this] { currentOrderChanged(); });
    // The release panel and its title show only for an order that has releases.
    connect(&m_releases, &ui::SearchList::listed, this,
            [this] { m_releasesPanel->setVisible(!m_releases.rows().isEmpty()); });
}

void TfrmServEmGarantia::currentOrderChanged() {
    const QModelIndex current = grid()->currentIndex();
    // Without a current row, numped 0 is bound, so both lists are refilled instead of keeping the
    // previous order.
    const QVariant numped =
        current.isValid() ? m_logic.rows().at(current.row()).value(QStringLiteral("numped")) : QVariant(0);
    m_items.show(WarrantyReportLogic::items(numped));
    m_releases.show(WarrantyReportLogic::releases(numped));
}

} // namespace warranty
