/*
 * Shows the parts entry dialog for one request, on top of a PartsEntry that holds the pricing and
 * approval logic. The constructor shows the request and product, fills five editable figures from
 * Valores::inicial, reads the order's totals and starts a timer that blinks the price warning and
 * the stock. Typing into a figure runs the matching Valores rule through recalcula, which rewrites
 * the other figures; every change to the final price refreshes the warning. Aprovar and Desaprovar
 * pass the raw field texts to PartsEntry and close the dialog only when it reports a write.
 */
#include "monitor/TfrmLancPecas.h"

#include "orders/OrderTotals.h"
#include "ui/Guarded.h"
#include "ui/TextHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace monitor {

using core::Money;

namespace {

// Makes a read-only value box: a sunken panel at least 90 pixels wide.
QLabel* valueLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(90);
    return label;
}

Money lido(const QLineEdit* edit) {
    // A field that can't be read counts as 0.
    return Money::parse(edit->text()).value_or(Money());
}

} // namespace

// m_logic is built in the initializer; its constructor reads the product's price thresholds, so a
// db::Error can escape this constructor.
TfrmLancPecas::TfrmLancPecas(const Solicitacao& s, QWidget* parent) : ui::TfrmModelo(parent), m_logic(s) {
    setObjectName(QStringLiteral("frmLancPecas"));
    setWindowTitle(QStringLiteral("Lançamento de Peças"));
    connect(addButton(QStringLiteral("Aprovar")), &QPushButton::clicked, this, &TfrmLancPecas::aprovar);
    connect(addButton(QStringLiteral("Desaprovar")), &QPushButton::clicked, this, &TfrmLancPecas::desaprovar);
    connect(addButton(QStringLiteral("Sair [ESC]")), &QPushButton::clicked, this,
            [this] { closeWindow(Rejected); });

    auto* layout = new QVBoxLayout(contentPanel());
    auto* header = new QGridLayout;
    const std::pair<QString, QString> cabecalho[] = {
        {QStringLiteral("DATA SOLICITAÇÃO"), s.dtsolicitacao.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("HORA SOLICITAÇÃO"), s.hrsolicitacao.toString(QStringLiteral("hh:mm:ss"))},
        {QStringLiteral("SOLICITANTE"), s.usuario},
        {QStringLiteral("BOX"), s.box},
        {QStringLiteral("O.S."), QString::number(s.numped)}};
    // Each caption and its value share a column, with captions in row 0 and values in row 1.
    // column is reset before each of the next grids.
    int column = 0;
    for (const auto& [caption, text] : cabecalho) {
        header->addWidget(ui::captionLabel(caption, contentPanel()), 0, column);
        header->addWidget(valueLabel(text, contentPanel()), 1, column++);
    }
    layout->addLayout(header);

    auto* produto = new QGridLayout;
    column = 0;
    const auto produtoCampo = [&](const QString& caption, const QString& text) {
        produto->addWidget(ui::captionLabel(caption, contentPanel()), 0, column);
        QLabel* value = valueLabel(text, contentPanel());
        produto->addWidget(value, 1, column++);
        return value;
    };
    produtoCampo(QStringLiteral("CÓDIGO"), s.codprod.toString());
    produtoCampo(QStringLiteral("DESCRIÇÃO"), s.descricao)->setMinimumWidth(300);
    m_estoque = produtoCampo(QStringLiteral("ESTOQUE"), ui::FormataNumero(s.qtestoque));
    m_estoque->setObjectName(QStringLiteral("lblEstoque"));
    produtoCampo(QStringLiteral("QT.SOLICITADA"), ui::FormataNumero(s.qt));
    produtoCampo(QStringLiteral("PREÇO"), ui::FormataNumero(s.ptabela));
    produtoCampo(QStringLiteral("SUB-TOTAL"), ui::FormataNumero(s.total));
    layout->addLayout(produto);

    auto* campos = new QGridLayout;
    column = 0;
    // Makes one editable figure, named so it can be found by object name, and shows its starting
    // value with two decimals through mostra.
    const auto campo = [&](const QString& caption, const char* name, Money value) {
        campos->addWidget(ui::captionLabel(caption, contentPanel()), 0, column);
        auto* edit = new QLineEdit(contentPanel());
        edit->setObjectName(QLatin1String(name));
        edit->setAlignment(Qt::AlignRight);
        mostra(edit, value);
        campos->addWidget(edit, 1, column++);
        return edit;
    };
    const Valores inicial = Valores::inicial(s);
    m_qtde = campo(QStringLiteral("QUANTIDADE"), "edtQtde", inicial.qt);
    m_vlDesconto = campo(QStringLiteral("VL. DESCONTO"), "edtVlDesconto", inicial.desconto);
    m_percDesconto = campo(QStringLiteral("% DESCONTO"), "edtPercDesconto", inicial.percentual);
    m_precoFinal = campo(QStringLiteral("PREÇO FINAL"), "edtPrecoFinal", inicial.preco);
    m_subTotal = campo(QStringLiteral("SUB-TOTAL"), "edtSubTotal", inicial.subtotal);
    layout->addLayout(campos);
    // Only what the user types runs a rule: textEdited is not sent for the values a rule sets.
    connect(m_vlDesconto, &QLineEdit::textEdited, this, [this] { recalcula(Campo::Desconto); });
    connect(m_percDesconto, &QLineEdit::textEdited, this, [this] { recalcula(Campo::Percentual); });
    connect(m_precoFinal, &QLineEdit::textEdited, this, [this] { recalcula(Campo::Preco); });
    // The quantity has no rule of its own. It reruns porPreco so the other figures follow the new
    // quantity, and the quantity field itself is never rewritten.
    connect(m_qtde, &QLineEdit::textEdited, this, [this] { recalcula(Campo::Preco); });
    connect(m_subTotal, &QLineEdit::textEdited, this, [this] { recalcula(Campo::Subtotal); });

    m_recado = new QLabel(contentPanel());
    m_recado->setObjectName(QStringLiteral("lblRecado"));
    QFont bold = m_recado->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_recado->setFont(bold);
    m_recado->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(m_recado);
    // Reads the final price as it stands, or 0 when it can't be read. It is hooked to textChanged,
    // unlike the rules, so it also follows prices set by a rule. It is called once here for the
    // starting price.
    const auto aviso = [this] { m_recado->setText(m_logic.recado(lido(m_precoFinal))); };
    connect(m_precoFinal, &QLineEdit::textChanged, this, aviso);
    aviso();

    auto* valores = new QGroupBox(QStringLiteral("VALORES DO PEDIDO"), contentPanel());
    auto* totalsLayout = new QGridLayout(valores);
    using orders::OrderTotals;
    // Reads the order's totals three times (the whole order, its products and its services) once,
    // when the dialog opens; they are not refreshed while it stays open.
    const OrderTotals todos = OrderTotals::read(s.numped);
    const std::pair<QString, Money> figuras[] = {
        {QStringLiteral("TOTAL BRUTO"), todos.TotalReal},
        {QStringLiteral("DESCONTO"), todos.Desconto},
        {QStringLiteral("TOTAL LÍQUIDO"), todos.TotalLiquido},
        {QStringLiteral("VL. PRODUTOS"), OrderTotals::read(s.numped, OrderTotals::Scope::Products).TotalReal},
        {QStringLiteral("VL. SERVIÇOS"),
         OrderTotals::read(s.numped, OrderTotals::Scope::Services).TotalReal}};
    column = 0;
    for (const auto& [caption, value] : figuras) {
        totalsLayout->addWidget(ui::captionLabel(caption, valores), 0, column);
        QLabel* label = valueLabel(ui::FormataNumero(value), valores);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalsLayout->addWidget(label, 1, column++);
        m_totals.insert(caption, label);
    }
    layout->addWidget(valores);

    layout->addWidget(ui::captionLabel(QStringLiteral("OBSERVAÇÃO SOBRE A SOLICITAÇÃO"), contentPanel()));
    m_obs = new QPlainTextEdit(contentPanel());
    m_obs->setObjectName(QStringLiteral("memObs"));
    m_obs->setFixedHeight(70);
    layout->addWidget(m_obs);

    // Every 400 ms the warning label toggles its visibility and the stock label switches between
    // red and navy. m_red tracks which colour is showing, and the stock label starts navy before
    // the first tick.
    m_blink = new QTimer(this);
    m_blink->setInterval(400);
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_recado->setVisible(!m_recado->isVisible());
        m_red = !m_red;
        m_estoque->setStyleSheet(m_red ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    });
    m_estoque->setStyleSheet(QStringLiteral("color: navy"));
    m_blink->start();
}

void TfrmLancPecas::mostra(QLineEdit* edit, Money value) {
    edit->setText(value.toPlainString(2));
}

Valores TfrmLancPecas::valores() const {
    return Valores{lido(m_qtde), lido(m_vlDesconto), lido(m_percDesconto), lido(m_precoFinal),
                   lido(m_subTotal)};
}

// Rebuilds the figures from the field the user typed into, using the current text of all five
// fields and the request's table price.
void TfrmLancPecas::recalcula(Campo campo) {
    const Money p = m_logic.solicitacao().ptabela;
    const Valores atual = valores();
    // In the order of Campo; the quantity runs the final price's rule, and no rule sets it.
    const std::pair<Valores (Valores::*)(Money) const, const QLineEdit*> regras[] = {
        {&Valores::porDesconto, m_vlDesconto},
        {&Valores::porPercentual, m_percDesconto},
        {&Valores::porPreco, m_precoFinal},
        {&Valores::porSubtotal, m_subTotal}};
    // The Campo value indexes this table, so Campo::Preco picks porPreco and leaves m_precoFinal
    // as typed.
    const auto& [regra, typed] = regras[int(campo)];
    // Calls the chosen rule through its member pointer on the figures just read.
    const Valores v = (atual.*regra)(p);
    // The field typed in keeps its text as typed.
    const std::pair<QLineEdit*, Money> fields[] = {{m_vlDesconto, v.desconto},
                                                   {m_percDesconto, v.percentual},
                                                   {m_precoFinal, v.preco},
                                                   {m_subTotal, v.subtotal}};
    for (const auto& [edit, value] : fields) {
        if (edit != typed)
            mostra(edit, value);
    }
}

// The texts go to PartsEntry unparsed. The dialog closes only when aprovar reports a write; if
// aprovar throws, aprovado is never set and the dialog stays open.
void TfrmLancPecas::aprovar() {
    bool aprovado = false;
    ui::guarded([this, &aprovado] {
        aprovado =
            m_logic.aprovar(m_qtde->text(), m_precoFinal->text(), m_subTotal->text(), m_obs->toPlainText());
    });
    if (aprovado)
        closeWindow();
}

// On refusal the dialog closes. When PartsEntry flags the note as too short, the note field gets
// focus and a yellow background, which is never reset while the dialog is open.
void TfrmLancPecas::desaprovar() {
    bool recusado = false;
    bool notaInvalida = false;
    ui::guarded([this, &recusado, &notaInvalida] {
        recusado = m_logic.desaprovar(m_obs->toPlainText(), &notaInvalida);
    });
    if (recusado) {
        closeWindow();
    } else if (notaInvalida) {
        m_obs->setFocus();
        QPalette palette = m_obs->palette();
        palette.setColor(QPalette::Base, Qt::yellow);
        m_obs->setPalette(palette);
    }
}

} // namespace monitor
