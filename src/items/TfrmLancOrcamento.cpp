/*
 * Budget entry window: typing a product code loads the product through BudgetEntryLogic and fills
 * the product labels, quantity and unit price. INSERIR adds the line to the logic, and
 * refreshLines rebuilds the grid and the three totals from the logic's list. Every change of the
 * code field reloads the product, and Enter on it also opens the TfrmProcProdOS search when
 * nothing matched. Editing the quantity asks the logic for price and subtotal, while editing the
 * unit price only recomputes the subtotal. Lines are removed by the context menu or the Delete
 * key, and Sair clears the logic before closing.
 */
#include "items/TfrmLancOrcamento.h"

#include "documents/Format.h"
#include "documents/TfrmImpressao.h"
#include "items/TfrmProcProdOS.h"
#include "ui/Guarded.h"
#include "ui/TextHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace items {

using core::Money;

namespace {

// A typed amount; what is no number counts as 0 ("1.000" is a thousand: the points group digits).
Money amount(const QLineEdit* edit) {
    // Any text that Money::parse rejects, the empty text included, becomes Money(), so every
    // handler can compute without checking the fields first.
    return Money::parse(edit->text()).value_or(Money());
}

// Display format for the labels and the grid cells: grouped thousands and two decimals.
QString figure(Money value) {
    return documents::formatFloat(QStringLiteral("##,##0.00"), value);
}

// Captions of the three total labels, in the same order as the values refreshLines writes into
// them: services, products, net.
const char* const kTotais[] = {"Total Serviços:", "Total Produtos:", "Total Líquido:"};

} // namespace

TfrmLancOrcamento::TfrmLancOrcamento(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmLancOrcamento"));
    setWindowTitle(QStringLiteral("DIGITAÇÃO DE ORÇAMENTO"));
    // Buttons are registered by their shown text, so the connections below and control() find them
    // by caption.
    for (const char* text : {"ORÇAMENTO RÁPIDO", "Sair [ESC]"}) {
        QPushButton* b = addButton(QString::fromUtf8(text));
        m_controls.insert(b->text(), b);
    }

    auto* layout = new QVBoxLayout(contentPanel());
    auto* entry = new QGridLayout;
    auto* values = new QGridLayout;
    // Puts the caption above its edit (rows row and row+1) and registers the edit under the
    // caption and the label under the caption plus ".label". That is how the hidden discount's
    // label is found below.
    auto edit = [&](QGridLayout* grid, int row, int column, const QString& caption) {
        auto* e = new QLineEdit(contentPanel());
        auto* label = ui::captionLabel(caption, contentPanel());
        label->setBuddy(e);
        e->setAccessibleName(caption);
        grid->addWidget(label, row, column);
        grid->addWidget(e, row + 1, column);
        m_controls.insert(caption, e);
        m_controls.insert(caption + QStringLiteral(".label"), label);
        return e;
    };
    m_codProd = edit(entry, 0, 0, QStringLiteral("Código do Produto/Serviço:"));
    // Only digits are accepted, and the empty text stays allowed so the field can be cleared.
    m_codProd->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_codProd));
    int column = 1;
    for (const char* caption : {"Item/Serviço:", "Preço Unitário:", "Menor Preço:", "Estoque:"}) {
        auto* label = ui::captionLabel(QString::fromUtf8(caption), contentPanel());
        auto* value = new QLabel(contentPanel());
        // The first label, the description, gets the wide column, and the three number labels get
        // 90 pixels each.
        value->setMinimumWidth(column == 1 ? 300 : 90);
        label->setBuddy(value);
        entry->addWidget(label, 0, column);
        entry->addWidget(value, 1, column);
        // produtoCarregado casts these entries to QLabel by the same captions, so the captions
        // here and there must match.
        m_controls.insert(QString::fromUtf8(caption), value);
        ++column;
    }
    m_qtde = edit(values, 0, 0, QStringLiteral("Qtde:"));
    m_desconto = edit(values, 0, 1, QStringLiteral("% Desconto"));
    m_unit = edit(values, 0, 2, QStringLiteral("Valor Unitário:"));
    m_subtotal = edit(values, 0, 3, QStringLiteral("Sub. Total:"));
    // The discount is always 0 here; the price is typed instead.
    m_desconto->hide();
    m_controls.value(QStringLiteral("% Desconto.label"))->hide();
    // The subtotal is only ever computed, never typed, and Tab skips it.
    m_subtotal->setReadOnly(true);
    m_subtotal->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e : {m_qtde, m_unit, m_subtotal})
        e->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : {m_qtde, m_unit})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9]{0,4}")), e));
    auto* inserir = new QPushButton(QStringLiteral("INSERIR"), contentPanel());
    inserir->setAutoDefault(false);
    m_controls.insert(inserir->text(), inserir);
    values->addWidget(inserir, 1, 4);
    values->setColumnStretch(5, 1);
    layout->addLayout(entry);
    layout->addLayout(values);

    // The five columns are filled by refreshLines. The grid is read-only and selects single whole
    // rows, so currentRow() names the line that excluir removes.
    m_grid = new QTableWidget(0, 5, contentPanel());
    m_grid->setAccessibleName(QStringLiteral("Itens do orçamento"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                                       QStringLiteral("QTDE"), QStringLiteral("PR.VENDA"),
                                       QStringLiteral("VL.TOTAL")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setMinimumSize(760, 220);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(m_grid);
    QAction* excluirAction = m_menu->addAction(QStringLiteral("Excluir"));
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    layout->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    for (const char* caption : kTotais) {
        auto* label = ui::captionLabel(QString::fromUtf8(caption), contentPanel());
        // Each total shows a formatted zero until the first refreshLines.
        auto* value = ui::captionLabel(figure(Money()), contentPanel());
        value->setMinimumWidth(90);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(value);
        totals->addStretch();
        totals->addWidget(label);
        totals->addWidget(value);
        m_controls.insert(QString::fromUtf8(caption), value);
    }
    layout->addLayout(totals);

    // textChanged fires on every keystroke and on setText. So each edit, and the search's setText
    // in eventFilter, reloads the product and resets quantity, discount and price.
    connect(m_codProd, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_logic.carregaProduto(text);
        produtoCarregado();
    });
    // textEdited fires only on the user's typing, so recalcula and produtoCarregado can write the
    // unit and subtotal fields without setting off these handlers again.
    connect(m_qtde, &QLineEdit::textEdited, this, [this] { recalcula(); });
    connect(m_unit, &QLineEdit::textEdited, this, [this] {
        // A typed unit price keeps the quantity and only recomputes the subtotal, with two
        // decimals.
        m_subtotal->setText(BudgetEntryLogic::subtotal(amount(m_qtde), amount(m_unit)).toPlainString(2));
    });
    connect(inserir, &QPushButton::clicked, this, [this] { this->inserir(); });
    connect(excluirAction, &QAction::triggered, this, [this] { excluir(); });
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("ORÇAMENTO RÁPIDO"))), &QPushButton::clicked,
            this, [this] {
                QStringList lines;
                // The print window opens only when ui::guarded returns true.
                if (ui::guarded([&] { lines = m_logic.orcamentoRapido(); }))
                    documents::showTextPrint(lines, documents::kQuickBudgetFont, this);
            });
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("Sair [ESC]"))), &QPushButton::clicked, this,
            [this] {
                // The logic's lines are cleared before the window closes.
                m_logic.limpar();
                closeWindow();
            });

    // These are the starting values before any product is loaded; the textEdited handlers do not
    // fire for them.
    m_qtde->setText(QStringLiteral("1"));
    m_desconto->setText(QStringLiteral("0"));
}

void TfrmLancOrcamento::produtoCarregado() {
    const QSqlRecord& p = m_logic.produto();
    // An empty record means the code matched no product. The four labels are then blanked, but the
    // fields below are still reset.
    const bool found = !p.isEmpty();
    auto show = [&](const char* caption, const QString& text) {
        static_cast<QLabel*>(control(QString::fromUtf8(caption)))->setText(found ? text : QString());
    };
    show("Item/Serviço:", p.value(QStringLiteral("descricao")).toString());
    show("Preço Unitário:", figure(m_logic.precoTabela()));
    show("Menor Preço:", figure(Money::fromVariant(p.value(QStringLiteral("vlmenorpreco")))));
    show("Estoque:", ui::FormataNumero(Money::fromVariant(p.value(QStringLiteral("qtestoque")))));
    // Every load, found or not, resets the discount to 0, the quantity to 1 and the unit price to
    // the table price with three decimals, and then computes the subtotal from those.
    m_desconto->setEnabled(true);
    m_unit->setEnabled(true);
    m_desconto->setText(QStringLiteral("0"));
    m_qtde->setText(QStringLiteral("1"));
    m_unit->setText(m_logic.precoTabela().toPlainString(3));
    m_subtotal->setText(BudgetEntryLogic::subtotal(amount(m_qtde), amount(m_unit)).toPlainString(2));
}

void TfrmLancOrcamento::recalcula() {
    // The logic derives price and subtotal from quantity and discount. The price is shown with
    // four decimals, as many as the validator admits, and it overwrites any price typed earlier.
    const BudgetEntryLogic::Valor v = m_logic.valorDaLinha(amount(m_qtde), amount(m_desconto));
    m_unit->setText(v.preco.toPlainString(4));
    m_subtotal->setText(v.subtotal.toPlainString(2));
}

void TfrmLancOrcamento::inserir() {
    m_logic.inserir(m_codProd->text(), amount(m_qtde), amount(m_unit), amount(m_subtotal),
                    amount(m_desconto));
    refreshLines();
    // Selects the grid's last row, then returns focus to the code field with its text selected, so
    // the next code typed replaces it.
    m_grid->selectRow(m_grid->rowCount() - 1);
    m_codProd->setFocus();
    m_codProd->selectAll();
}

void TfrmLancOrcamento::excluir() {
    // With no lines there is nothing to remove; otherwise the row under the grid's cursor is
    // handed to the logic.
    if (m_logic.linhas().isEmpty())
        return;
    m_logic.excluir(m_grid->currentRow());
    refreshLines();
}

void TfrmLancOrcamento::refreshLines() {
    const QList<documents::BudgetLine>& linhas = m_logic.linhas();
    // The grid is resized to the logic's line count and every cell is rebuilt, so the grid mirrors
    // the logic's list. setItem replaces any item already in that cell.
    m_grid->setRowCount(int(linhas.size()));
    for (int row = 0; row < linhas.size(); ++row) {
        const documents::BudgetLine& l = linhas[row];
        const QStringList cells{l.codprod.toString(), l.descricao, figure(l.qt), figure(l.punit),
                                figure(l.vlliquido)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The quantity, price and total columns are right-aligned.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, item);
        }
    }
    BudgetEntryLogic::Totais t;
    // When the totals call fails, t keeps its default-constructed values, and those are what the
    // labels show.
    ui::guarded([&] { t = m_logic.totais(); });
    const Money values[] = {t.servicos, t.produtos, t.liquido};
    for (int i = 0; i < 3; ++i)
        static_cast<QLabel*>(control(QString::fromUtf8(kTotais[i])))->setText(figure(values[i]));
}

bool TfrmLancOrcamento::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter reloads even though textChanged already did, because the text may be unchanged and
        // Enter must still open the search when nothing matches. For example, typing 4 and then 2
        // loads "4" and then "42"; Enter on "42" loads it again and, if there is no match, opens
        // the search.
        if (enter && watched == m_codProd && ui::isFirstKeyReceiver(watched, this)) {
            m_logic.carregaProduto(m_codProd->text());
            produtoCarregado();
            if (m_logic.produto().isEmpty()) {
                qlonglong chosen = 0;
                {
                    TfrmProcProdOS search([&chosen](qlonglong codprod) { chosen = codprod; }, this);
                    search.exec();
                }
                // The code field reloads the product as it changes.
                if (chosen > 0)
                    m_codProd->setText(QString::number(chosen));
            }
        } else if (key->key() == Qt::Key_Delete && watched == m_grid &&
                   ui::isFirstKeyReceiver(watched, this)) {
            // Delete on the grid removes the current line and is consumed. Enter on the code field
            // is not consumed and goes on to TfrmModelo's filter.
            excluir();
            return true;
        }
    }
    return TfrmModelo::eventFilter(watched, event);
}

} // namespace items
