/*
 * Shows the earlier orders from the `anteriores` statement in a top grid, and details of the order
 * under the cursor in tabs below it. Moving the cursor fills the PLACA and O.S. GARANTIA labels.
 * It also refills every detail list (lines, defects, mechanics' notes, refused requests, internal
 * notes, three staff groups) with statements keyed on that order's numped. A double-click hands
 * the row to WarrantyListLogic::escolher, and "LIBERAR GARANTIA" runs the release check, login and
 * release windows. Both act on `m_order`, which is held by reference, so the window must not
 * outlive the order it was opened on.
 */
#include "warranty/TfrmRelGarantias.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "lookups/HistoryGrids.h"
#include "orders/ServiceOrder.h"
#include "orders/WarrantyFlag.h"
#include "ui/Guarded.h"
#include "warranty/TfrmLiberacaoGarantia.h"
#include "warranty/TfrmLoginLiberacao.h"
#include "warranty/WarrantyListLogic.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace warranty {

namespace {

namespace col = db::col;
using Format = ui::SearchColumn::Format;

// Staff group codes, aligned by index with kStaffTitles and m_staff: index 0 "R" fills the
// "RESPONSÁVEL" box. Each code is bound as tecnicos.tipo in WarrantyListLogic::staff.
const std::array<QString, 3> kStaff{QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("O")};
const std::array<QString, 3> kStaffTitles{QStringLiteral("RESPONSÁVEL"), QStringLiteral("TÉCNICO"),
                                          QStringLiteral("ORÇAMENTISTAS")};

// One list per staff group, each with its own model, so the three boxes can show different names
// at once.
lookups::StatementList staffList(QObject* parent) {
    return lookups::StatementList({{QStringLiteral("NOME"), QStringLiteral("nome")}}, parent);
}

// The box's layout takes `content`, so the group box becomes its parent and owns it from then on.
QGroupBox* boxed(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

// Lines of products sold as they are ("revenda" N) stand out in yellow.
std::optional<std::pair<QColor, QColor>> yellowWhenNotResale(const QSqlRecord& row) {
    // Any other value, including a null or empty one, returns nullopt and keeps the grid's default
    // colours.
    if (row.value(QStringLiteral("revenda")).toString() == codes::Nao)
        return std::pair{QColor(Qt::yellow), QColor(Qt::black)};
    return std::nullopt;
}

} // namespace

// The column keys of m_list must match the aliases of the `anteriores` query. "diferenca" holds
// the remaining days, negative once they ran out; both the row colour and escolher read it.
TfrmRelGarantias::TfrmRelGarantias(orders::ServiceOrder& order, const QString& km,
                                   const db::Statement& anteriores, QWidget* parent)
    : TfrmModelo(parent), m_order(order), m_km(km),
      m_list({{QStringLiteral("Nº O.S."), QStringLiteral("numped")},
              {QStringLiteral("DATA"), QStringLiteral("dtpedido")},
              {QStringLiteral("FATURADO"), QStringLiteral("dtfatura")},
              {QStringLiteral("KM"), QStringLiteral("kilometragem")},
              {QStringLiteral("VALOR"), QStringLiteral("vlliquido"), Format::Money},
              {QStringLiteral("DIAS RESTANTES"), QStringLiteral("diferenca")},
              {QStringLiteral("DIAS GARANTIA"), QStringLiteral("Dias")}},
             this),
      m_items({{QStringLiteral("CÓDIGO"), QStringLiteral("codprod")},
               {QStringLiteral("REFERENCIA"), QStringLiteral("referencia")},
               {QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao")},
               {QStringLiteral("QTDE"), QStringLiteral("qt"), Format::Number},
               {QStringLiteral("P.TABELA"), QStringLiteral("ptabela"), Format::Money},
               {QStringLiteral("% DESC."), QStringLiteral("perdesc"), Format::Number},
               {QStringLiteral("PR.VENDA"), QStringLiteral("punit"), Format::Money},
               {QStringLiteral("VL.TOTAL"), QStringLiteral("vlliq"), Format::Money},
               {QStringLiteral("VENDEDOR"), QStringLiteral("nome")}},
              this),
      m_defects({{QStringLiteral("DEFEITO"), QStringLiteral("descricao")},
                 {QStringLiteral("USUÁRIO"), QStringLiteral("UsurObs")},
                 {QStringLiteral("OBS. MECÂNICO"), QStringLiteral("ObsMecanico")}},
                this),
      m_refused({{QStringLiteral("SOLICITANTE"), QStringLiteral("codusur")},
                 {QStringLiteral("DATA"), QStringLiteral("dtsolicitacao")},
                 {QStringLiteral("HORA"), QStringLiteral("hrsolicitacao")},
                 {QStringLiteral("PRODUTO"), QStringLiteral("descricao")},
                 {QStringLiteral("QTDE."), QStringLiteral("qt"), Format::Number},
                 {QStringLiteral("PREÇO"), QStringLiteral("ptabela"), Format::Money},
                 {QStringLiteral("MOTIVO"), QStringLiteral("obs")}},
                this),
      m_staff{staffList(this), staffList(this), staffList(this)} {
    setObjectName(QStringLiteral("frmRelGarantias"));
    setWindowTitle(QStringLiteral("Relação de Garantias"));
    // Both buttons come from TfrmModelo's button bar and are wired at the end of the constructor.
    QPushButton* liberarButton = addButton(QStringLiteral("LIBERAR GARANTIA"));
    QPushButton* sair = addButton(QStringLiteral("Sair [ESC]"));

    // The header is four caption-over-value columns. Each value label is kept in m_header under
    // its caption, which is how later code and the header() accessor find it. The caption also
    // becomes the label's accessible name.
    auto* layout = new QVBoxLayout(contentPanel());
    auto* header = new QHBoxLayout;
    for (const QString& caption : {QStringLiteral("PLACA"), QStringLiteral("KM"),
                                   QStringLiteral("O.S. ATUAL"), QStringLiteral("O.S. GARANTIA")}) {
        auto* column = new QVBoxLayout;
        column->addWidget(ui::captionLabel(caption, contentPanel()));
        auto* value = new QLabel(contentPanel());
        value->setAccessibleName(caption);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(110);
        QFont font = value->font();
        font.setBold(true);
        // Two points above the label's own size, e.g. 9 becomes 11.
        font.setPointSize(font.pointSize() + 2);
        value->setFont(font);
        column->addWidget(value);
        header->addLayout(column);
        m_header.insert(caption, value);
    }
    header->addStretch(1);
    layout->addLayout(header);
    // KM and O.S. ATUAL are set once here and stay for the window's life; PLACA and O.S. GARANTIA
    // follow the cursor in currentOrderChanged.
    m_header.value(QStringLiteral("KM"))->setObjectName(QStringLiteral("lblKM"));
    m_header.value(QStringLiteral("KM"))->setText(km);
    m_header.value(QStringLiteral("O.S. ATUAL"))->setText(order.value(col::pedido::numped).toString());

    // An order whose days ran out is listed in red.
    m_grid = lookups::historyGrid(
        m_list, QStringLiteral("grdGarantias"), contentPanel(), [](const QSqlRecord& row) {
            // A "diferenca" of 0 is still normal and -1 is coloured; a null value converts to 0
            // and so is not coloured.
            return row.value(QStringLiteral("diferenca")).toLongLong() < 0
                       ? std::optional(std::pair{QColor(Qt::white), QColor(Qt::red)})
                       : std::nullopt;
        });
    m_grid->setMinimumSize(1000, 150);
    layout->addWidget(m_grid);

    m_tabs = new QTabWidget(contentPanel());
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // Section 2 is DESCRIÇÃO in m_items' column list.
    QTableView* itemsGrid =
        lookups::historyGrid(m_items, QStringLiteral("grdItens"), m_tabs, yellowWhenNotResale);
    itemsGrid->horizontalHeader()->resizeSection(2, 240);
    m_tabs->addTab(itemsGrid, QStringLiteral("PRODUTOS / SERVIÇOS"));
    // The DEFEITOS tab shows only the "descricao" text of m_defects.
    m_tabs->addTab(
        lookups::textGrid(m_defects, QStringLiteral("descricao"), QStringLiteral("grdDefeitos"), m_tabs),
        QStringLiteral("DEFEITOS"));
    // The same m_defects list feeds a second grid with column 0 (DEFEITO) hidden, so one query
    // serves both tabs.
    QTableView* mechanics = lookups::historyGrid(m_defects, QStringLiteral("grdObsMecanicos"), m_tabs);
    mechanics->setColumnHidden(0, true);
    m_tabs->addTab(mechanics, QStringLiteral("OBS. MECÂNICOS"));
    m_tabs->addTab(lookups::historyGrid(m_refused, QStringLiteral("grdPendencias"), m_tabs),
                   QStringLiteral("PENDENCIAS DE APROVAÇÕES"));
    // Read-only; currentOrderChanged fills it from the row's "obsinterna".
    m_obs = new QPlainTextEdit(m_tabs);
    m_obs->setReadOnly(true);
    m_obs->setAccessibleName(QStringLiteral("OBSERVAÇÕES"));
    m_tabs->addTab(m_obs, QStringLiteral("OBSERVAÇÕES"));
    auto* staffPage = new QWidget(m_tabs);
    auto* staffLayout = new QHBoxLayout(staffPage);
    // Builds grids named grdR, grdT and grdO, each inside a box titled from kStaffTitles at the
    // same index.
    for (int tipo = 0; tipo < int(kStaff.size()); ++tipo) {
        QTableView* names = lookups::textGrid(m_staff.at(tipo), QStringLiteral("nome"),
                                              QStringLiteral("grd") + kStaff.at(tipo), staffPage);
        staffLayout->addWidget(boxed(kStaffTitles.at(tipo), names, staffPage));
    }
    m_tabs->addTab(staffPage, QStringLiteral("TÉCNICOS"));
    m_tabs->setMinimumHeight(200);
    // The tab control sits in its own "DEFEITOS" box with stretch 1, so extra height goes to the
    // tabs while the order grid keeps its minimum.
    layout->addWidget(boxed(QStringLiteral("DEFEITOS"), m_tabs, contentPanel()), 1);

    // Every cursor move reloads the details; a double-click on the order grid runs escolher.
    lookups::followCurrentRow(m_grid, m_list, this, [this] { currentOrderChanged(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { escolher(); });
    connect(liberarButton, &QPushButton::clicked, this, [this] { liberar(); });
    connect(sair, &QPushButton::clicked, this, [this] { closeWindow(); });
    // The list is filled last, after every detail list and connection exists.
    m_list.show(anteriores);
}

// Returns an empty record when there is no valid cursor or the cursor row lies past the listed
// rows. Callers treat an empty record as "no order".
QSqlRecord TfrmRelGarantias::current() const {
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() && index.row() < m_list.rows().size() ? m_list.rows().at(index.row())
                                                                 : QSqlRecord();
}

void TfrmRelGarantias::currentOrderChanged() {
    const QSqlRecord row = current();
    // With no row, numped 0 is still bound, so each detail list gets a new statement instead of
    // keeping the previous order's lines. PLACA reads an invalid value and shows empty text, and
    // O.S. GARANTIA is blanked rather than showing "0".
    const QVariant numped = row.isEmpty() ? QVariant(0) : row.value(QStringLiteral("numped"));
    m_header.value(QStringLiteral("PLACA"))->setText(row.value(QStringLiteral("placa")).toString());
    m_header.value(QStringLiteral("O.S. GARANTIA"))->setText(row.isEmpty() ? QString() : numped.toString());
    m_obs->setPlainText(row.value(QStringLiteral("obsinterna")).toString());
    m_items.show(WarrantyListLogic::items(numped));
    m_defects.show(WarrantyListLogic::defects(numped));
    m_refused.show(WarrantyListLogic::refusedParts(numped));
    // Each staff list is read with its own code: "R", then "T", then "O".
    for (int tipo = 0; tipo < int(kStaff.size()); ++tipo)
        m_staff.at(tipo).show(WarrantyListLogic::staff(numped, kStaff.at(tipo)));
}

// Does nothing without a selected row. If WarrantyListLogic::escolher throws, for instance on
// kilometres that are no integer, the rest of the lambda is skipped: the order is not flagged and
// the window stays open.
void TfrmRelGarantias::escolher() {
    const QSqlRecord anterior = current();
    if (anterior.isEmpty())
        return;
    ui::guarded([this, &anterior] {
        const WarrantyListLogic::Pick pick =
            WarrantyListLogic::escolher(anterior, m_km, m_order.value(col::pedido::numped).toLongLong());
        // A linked order leaves the window open and the warranty flag untouched; the link itself
        // was already written by escolher's update.
        if (pick == WarrantyListLogic::Pick::Linked)
            return;
        // Out of its days or kilometres: the new order is no warranty service.
        orders::WarrantyFlag::recusa(m_order);
        closeWindow();
    });
}

// With no selected row, `pedido` reads as 0 from the empty record.
void TfrmRelGarantias::liberar() {
    const QSqlRecord anterior = current();
    const qlonglong codcli = m_order.value(col::pedido::codcli).toLongLong();
    const qlonglong pedido = anterior.value(QStringLiteral("numped")).toLongLong();
    bool livre = false;
    // If the first check itself fails, no dialog is opened.
    if (!ui::guarded([&] { livre = WarrantyListLogic::liberacaoLivre(codcli, pedido); }))
        return;
    // Without a free release, a colleague must log in, and only a login whose LiberacaoGarantia
    // equals codes::Sim reaches the release window. That window receives the login, the customer,
    // the earlier order and the new order's number.
    if (!livre) {
        TfrmLoginLiberacao login(this);
        login.exec();
        if (login.liberacao().LiberacaoGarantia != codes::Sim)
            return;
        TfrmLiberacaoGarantia release(
            {login.liberacao(), codcli, pedido, m_order.value(col::pedido::numped).toLongLong()}, this);
        release.exec();
    }
    // A release recorded here is used at once; only one recorded elsewhere and still free gives
    // the flag now. The editor's button applies the new one.
    ui::guarded([&] {
        // The check is run again after the dialogs, because the login path may have changed the
        // liberacoes rows. A failed check leaves the flag unchanged and the window open.
        if (!WarrantyListLogic::liberacaoLivre(codcli, pedido))
            return;
        orders::WarrantyFlag::concede(m_order);
        closeWindow();
    });
}

} // namespace warranty
