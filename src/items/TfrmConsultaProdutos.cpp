/*
 * Builds the product consultation window around a ConsultaProdutosLogic, which owns the rows and
 * runs the searches. Typing in the search field sends the upper-cased text to the logic, the radio
 * buttons choose which field is searched, and the stock box narrows the list; each finished list
 * updates the count label. A ProductGrid shows the logic's model and lets a header click reorder
 * it. A context-menu action opens a shortage panel floating over the window; while it shows, the
 * grid and filters are disabled, and reporting or closing it enables them again.
 * registerProductLookup installs this window as the lookup other windows open.
 */
#include "items/TfrmConsultaProdutos.h"

#include "items/ProductGrid.h"
#include "ui/Guarded.h"
#include "ui/LetterCase.h"
#include "ui/TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items {

namespace {
using Filtro = ConsultaProdutosLogic::Filtro;
using Format = ProductGrid::Format;

// windowKey finds the lowest-price column by this field name, so it must match the field given for
// that column in columns().
const QString kMenorPreco = QStringLiteral("vlmenorpreco");
// One text serves as the menu action's caption and as the shortage panel's title and accessible
// name.
const QString kInformarFalta = QStringLiteral("INFORMAR FALTA NO ESTOQUE");

// Everything later finds a column by its field string (hidden columns, widths, the sort field,
// F5/F6), so these field names must stay in step with those lookups; the order here only sets the
// initial column order.
QList<ProductGrid::Column> columns() {
    return {
        {QStringLiteral("CÓDIGO"), QStringLiteral("codprod"), Format::Text},
        {QStringLiteral("FABRICANTE"), QStringLiteral("codfabricante"), Format::Text},
        {QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao"), Format::Text},
        {QStringLiteral("ESTOQUE"), QStringLiteral("qtestoque"), Format::Number},
        {QStringLiteral("PREÇO"), QStringLiteral("punit"), Format::Money},
        {QStringLiteral("SEÇÃO"), QStringLiteral("secao"), Format::Text},
        {QStringLiteral("REFERENCIA"), QStringLiteral("referencia"), Format::Text},
        {QStringLiteral("BARRAS"), QStringLiteral("ean13"), Format::Text},
        {QStringLiteral("APLICAÇÃO"), QStringLiteral("aplicacao"), Format::Text},
        {QStringLiteral("MENOR PREÇO"), kMenorPreco, Format::Money},
    };
}
} // namespace

TfrmConsultaProdutos::TfrmConsultaProdutos(QWidget* parent)
    : ui::SearchWindow(parent), m_logic(std::make_unique<ConsultaProdutosLogic>()) {
    setObjectName(QStringLiteral("frmConsultaProdutos"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    // The base window keeps its size to its contents; this one fills the screen.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Maximised here, before the shortage panel exists, so resize events can arrive while
    // m_painelFalta is still null.
    setWindowState(Qt::WindowMaximized);

    m_sair = addButton(QStringLiteral("Sair [ESC]"));
    m_sair->setMinimumHeight(34);
    connect(m_sair, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* content = new QVBoxLayout(contentPanel());
    content->setContentsMargins(6, 6, 6, 6);
    content->addWidget(buildFilters());

    m_grid = new ProductGrid(m_logic->model(), columns(), &ConsultaProdutosLogic::estilo, contentPanel());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Produtos"));
    // Reference, barcode, application and lowest price start hidden; of these, only the lowest
    // price can be brought back, with F5.
    for (const char* hidden : {"referencia", "ean13", "aplicacao", "vlmenorpreco"})
        m_grid->setColumnHidden(m_grid->columnOf(QString::fromLatin1(hidden)), true);
    m_grid->setColumnWidth(m_grid->columnOf(QStringLiteral("descricao")), 420);
    m_grid->setColumnWidth(m_grid->columnOf(QStringLiteral("codfabricante")), 130);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The indicator stays off until the first header click, so no order is shown before the user
    // has chosen one.
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    content->addWidget(m_grid, 1);

    m_menu = new QMenu(this);
    m_faltaAction = m_menu->addAction(kInformarFalta);
    connect(m_faltaAction, &QAction::triggered, this, [this] { openShortage(); });
    // The menu opens only while a row is current, so "INFORMAR FALTA" always has a product to
    // report.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_grid->currentRow() >= 0)
            m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // ordenarPor reorders the list by the clicked column's field and returns the direction it
        // used, which the header indicator then shows.
        const Qt::SortOrder order = m_logic->ordenarPor(m_grid->column(section).field);
        m_grid->horizontalHeader()->setSortIndicatorShown(true);
        m_grid->horizontalHeader()->setSortIndicator(section, order);
    });

    // The panel is a child of the window and not of any layout, so it floats above the grid and
    // placeShortagePanel positions it by hand.
    m_painelFalta = buildShortagePanel();
    m_painelFalta->hide();

    // It only shows: Enter and a double click choose nothing.
    setChoice(Choice::None);
    attach(m_edit, m_grid, *m_logic);
    // Connected before refresh is called, so even a list that arrives at once sets the count.
    connect(m_logic.get(), &ConsultaProdutosLogic::listed, this,
            [this] { m_quantidade->setText(m_logic->quantidade()); });
    m_logic->refresh();
    m_edit->setFocus();
}

TfrmConsultaProdutos::~TfrmConsultaProdutos() = default;

QWidget* TfrmConsultaProdutos::buildFilters() {
    m_filtrosPanel = new QWidget(contentPanel());
    auto* grid = new QGridLayout(m_filtrosPanel);
    grid->setContentsMargins(0, 0, 0, 0);

    // The caption comes from the same rotulo() call the filter handler uses, so it starts matching
    // the preselected Descricao filter.
    m_rotulo = ui::captionLabel(ConsultaProdutosLogic::rotulo(Filtro::Descricao), m_filtrosPanel);
    m_rotulo->setObjectName(QStringLiteral("Label1"));
    m_edit = new QLineEdit(m_filtrosPanel);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setMinimumWidth(420);
    QFont big = m_edit->font();
    // The search field's font is three points larger than the default for this widget.
    big.setPointSize(big.pointSize() + 3);
    m_edit->setFont(big);
    m_rotulo->setBuddy(m_edit);
    // The accessible name follows the caption and is set again whenever the filter changes.
    m_edit->setAccessibleName(m_rotulo->text());
    // The logic always receives the upper-cased text, not what was typed, so searches do not
    // depend on the letter case used.
    ui::convertAsTyped(m_edit, ui::LetterCase::Upper,
                       [this](const QString& upper) { m_logic->search(upper); });
    grid->addWidget(m_rotulo, 0, 0);
    grid->addWidget(m_edit, 1, 0);

    auto* filtros = new QGroupBox(QStringLiteral("Filtros:"), m_filtrosPanel);
    filtros->setObjectName(QStringLiteral("RadioGroup1"));
    filtros->setAccessibleName(QStringLiteral("Filtros:"));
    auto* filtrosGrid = new QGridLayout(filtros);
    filtrosGrid->setVerticalSpacing(2);
    auto* group = new QButtonGroup(filtros);
    // One radio button per Filtro value from 0 up to Aplicacao, three per row; for example id 4
    // goes to row 1, column 1. The button id is the enum's int value and idClicked casts it back,
    // so the values must run from 0 with no gaps.
    for (int i = 0; i <= int(Filtro::Aplicacao); ++i) {
        auto* radio = new QRadioButton(ConsultaProdutosLogic::legenda(Filtro(i)), filtros);
        group->addButton(radio, i);
        filtrosGrid->addWidget(radio, i / 3, i % 3);
        m_filtros.insert(i, radio);
    }
    m_filtros.value(int(Filtro::Descricao))->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        const auto filtro = Filtro(id);
        // Clicking the active filter again keeps the typed text and searches nothing new.
        if (filtro == m_logic->filtro())
            return;
        m_rotulo->setText(ConsultaProdutosLogic::rotulo(filtro));
        m_edit->setAccessibleName(m_rotulo->text());
        // The old text was typed for another field, so it is dropped before the logic switches
        // filters.
        m_edit->clear();
        m_logic->setFiltro(filtro);
        m_edit->setFocus();
    });
    grid->addWidget(filtros, 0, 1, 2, 1);

    m_estoque = new QCheckBox(QStringLiteral("Somente Produtos com Estoque"), m_filtrosPanel);
    m_estoque->setObjectName(QStringLiteral("CheckBox1"));
    connect(m_estoque, &QCheckBox::toggled, this, [this](bool on) { m_logic->setSomenteEstoque(on); });
    grid->addWidget(m_estoque, 0, 2);

    auto* quantidadeRow = new QHBoxLayout;
    quantidadeRow->addWidget(ui::captionLabel(QStringLiteral("QUANTIDADE:"), m_filtrosPanel));
    // "00" shows until the first list arrives and the listed handler replaces it.
    m_quantidade = ui::captionLabel(QStringLiteral("00"), m_filtrosPanel);
    m_quantidade->setObjectName(QStringLiteral("Label5"));
    m_quantidade->setAccessibleDescription(QStringLiteral("QUANTIDADE:"));
    quantidadeRow->addWidget(m_quantidade);
    quantidadeRow->addStretch();
    grid->addLayout(quantidadeRow, 1, 2);
    // The empty fourth column takes the spare width, keeping the three filled columns packed to
    // the left.
    grid->setColumnStretch(3, 1);
    return m_filtrosPanel;
}

// Built like a small dialog: a title bar with an X to close, the product's description and stock,
// a quantity field and a report button; Enter in the quantity field and the button both call
// reportShortage.
QFrame* TfrmConsultaProdutos::buildShortagePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel5"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->setAccessibleName(kInformarFalta);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 8);

    auto* titleBar = new QWidget(panel);
    titleBar->setAutoFillBackground(true);
    QPalette titlePalette = titleBar->palette();
    titlePalette.setColor(QPalette::Window, QColor(0, 0, 128));
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    titleBar->setPalette(titlePalette);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(8, 4, 4, 4);
    titleLayout->addWidget(ui::captionLabel(kInformarFalta, titleBar), 1);
    auto* fechar = new QPushButton(QStringLiteral("X"), titleBar);
    // Neither button is an auto-default, so in this modal window Enter in the quantity field goes
    // to its returnPressed handler alone rather than to a focused button as well.
    fechar->setAutoDefault(false);
    fechar->setFixedWidth(28);
    fechar->setAccessibleName(QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { closeShortage(); });
    titleLayout->addWidget(fechar);
    layout->addWidget(titleBar);

    auto* body = new QGridLayout;
    body->setContentsMargins(10, 6, 10, 0);
    m_faltaDescricao = ui::captionLabel(QString(), panel);
    m_faltaDescricao->setWordWrap(true);
    body->addWidget(m_faltaDescricao, 0, 0, 1, 4);
    body->addWidget(new QLabel(QStringLiteral("ESTOQUE:"), panel), 1, 0);
    m_faltaEstoque = ui::captionLabel(QString(), panel);
    m_faltaEstoque->setAccessibleDescription(QStringLiteral("ESTOQUE:"));
    body->addWidget(m_faltaEstoque, 1, 1);
    auto* qtdeLabel = new QLabel(QStringLiteral("Qtde:"), panel);
    m_qtde = new QLineEdit(panel);
    m_qtde->setObjectName(QStringLiteral("edtQTDE"));
    m_qtde->setAlignment(Qt::AlignRight);
    m_qtde->setMaximumWidth(100);
    qtdeLabel->setBuddy(m_qtde);
    m_qtde->setAccessibleName(QStringLiteral("Qtde:"));
    connect(m_qtde, &QLineEdit::returnPressed, this, [this] { reportShortage(); });
    body->addWidget(qtdeLabel, 1, 2, Qt::AlignRight);
    body->addWidget(m_qtde, 1, 3);
    layout->addLayout(body);

    m_informar = new QPushButton(QStringLiteral("INFORMAR FALTA"), panel);
    m_informar->setAutoDefault(false);
    connect(m_informar, &QPushButton::clicked, this, [this] { reportShortage(); });
    layout->addWidget(m_informar, 0, Qt::AlignHCenter);
    // The width is fixed and adjustSize sets only the height, which grows when a long description
    // wraps.
    panel->setFixedWidth(420);
    panel->adjustSize();
    return panel;
}

// Centres the panel on the window; for example, a 1000-pixel-wide window and the 420-pixel panel
// give x = (1000 - 420) / 2 = 290. adjustSize runs first so that the height reflects the current
// description.
void TfrmConsultaProdutos::placeShortagePanel() {
    m_painelFalta->adjustSize();
    m_painelFalta->move((width() - m_painelFalta->width()) / 2, (height() - m_painelFalta->height()) / 2);
}

void TfrmConsultaProdutos::resizeEvent(QResizeEvent* event) {
    ui::SearchWindow::resizeEvent(event);
    // The null check covers resizes that arrive before the constructor has built the panel.
    if (m_painelFalta && m_painelFalta->isVisible())
        placeShortagePanel();
}

void TfrmConsultaProdutos::openShortage() {
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    // The row is copied, so the report uses this product even if the list changes while the panel
    // is open.
    m_produtoFalta = m_logic->rows().at(row);
    m_faltaDescricao->setText(m_produtoFalta.value(QStringLiteral("descricao")).toString());
    m_faltaEstoque->setText(ui::FormataNumero(m_produtoFalta.value(QStringLiteral("qtestoque")).toDouble()));
    // The default quantity is one, written with a decimal comma, and is selected so that typing
    // replaces it.
    m_qtde->setText(QStringLiteral("1,00"));
    // Disabling the grid and the filters, which include the search field, keeps the list from
    // being searched or changed under the open panel.
    m_grid->setEnabled(false);
    m_filtrosPanel->setEnabled(false);
    placeShortagePanel();
    m_painelFalta->show();
    m_painelFalta->raise();
    m_qtde->setFocus();
    m_qtde->selectAll();
}

void TfrmConsultaProdutos::closeShortage() {
    m_painelFalta->hide();
    m_grid->setEnabled(true);
    m_filtrosPanel->setEnabled(true);
    m_grid->setFocus();
}

void TfrmConsultaProdutos::reportShortage() {
    // returnPressed and the button can only act while the panel is visible; any other call is
    // ignored.
    if (!m_painelFalta->isVisible())
        return;
    bool reported = false;
    // If informarFalta returns false or guarded ends the call early, reported stays false and the
    // panel stays open with the quantity selected for another try.
    ui::guarded([this, &reported] {
        reported = ConsultaProdutosLogic::informarFalta(m_produtoFalta, m_qtde->text());
    });
    if (reported) {
        closeShortage();
        return;
    }
    m_qtde->setFocus();
    m_qtde->selectAll();
}

bool TfrmConsultaProdutos::windowKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F5:
    case Qt::Key_F6:
        // F5 shows the lowest-price column and F6 hides it: hidden is true only for F6.
        m_grid->setColumnHidden(m_grid->columnOf(kMenorPreco), event->key() == Qt::Key_F6);
        return true;
    default:
        // Any other key goes first to the base window; only keys the base does not take are
        // filtered as decimal input in the quantity field.
        if (ui::SearchWindow::windowKey(event))
            return true;
        if (QApplication::focusWidget() == m_qtde)
            return filterDecimalKey(m_qtde, event);
        return false;
    }
}

void registerProductLookup() {
    // Each lookup opens a new modal consultation parented to the calling window; it lives on the
    // stack, so it is destroyed as soon as the user closes it.
    ui::TfrmModelo::setProductLookup([](QWidget* owner) {
        // F7 inside the consultation itself has nothing new to open.
        if (qobject_cast<TfrmConsultaProdutos*>(owner))
            return;
        TfrmConsultaProdutos consulta(owner);
        consulta.exec();
    });
}

} // namespace items
