/*
 * Shows every parts request of one order in a table, with the order's vehicle and customer in a
 * header grid and the mechanics' notes on a second tab. MeuPedido stores the order number and
 * fills everything. mostraLista reloads m_rows from attendance::lista and rebuilds the table,
 * keeping m_rows index-aligned with the table rows so that currentRow indexes both. Attending a
 * row asks attendance::atender first, opens the parts entry through the shared opener when the
 * answer is Lancar, then relists on the same request. Leaving calls attendance::sair for the
 * current row's defect before the window closes.
 */
#include "monitor/TfrmAtendimentoSolicitacao.h"

#include "db/Codes.h"
#include "monitor/Attendance.h"
#include "monitor/TfrmLancPecas.h"
#include "ui/Guarded.h"
#include "ui/TextHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace monitor {

namespace {

// The opener lives in a function-local static, so every window shares one and setPartsEntry
// replaces it for all of them. By default it shows TfrmLancPecas modally and returns once that
// dialog closes.
TfrmAtendimentoSolicitacao::PartsEntryOpener& partsEntry() {
    static TfrmAtendimentoSolicitacao::PartsEntryOpener opener = [](const Solicitacao& s, QWidget* parent) {
        TfrmLancPecas window(s, parent);
        window.exec();
    };
    return opener;
}

struct Coluna {
    const char* titulo;
    const char* campo;
};
// The order of this array fixes the table's columns. The widths array, the stretched column 5
// (DESCRICAO) and the right alignment from column 7 on (QTDE, PREÇO, TOTAL) all depend on it.
// campo is the record field each cell reads.
const Coluna kColunas[] = {
    {"DATA", "dtsolicitacao"}, {"HORA", "hrsolicitacao"},  {"BOX", "BOX"}, {"SOLICITANTE", "usuario"},
    {"CÓDIGO", "codprod"},     {"DESCRICAO", "descricao"}, {"UND", "und"}, {"QTDE", "qt"},
    {"PREÇO", "ptabela"},      {"TOTAL", "Total"}};

// Formats one cell by field name: the date as dd/MM/yyyy, the time as hh:mm:ss, and the three
// money fields through FormataNumero, with a null shown as empty text. Any other field is shown as
// its plain string.
QString celula(const QSqlRecord& row, const QString& campo) {
    const QVariant v = row.value(campo);
    if (campo == QLatin1String("dtsolicitacao"))
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (campo == QLatin1String("hrsolicitacao"))
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (campo == QLatin1String("qt") || campo == QLatin1String("ptabela") || campo == QLatin1String("Total"))
        return v.isNull() ? QString() : ui::FormataNumero(core::Money::fromVariant(v));
    return v.toString();
}

// Gives the background of a request's row: black when refused, green when approved, and red for
// any other status.
QColor corDoStatus(const QString& status) {
    if (status == codes::solicitacao::Recusada)
        return Qt::black;
    if (status == codes::solicitacao::Aprovada)
        return QColor(0, 128, 0);
    return Qt::red; // pending
}

} // namespace

TfrmAtendimentoSolicitacao::TfrmAtendimentoSolicitacao(QWidget* parent) : ui::TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmAtendimentoSolicitacao"));
    setWindowTitle(QStringLiteral("Atendimento de Solicitação"));
    connect(addButton(QStringLiteral("Atualizar")), &QPushButton::clicked, this, [this] { atualizar(); });
    connect(addButton(QStringLiteral("Sair [ESC]")), &QPushButton::clicked, this, [this] { sair(); });

    auto* layout = new QVBoxLayout(contentPanel());
    auto* header = new QGridLayout;
    const QStringList captions{QStringLiteral("O.S."),    QStringLiteral("BOX"),
                               QStringLiteral("PLACA"),   QStringLiteral("CHASSI"),
                               QStringLiteral("MARCA"),   QStringLiteral("MODELO"),
                               QStringLiteral("CLIENTE"), QStringLiteral("ENDEREÇO"),
                               QStringLiteral("CIDADE"),  QStringLiteral("TELEFONES")};
    // Lays the ten captions out in pairs. Caption i goes to row i/2, column (i%2)*2, with its
    // value label in the next column. For example, PLACA (i=2) lands in row 1, columns 0–1, and
    // CHASSI (i=3) in row 1, columns 2–3. The labels are kept by caption so that MeuPedido and
    // header() can find them.
    for (int i = 0; i < captions.size(); ++i) {
        header->addWidget(ui::captionLabel(captions[i], contentPanel()), (i / 2), (i % 2) * 2);
        auto* value = new QLabel(contentPanel());
        value->setMinimumWidth(300);
        header->addWidget(value, i / 2, (i % 2) * 2 + 1);
        m_header.insert(captions[i], value);
    }
    layout->addLayout(header);

    m_tabs = new QTabWidget(contentPanel());
    m_grid = new QTableWidget(0, int(std::size(kColunas)), m_tabs);
    m_grid->setObjectName(QStringLiteral("grdSolicitacoes"));
    QStringList titles;
    for (const Coluna& c : kColunas)
        titles << QString::fromUtf8(c.titulo);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setMinimumSize(1100, 260);
    // A width of 0 leaves that section at its default size; this applies only to column 5, which
    // is stretched below instead.
    const int widths[] = {85, 70, 170, 100, 65, 0, 45, 70, 80, 85};
    for (int column = 0; column < int(std::size(widths)); ++column) {
        if (widths[column])
            m_grid->horizontalHeader()->resizeSection(column, widths[column]);
    }
    m_grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { atender(); });
    // Bolds the new current item and unbolds the previous one, skipping either when it is null.
    connect(m_grid, &QTableWidget::currentItemChanged, this,
            [](QTableWidgetItem* now, QTableWidgetItem* before) {
                for (auto [item, bold] : {std::pair{before, false}, std::pair{now, true}}) {
                    if (!item)
                        continue;
                    QFont font = item->font();
                    font.setBold(bold);
                    item->setFont(font);
                }
            });
    m_tabs->addTab(m_grid, QStringLiteral("SOLICITAÇÕES"));
    m_obs = new QPlainTextEdit(m_tabs);
    m_obs->setObjectName(QStringLiteral("memObsMecanico"));
    m_obs->setReadOnly(true);
    m_tabs->addTab(m_obs, QStringLiteral("OBSERVAÇÕES"));
    layout->addWidget(m_tabs, 1);
}

void TfrmAtendimentoSolicitacao::setPartsEntry(PartsEntryOpener opener) {
    partsEntry() = std::move(opener);
}

void TfrmAtendimentoSolicitacao::MeuPedido(const QString& pedidoN) {
    // If the number taken from the text can't be converted, toLongLong gives order 0.
    m_numped = ui::SoNumeros(pedidoN).toLongLong();
    ui::guarded([this] {
        // Passing 0 puts the selection on the first row, unless some request has code 0.
        mostraLista(0);
        const QSqlRecord d = attendance::dados(m_numped);
        const auto set = [this, &d](const QString& caption, const QString& text) {
            // An empty record blanks every header value, so no text from a previous order stays on
            // screen.
            m_header.value(caption)->setText(d.isEmpty() ? QString() : text);
        };
        const auto v = [&d](const char* column) { return d.value(QLatin1String(column)).toString(); };
        set(QStringLiteral("O.S."), v("numped"));
        set(QStringLiteral("BOX"), v("box"));
        set(QStringLiteral("PLACA"), v("placa"));
        set(QStringLiteral("CHASSI"), v("numchassi"));
        set(QStringLiteral("MARCA"), v("marca"));
        set(QStringLiteral("MODELO"), v("modelo"));
        set(QStringLiteral("CLIENTE"), v("cliente"));
        set(QStringLiteral("ENDEREÇO"), v("endereco"));
        set(QStringLiteral("CIDADE"), v("cidade"));
        // Only non-blank phones are joined, so missing ones leave no empty " / " separators.
        QStringList fones;
        for (const char* fone : {"FONE1", "FONE2", "FONE3"}) {
            if (!v(fone).trimmed().isEmpty())
                fones << v(fone);
        }
        set(QStringLiteral("TELEFONES"), fones.join(QStringLiteral(" / ")));
        QStringList notas;
        // Each defect's mechanic note becomes one line of the notes tab.
        for (const QSqlRecord& defeito : attendance::defeitos(m_numped))
            notas << defeito.value(QStringLiteral("ObsMecanico")).toString();
        m_obs->setPlainText(notas.join(u'\n'));
    });
    // The requests tab is brought to the front each time an order is loaded.
    m_tabs->setCurrentIndex(0);
}

// Returns the selected request's code, or 0 when nothing is selected or the row falls outside
// m_rows.
qlonglong TfrmAtendimentoSolicitacao::codigoAtual() const {
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size()
               ? m_rows.at(row).value(QStringLiteral("codsolicitacao")).toLongLong()
               : 0;
}

void TfrmAtendimentoSolicitacao::mostraLista(qlonglong codsolicitacao) {
    m_rows = attendance::lista(m_numped);
    // Clearing to 0 rows first drops every old item before the table is resized and refilled with
    // new ones.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_rows.size()));
    // Starts on the first row and is moved to the row whose code matches. It stays -1 only for an
    // empty list, in which case no cell is made current.
    int current = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QSqlRecord& row = m_rows.at(r);
        if (row.value(QStringLiteral("codsolicitacao")).toLongLong() == codsolicitacao)
            current = r;
        const QColor fundo = corDoStatus(row.value(QStringLiteral("status")).toString());
        for (int c = 0; c < int(std::size(kColunas)); ++c) {
            auto* item = new QTableWidgetItem(celula(row, QLatin1String(kColunas[c].campo)));
            item->setBackground(fundo);
            item->setForeground(Qt::white);
            // Columns 7 onwards hold numbers and are right-aligned.
            if (c >= 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    if (current >= 0)
        m_grid->setCurrentCell(current, 0);
}

void TfrmAtendimentoSolicitacao::atualizar() {
    // The code is read before the reload because mostraLista replaces m_rows and the table, and
    // the same request is then reselected.
    const qlonglong atual = codigoAtual();
    ui::guarded([this, atual] { mostraLista(atual); });
}

void TfrmAtendimentoSolicitacao::atender() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    // The request is copied out of m_rows before the block runs, because mostraLista inside the
    // block replaces m_rows while s.codsolicitacao is still in use.
    const Solicitacao s = Solicitacao::fromRecord(m_rows.at(row));
    ui::guarded([this, &s] {
        // The parts entry opens only when attendance::atender answers Lancar. The list is reloaded
        // on the same request either way, so a changed status shows its new colour.
        if (attendance::atender(s.codsolicitacao) == attendance::Atender::Lancar)
            partsEntry()(s, this);
        mostraLista(s.codsolicitacao);
    });
}

void TfrmAtendimentoSolicitacao::sair() {
    const int row = m_grid->currentRow();
    // The window closes only when the guarded block reports success, so a failing attendance::sair
    // keeps it open.
    const bool ok = ui::guarded([this, row] {
        // With no request listed there is no defect to queue for: the window just closes.
        if (row >= 0 && row < m_rows.size())
            attendance::sair(m_rows.at(row).value(QStringLiteral("codproblema")), m_numped);
    });
    if (ok)
        closeWindow();
}

bool TfrmAtendimentoSolicitacao::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter on the grid or its viewport attends the current request and is consumed;
    // every other event goes to the base class's filter.
    if (event->type() == QEvent::KeyPress && (watched == m_grid || watched == m_grid->viewport()) &&
        ui::isFirstKeyReceiver(watched, this)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            atender();
            return true;
        }
    }
    return ui::TfrmModelo::eventFilter(watched, event);
}

} // namespace monitor
