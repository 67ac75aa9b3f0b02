/*
 * Builds the vehicle history window from an orders statement that its caller supplies. The
 * returned orders fill the top grid, and the first row's plate and chassis fill two header labels.
 * The order under the grid's cursor drives two detail lists, its lines and its reported defects.
 * Three StatementLists hold the data, and historyGrid and textGrid build the grids, with a colour
 * rule per row where one applies. The orders statement runs last, after every connection is made.
 */
#include "lookups/TfrmHistorico.h"

#include "lookups/HistoryGrids.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lookups {

namespace {

using Format = ui::SearchColumn::Format;

// Makes a sunken, bold 12-point label for a plate or chassis value. It is at least 180 pixels wide
// so long values are not squeezed.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(180);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    return label;
}

// Wraps content in a titled group box. The content is reparented to the box, whatever parent it
// was built with.
QGroupBox* panel(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    content->setParent(box);
    return box;
}

} // namespace

TfrmHistorico::TfrmHistorico(const db::Statement& orders, QWidget* parent)
    : TfrmModelo(parent), m_orders({{QStringLiteral("SISTEMA"), QStringLiteral("sistema")},
                                    {QStringLiteral("DATA"), QStringLiteral("dtpedido")},
                                    {QStringLiteral("HORA"), QStringLiteral("HrPedido")},
                                    {QStringLiteral("OS/PEDIDO"), QStringLiteral("numped")},
                                    {QStringLiteral("CÓDIGO"), QStringLiteral("codcli")},
                                    {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
                                    {QStringLiteral("KM"), QStringLiteral("kilometragem")},
                                    {QStringLiteral("PLACA"), QStringLiteral("placa")},
                                    {QStringLiteral("CHASSI"), QStringLiteral("numchassi")},
                                    {QStringLiteral("VENDEDOR"), QStringLiteral("nome")},
                                    {QStringLiteral("COR"), QStringLiteral("Cor")},
                                    {QStringLiteral("MODELO"), QStringLiteral("modelo")},
                                    {QStringLiteral("ANO"), QStringLiteral("ano")},
                                    {QStringLiteral("MARCA"), QStringLiteral("Marca")}},
                                   this),
      m_items({{QStringLiteral("CÓDIGO"), QStringLiteral("codprod")},
               {QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao")},
               {QStringLiteral("UND"), QStringLiteral("und")},
               {QStringLiteral("QTDE."), QStringLiteral("qt"), Format::Number},
               {QStringLiteral("TOTAL"), QStringLiteral("total"), Format::Money}},
              this),
      m_defects({{QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao")}}, this) {
    setObjectName(QStringLiteral("frmHistorico"));
    setWindowTitle(QStringLiteral("Histórico Veículo"));
    QPushButton* sair = addButton(QStringLiteral("Sair [ESC]"));
    connect(sair, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });

    // Both labels start empty and are filled only when the orders are listed.
    m_placa = valueLabel(QStringLiteral("lblPlaca"), contentPanel());
    m_chassi = valueLabel(QStringLiteral("lblChassi"), contentPanel());
    auto* header = new QHBoxLayout;
    header->addWidget(ui::captionLabel(QStringLiteral("PLACA"), contentPanel()));
    header->addWidget(m_placa);
    header->addSpacing(20);
    header->addWidget(ui::captionLabel(QStringLiteral("CHASSI"), contentPanel()));
    header->addWidget(m_chassi);
    header->addStretch();

    // Every order this window lists is one of this system's, and so green.
    m_ordersGrid =
        historyGrid(m_orders, QStringLiteral("grdPedidos"), contentPanel(), [](const QSqlRecord& row) {
            // Rows whose sistema field reads "NOVO" are drawn white on dark green. Any other value
            // returns nullopt and keeps the grid's default colours.
            return row.value(QStringLiteral("sistema")).toString() == QLatin1String("NOVO")
                       ? std::optional(std::pair(QColor(Qt::darkGreen), QColor(Qt::white)))
                       : std::nullopt;
        });
    m_ordersGrid->setMinimumSize(1000, 220);
    // Column 5 is CLIENTE in the column list above.
    m_ordersGrid->horizontalHeader()->resizeSection(5, 220);
    m_itemsGrid = historyGrid(m_items, QStringLiteral("grdItens"), contentPanel(), [](const QSqlRecord& row) {
        // servico is read from the row's record even though it is not a displayed column. Lines
        // where it is "S" are drawn black on yellow; all other lines keep the default colours.
        return row.value(QStringLiteral("servico")).toString() == QLatin1String("S")
                   ? std::optional(std::pair(QColor(Qt::yellow), QColor(Qt::black)))
                   : std::nullopt;
    });
    // Column 1 is DESCRIÇÃO.
    m_itemsGrid->horizontalHeader()->resizeSection(1, 260);
    QTableView* defects =
        textGrid(m_defects, QStringLiteral("descricao"), QStringLiteral("grdDefeitos"), contentPanel());

    auto* details = new QHBoxLayout;
    // The lines panel and the defects panel share the lower row three to two.
    details->addWidget(panel(QStringLiteral("DETALHES DAS PEÇAS E SERVIÇOS"), m_itemsGrid, contentPanel()),
                       3);
    details->addWidget(panel(QStringLiteral("DEFEITOS RELATADOS"), defects, contentPanel()), 2);

    auto* layout = new QVBoxLayout(contentPanel());
    layout->addLayout(header);
    // The orders grid and the details row each take stretch 1, so they split any extra height
    // equally; the header keeps its size.
    layout->addWidget(m_ordersGrid, 1);
    layout->addLayout(details, 1);

    // Each change of the current order reloads both detail lists through currentOrderChanged.
    followCurrentRow(m_ordersGrid, m_orders, this, [this] { currentOrderChanged(); });
    // The header shows the vehicle of the newest order.
    connect(&m_orders, &ui::SearchList::listed, this, [this] {
        // An empty result clears both labels instead of leaving the previous vehicle on show.
        const bool any = !m_orders.rows().isEmpty();
        m_placa->setText(any ? m_orders.rows().first().value(QStringLiteral("placa")).toString() : QString());
        m_chassi->setText(any ? m_orders.rows().first().value(QStringLiteral("numchassi")).toString()
                              : QString());
    });
    // This runs last so the listed handler above is already connected when the first rows arrive.
    m_orders.show(orders);
}

// The grid's row index selects the matching entry in m_orders' rows(), so grid rows must match
// rows() one to one. For example, with the cursor on grid row 2, the lines and defects of
// rows().at(2)'s numped are loaded. With no current row, order 0 goes to both lists.
void TfrmHistorico::currentOrderChanged() {
    const QModelIndex current = m_ordersGrid->currentIndex();
    const QVariant numped =
        current.isValid() ? m_orders.rows().at(current.row()).value(QStringLiteral("numped")) : QVariant(0);
    m_items.show(orderLines(numped));
    m_defects.show(orderDefects(numped));
}

} // namespace lookups
