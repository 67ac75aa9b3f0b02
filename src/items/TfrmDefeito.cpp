/*
 * Edits one problem of a service order, together with the parts and services needed to fix it,
 * through a DefeitoLogic built on the order editor. Toolbar buttons run a logic action inside
 * guarded and then reread the problem fields and the item lines; the logic's changed signal
 * enables and disables the controls. An item is entered as a code, a quantity, a discount and a
 * unit price: Enter on the code looks the product up, possibly through a price-by-payment dialog
 * or a product list, and Enter on the price inserts the line. Precificacao is 1 while the user is
 * typing a price and 0 while they work from quantity and discount; focus changes set it.
 */
#include "items/TfrmDefeito.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "items/TfrmPrecoFormaPgto.h"
#include "items/TfrmProcProdOS.h"
#include "registries/Lists.h"
#include "ui/FormBinding.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/RereadingCombo.h"
#include "ui/TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace items {

using core::Money;
using ui::guarded;
namespace col = db::col;

namespace {

double number(const QString& text) {
    return ui::TrocaVirgula(ui::RetiraPonto(text)).toDouble();
}

// A typed amount or percentage; what is no number counts as 0.
Money amount(const QString& text) {
    return Money::parse(text).value_or(Money());
}

} // namespace

TfrmDefeito::TfrmDefeito(orders::OrderEditor& editor, const QVariant& codproblema, QWidget* parent)
    : TfrmModelo(parent), m_logic(std::make_unique<DefeitoLogic>(editor)) {
    setObjectName(QStringLiteral("frmDefeito"));
    setWindowTitle(QStringLiteral("Defeito"));

    // Each button is stored under its caption, and button() looks captions up the same way, so the
    // strings used later must match these exactly.
    for (const char* text : {"Novo", "Editar", "Salvar", "Cancelar", "Excluir", "Sair [ESC]"}) {
        QPushButton* b = addButton(QString::fromUtf8(text));
        m_controls.insert(b->text(), b);
    }

    // Created before buildHeader, which binds the combos and the description to this row source.
    m_problem = new ui::FormBinding(ui::rowSource(m_logic->tblProblema), this);
    auto* layout = new QVBoxLayout(contentPanel());
    layout->addWidget(buildHeader());
    layout->addWidget(buildItems(), 1);

    // Every toolbar action runs inside guarded and then rereads the problem and the lines, even if
    // the action failed, so the window shows whatever state the logic is left in.
    auto run = [this](void (DefeitoLogic::*action)()) {
        return [this, action] {
            guarded([this, action] { (m_logic.get()->*action)(); });
            refreshProblem();
            refreshLines();
        };
    };
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, this, run(&DefeitoLogic::novo));
    connect(button(QStringLiteral("Editar")), &QPushButton::clicked, this, run(&DefeitoLogic::editar));
    connect(button(QStringLiteral("Salvar")), &QPushButton::clicked, this, run(&DefeitoLogic::salvar));
    connect(button(QStringLiteral("Cancelar")), &QPushButton::clicked, this, run(&DefeitoLogic::cancelar));
    connect(button(QStringLiteral("Excluir")), &QPushButton::clicked, this, run(&DefeitoLogic::excluir));
    connect(button(QStringLiteral("Sair [ESC]")), &QPushButton::clicked, this, [this] {
        guarded([this] { m_logic->sair(); });
        // The window closes whatever sair did.
        closeWindow();
    });
    connect(m_logic.get(), &DefeitoLogic::changed, this, [this] { applyState(); });

    // The status text blinks so that a finished problem is not missed.
    m_blink = new QTimer(this);
    // The status flips between dim and strong every 500 ms, a full cycle each second; dim paints
    // the text in the background colour, which hides it.
    m_blink->setInterval(500);
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_status->setProperty("dim", !m_status->property("dim").toBool());
        QPalette palette = m_status->palette();
        // A finished problem blinks in red and any other in a second fixed colour.
        const QColor strong = m_logic->finalizado() ? QColor(Qt::red) : QColor(0x0b, 0x53, 0x94);
        palette.setColor(QPalette::WindowText,
                         m_status->property("dim").toBool() ? palette.color(QPalette::Window) : strong);
        m_status->setPalette(palette);
    });
    m_blink->start();

    const orders::ServiceOrder& order = editor.order();
    // The plate is shown only for a loaded order, and the customer name only when the order has a
    // customer.
    m_placa->setText(order.isLoaded() ? order.text(col::pedido::placa) : QString());
    m_cliente->setText(
        order.customer().isEmpty() ? QString() : order.customer().value(col::cadcliente::cliente).toString());
    // The combos are filled before the problem is opened and refreshed, so refreshProblem can
    // select entries that are already in their lists.
    m_box->reload();
    m_especialidade->reload();
    // Only a real code opens a problem; otherwise the window starts on whatever state the logic
    // has with nothing opened.
    if (codproblema.isValid() && !codproblema.isNull())
        guarded([this, codproblema] { m_logic->abrir(codproblema); });
    refreshProblem();
    refreshLines();
    m_qtde->setText(QStringLiteral("1"));
}

TfrmDefeito::~TfrmDefeito() = default;

// Returns null when nothing is stored under the caption or the stored control is not a push
// button.
QPushButton* TfrmDefeito::button(const QString& caption) const {
    return qobject_cast<QPushButton*>(m_controls.value(caption));
}

QWidget* TfrmDefeito::buildHeader() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // Puts each caption above its widget, makes it the widget's buddy and accessible name, and
    // registers the widget in m_controls under that caption.
    auto labeled = [&](int row, int column, const QString& text, QWidget* w, int span = 1) {
        auto* label = ui::captionLabel(text, box);
        label->setBuddy(w);
        w->setAccessibleName(text);
        grid->addWidget(label, row, column, 1, span);
        grid->addWidget(w, row + 1, column, 1, span);
        m_controls.insert(text, w);
    };
    m_placa = new QLabel(box);
    m_cliente = new QLabel(box);
    labeled(0, 0, QStringLiteral("PLACA"), m_placa);
    labeled(0, 1, QStringLiteral("CLIENTE"), m_cliente, 2);
    m_status = ui::captionLabel(QString(), box);
    QFont statusFont = m_status->font();
    statusFont.setPointSize(statusFont.pointSize() + 4);
    m_status->setFont(statusFont);
    labeled(0, 3, QStringLiteral("STATUS"), m_status);
    m_box = new ui::RereadingCombo(&registries::boxes, box);
    // The box stays disabled, since applyState never touches it; it only shows the box, whose text
    // currentBox passes to line deletion and shortage reports.
    m_box->setEnabled(false);
    labeled(2, 0, QStringLiteral("BOX DO SERVIÇO"), m_box);
    m_especialidade = new ui::RereadingCombo(&registries::especialidades, box);
    m_especialidade->setMinimumWidth(220);
    labeled(2, 1, QStringLiteral("ESPECIALIDADE DO SERVIÇO"), m_especialidade);
    m_descricao = new QPlainTextEdit(box);
    m_descricao->setFixedHeight(70);
    labeled(4, 0, QStringLiteral("PROBLEMA RELATADO"), m_descricao, 4);
    // Code 0 is the list's "none" entry.
    m_problem->bind(m_box, col::problemaitens::CodBox, 0);
    m_problem->bind(m_especialidade, col::problemaitens::codespecialidade, 0);
    m_problem->bind(m_descricao, col::problemaitens::descricao, ui::FormBinding::Kind::UpperStored);
    return box;
}

QWidget* TfrmDefeito::buildItems() {
    auto* box = new QGroupBox(QStringLiteral("ITENS NECESSÁRIOS PARA O CONSERTO"), this);
    auto* layout = new QVBoxLayout(box);
    auto* entry = new QGridLayout;
    auto edit = [&](int column, const QString& text) {
        auto* e = new QLineEdit(box);
        auto* label = ui::captionLabel(text, box);
        label->setBuddy(e);
        e->setAccessibleName(text);
        e->setAlignment(Qt::AlignRight);
        entry->addWidget(label, 2, column);
        entry->addWidget(e, 3, column);
        m_controls.insert(text, e);
        return e;
    };
    m_codProd = new QLineEdit(box);
    m_codProd->setAccessibleName(QStringLiteral("CÓDIGO PRODUTO/SERVIÇO:"));
    m_codProd->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_codProd));
    m_controls.insert(m_codProd->accessibleName(), m_codProd);
    auto* codLabel = ui::captionLabel(QStringLiteral("CÓDIGO PRODUTO/SERVIÇO:"), box);
    codLabel->setBuddy(m_codProd);
    entry->addWidget(codLabel, 0, 0);
    entry->addWidget(m_codProd, 1, 0);
    int column = 1;
    // Four read-only labels, kept in m_produto under their captions for refreshProduct; the first,
    // the description, is wider.
    for (const char* text : {"ITEM/SERVIÇO:", "PREÇO UNITÁRIO:", "MENOR PREÇO:", "ESTOQUE:"}) {
        auto* label = ui::captionLabel(QString::fromUtf8(text), box);
        auto* value = new QLabel(box);
        value->setMinimumWidth(column == 1 ? 260 : 80);
        label->setBuddy(value);
        entry->addWidget(label, 0, column);
        entry->addWidget(value, 1, column);
        m_produto.insert(QString::fromUtf8(text), value);
        ++column;
    }
    m_qtde = edit(0, QStringLiteral("QTDE:"));
    m_desconto = edit(1, QStringLiteral("% DESCONTO:"));
    m_unit = edit(2, QStringLiteral("VALOR UNITÁRIO:"));
    m_subtotal = edit(3, QStringLiteral("SUB. TOTAL:"));
    m_subtotal->setReadOnly(true);
    m_subtotal->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e : {m_qtde, m_desconto, m_unit})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]{0,4}")), e));
    auto* btnInserir = new QPushButton(QStringLiteral("INSERIR"), box);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    btnInserir->setAutoDefault(false);
    m_controls.insert(btnInserir->text(), btnInserir);
    entry->addWidget(btnInserir, 3, 4);
    layout->addLayout(entry);

    // textEdited fires only on typing, so the setText calls in procuraProduto do not load the
    // product a second time.
    connect(m_codProd, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_logic->carregaProduto(text);
        refreshProduct();
    });
    connect(m_qtde, &QLineEdit::textEdited, this, [this] { recalcula(); });
    connect(m_desconto, &QLineEdit::textEdited, this, [this] {
        // A discount above 100 is cut back: typing "150" leaves "100".
        if (amount(m_desconto->text()) > Money::whole(100))
            m_desconto->setText(QStringLiteral("100"));
        recalcula();
    });
    connect(m_unit, &QLineEdit::textEdited, this, [this] {
        // Acts only while the price is being typed; since setText does not emit textEdited, prices
        // filled in by code never reach here.
        if (m_logic->Precificacao != 1)
            return;
        // A typed price is the price: no discount on top of it.
        m_desconto->setText(QStringLiteral("0"));
        const Money unitario = amount(m_unit->text());
        m_subtotal->setText(
            DefeitoLogic::calculaLinha(number(m_qtde->text()), Money(), unitario).subtotal.toPlainString(4));
    });
    connect(btnInserir, &QPushButton::clicked, this, [this] { inserir(); });

    m_grid = new ItemGrid(ItemGrid::TotalsStyle::Below, box);
    m_grid->setAccessibleName(QStringLiteral("Itens do defeito"));
    m_grid->setMinimumSize(820, 180);
    QAction* excluir = m_grid->addMenuAction(QStringLiteral("EXCLUIR"));
    QAction* falta = m_grid->addMenuAction(QStringLiteral("INFORMAR FALTA"));
    connect(excluir, &QAction::triggered, this, [this] {
        // With no lines there is no current line to act on, so the action does nothing.
        if (m_grid->lines().isEmpty())
            return;
        guarded([this] { m_logic->excluirLinha(m_grid->currentLine(), currentBox()); });
        refreshLines();
    });
    connect(falta, &QAction::triggered, this, [this] {
        if (m_grid->lines().isEmpty())
            return;
        guarded([this] { m_logic->informarFalta(m_grid->currentLine(), currentBox()); });
        refreshLines();
    });
    m_controls.insert(QStringLiteral("menu"), m_grid->menu());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_grid->totalsPanel());
    return box;
}

QString TfrmDefeito::currentBox() const {
    return m_box->currentText();
}

void TfrmDefeito::refreshProblem() {
    m_problem->refresh();
    m_status->setText(m_logic->statusText());
    applyState();
}

void TfrmDefeito::refreshLines() {
    QList<QSqlRecord> lines;
    DefeitoLogic::Totais totais;
    // If either read fails, the grid is given an empty list and default totals.
    guarded([&] {
        lines = m_logic->itens();
        totais = m_logic->totais();
    });
    m_grid->setLines(std::move(lines), {totais.TotalReal, totais.Desconto, totais.TotalLiquido,
                                        totais.produtos, totais.servicos});
}

void TfrmDefeito::refreshProduct() {
    const QSqlRecord& p = m_logic->qryProduto;
    // An empty record means no product was found, and all four labels are cleared.
    const bool found = !p.isEmpty();
    m_produto.value(QStringLiteral("ITEM/SERVIÇO:"))
        ->setText(found ? p.value(col::cadprod::descricao).toString() : QString());
    m_produto.value(QStringLiteral("PREÇO UNITÁRIO:"))
        ->setText(found ? ui::FormataNumero(p.value(col::cadprod::punit).toDouble()) : QString());
    m_produto.value(QStringLiteral("MENOR PREÇO:"))
        ->setText(found ? ui::FormataNumero(p.value(col::cadprod::vlmenorpreco).toDouble()) : QString());
    m_produto.value(QStringLiteral("ESTOQUE:"))
        ->setText(found ? ui::FormataNumero(p.value(col::cadprod::qtestoque).toDouble()) : QString());
}

void TfrmDefeito::applyState() {
    const bool novo = m_logic->podeNovo();
    // Excluir follows Editar and Cancelar follows Salvar; every item-entry control, the grid
    // included, is enabled or disabled together.
    button(QStringLiteral("Novo"))->setEnabled(novo);
    button(QStringLiteral("Editar"))->setEnabled(m_logic->podeEditar());
    button(QStringLiteral("Excluir"))->setEnabled(m_logic->podeEditar());
    button(QStringLiteral("Salvar"))->setEnabled(m_logic->podeSalvar());
    button(QStringLiteral("Cancelar"))->setEnabled(m_logic->podeSalvar());
    button(QStringLiteral("Sair [ESC]"))->setEnabled(m_logic->podeSair());
    m_descricao->setEnabled(m_logic->podeSalvar());
    m_especialidade->setEnabled(m_logic->podeSalvar());
    const bool itens = m_logic->itensHabilitados();
    for (QWidget* w :
         {static_cast<QWidget*>(m_codProd), static_cast<QWidget*>(m_qtde), static_cast<QWidget*>(m_desconto),
          static_cast<QWidget*>(m_unit), control(QStringLiteral("INSERIR")), static_cast<QWidget*>(m_grid)})
        w->setEnabled(itens);
    m_status->setText(m_logic->statusText());
}

void TfrmDefeito::recalcula() {
    std::optional<DefeitoLogic::Linha> linha;
    guarded([&] {
        linha =
            m_logic->valorDaLinha(number(m_qtde->text()), amount(m_desconto->text()), amount(m_unit->text()));
    });
    // When valorDaLinha gives no line, or guarded ends it early, the fields keep what the user
    // typed.
    if (!linha)
        return;
    m_unit->setText(linha->preco.toPlainString(4));
    m_subtotal->setText(linha->subtotal.toPlainString(4));
}

// The lookup ends in one of three ways: the product is found and priced here, a price-by-payment
// dialog sets the product and price, or a product list is shown and its choice is searched again.
void TfrmDefeito::procuraProduto(const QString& codigo) {
    m_codProd->setText(codigo);
    DefeitoLogic::Busca busca = DefeitoLogic::Busca::Encontrado;
    guarded([&] { busca = m_logic->procuraProduto(codigo); });
    refreshProduct();
    if (busca == DefeitoLogic::Busca::Encontrado) {
        m_desconto->setEnabled(true);
        m_unit->setEnabled(true);
        // A found product starts in quantity-and-discount pricing, at its listed unit price, with
        // no discount and a quantity of 1.
        m_logic->Precificacao = 0;
        m_unit->setText(
            DefeitoLogic::precoDaColuna(m_logic->qryProduto.value(col::cadprod::punit)).toPlainString(4));
        m_desconto->setText(QStringLiteral("0"));
        m_qtde->setText(QStringLiteral("1"));
        bool tabela = false;
        guarded([&] { tabela = m_logic->usaTabDesconto(); });
        // When the discount table applies, the price comes from the payment-method table, and both
        // the discount and the unit price are locked.
        if (tabela) {
            std::optional<Money> preco;
            guarded(
                [&] { preco = m_logic->precoFormaPgto(m_logic->qryProduto.value(col::cadprod::codprod)); });
            if (!preco) {
                // No price read (the user was told why): the product is read again, which forgets
                // one that is gone, and the price stays empty instead of becoming 0.
                m_logic->carregaProduto(m_codProd->text());
                refreshProduct();
                m_unit->clear();
                m_subtotal->clear();
                return;
            }
            m_desconto->setEnabled(false);
            m_unit->setEnabled(false);
            m_unit->setText(preco->toPlainString(4));
        }
        recalcula();
        return;
    }
    if (busca == DefeitoLogic::Busca::PrecoPorFormaPgto) {
        PrecoFormaPgtoLogic::Forma forma;
        guarded([&] { forma = PrecoFormaPgtoLogic::formaDoPedido(m_logic->order()); });
        TfrmPrecoFormaPgto search(
            forma,
            [this](qlonglong codprod, Money preco) {
                m_codProd->setText(QString::number(codprod));
                m_logic->carregaProduto(m_codProd->text());
                refreshProduct();
                m_desconto->setEnabled(false);
                m_unit->setEnabled(false);
                m_unit->setText(preco.toPlainString(4));
                m_desconto->setText(QStringLiteral("0"));
            },
            this);
        search.exec();
    } else if (busca == DefeitoLogic::Busca::ProcuraItens) {
        // The choice runs the same search again once the list has closed.
        qlonglong chosen = 0;
        {
            // The inner scope destroys the list before the new search runs; a chosen code of 0
            // means nothing was picked, and a picked code goes back through procuraProduto, which
            // can then price it as a found product.
            TfrmProcProdOS search([&chosen](qlonglong codprod) { chosen = codprod; }, this);
            search.exec();
        }
        if (chosen > 0)
            procuraProduto(QString::number(chosen));
    }
}

void TfrmDefeito::inserir() {
    // The Enter path bypasses the button, so the enabled state is checked here.
    if (!control(QStringLiteral("INSERIR"))->isEnabled())
        return;
    const QSqlRecord line = m_grid->currentLine();
    // The grid's current line supplies a coditem together with the typed quantity and price.
    guarded([&] { m_logic->inserir(m_qtde->text(), m_unit->text(), line.value(col::pedidoitens::coditem)); });
    refreshLines();
    m_codProd->setFocus();
    m_codProd->selectAll();
}

bool TfrmDefeito::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering the price field switches to price pricing; entering the quantity switches back
        // and recalculates from the discount.
        if (watched == m_unit)
            m_logic->Precificacao = 1;
        if (watched == m_qtde) {
            m_logic->Precificacao = 0;
            recalcula();
        }
    }
    if (event->type() == QEvent::FocusOut && watched == m_unit) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::MouseFocusReason) {
            // After the price, the next product.
            QTimer::singleShot(0, this, [this] {
                m_codProd->setFocus();
                m_codProd->selectAll();
            });
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_codProd && ui::isFirstKeyReceiver(watched, this)) {
            procuraProduto(m_codProd->text().isEmpty() ? QStringLiteral("0") : m_codProd->text());
        } else if (enter && watched == m_unit && ui::isFirstKeyReceiver(watched, this)) {
            inserir();
            // The shared Enter then moves on from the code field to the quantity.
        } else if (key->key() == Qt::Key_Delete && watched == m_grid && m_logic->editorAberto() &&
                   !m_grid->lines().isEmpty()) {
            guarded([this] { m_logic->excluirLinha(m_grid->currentLine(), currentBox()); });
            refreshLines();
            return true;
        }
    }
    // Every other event, including the focus events handled above, still goes on to the base
    // window.
    return TfrmModelo::eventFilter(watched, event);
}

} // namespace items
