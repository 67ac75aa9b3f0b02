/*
 * The service-order editor window: it lays out the header, customer panel, vehicle fields, tabs,
 * item grid and totals, ties each control to a column of the open order through two FormBinding
 * objects, and hands every action to its OsEditorLogic. Typed values flow from the controls
 * through orderRow into ServiceOrder; the order's changed and customerChanged signals, and the
 * logic's own signals, come back into the refresh methods, which all end in applyState to set what
 * may be edited. Other windows are reached only through the static openers() hooks, each checked
 * before use. The bindings must exist before the build methods run, and m_itens before
 * buildTotals, which the constructor's order keeps.
 */
#include "orders/TfrmOsParticular.h"

#include "core/Rights.h"
#include "db/AsyncQuery.h"
#include "db/Codes.h"
#include "db/Columns.h"
#include "items/OrderDiscountWindow.h"
#include "items/TfrmDefeito.h"
#include "items/TfrmLancOrcamento.h"
#include "orders/OrderPhotos.h"
#include "orders/PhotoStrip.h"
#include "orders/WarrantyFlag.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/RereadingCombo.h"
#include "ui/TextHelpers.h"
#include "ui/TfrmCalculadora.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orders {

using ui::guarded;
using Kind = ui::FormBinding::Kind;
using items::ItemTotal;
namespace col = db::col;

namespace {

using Field = OsEditorLogic::Field;
using Control = OsEditorLogic::Control;

// Tab indexes in the order buildTabs adds its pages (Fotos is 0, Reprovadas 6); adding or moving a
// page there must move these values with it, or setTabVisible and setCurrentIndex reach the wrong
// page.
enum Tab { Fotos, Defeitos, Profissionais, Observacoes, ObsMecanicos, Pendencias, Reprovadas };

// The order's row for its fields; the customer code goes through the order, which brings the
// customer with it.
ui::RowSource orderRow(ServiceOrder& order) {
    // Starts from the generic source for the order and replaces only its writer; the lambdas keep
    // a reference to the order, which m_logic owns for the window's whole life.
    ui::RowSource row = ui::rowSource(order);
    row.setValue = [&order](const QString& column, const QVariant& value) {
        // The customer code bypasses setValue so that ServiceOrder can reload the customer panel
        // from the typed text; every other column is stored as typed.
        if (column == col::pedido::codcli)
            order.setCustomerCodeText(value.toString());
        else
            order.setValue(column, value);
    };
    return row;
}

// The customer panel only shows its row.
ui::RowSource customerRow(const ServiceOrder& order) {
    // Three functions: "loaded" is true while a customer is shown, the reader takes columns from
    // that record, and the writer ignores everything, so nothing in the panel can change a row.
    return {[&order] { return !order.customer().isEmpty(); },
            [&order](const QString& column) { return order.customer().value(column); },
            [](const QString&, const QVariant&) {}};
}

QLabel* caption(const QString& text, QWidget* parent) {
    // Caption text one point smaller than the label captionLabel returns.
    QLabel* label = ui::captionLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() - 1);
    label->setFont(font);
    return label;
}

// One table row per record and one cell per named column; a QDate is shown as day/month/year and
// anything else as its string. Every cell of a row stores the record's first field in
// Qt::UserRole, so any cell selected in the row gives the row's key.
void fillTable(QTableWidget* table, const QList<QSqlRecord>& rows, const QStringList& columns) {
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rows[r].value(columns[c]);
            QString text = value.toString();
            if (value.typeId() == QMetaType::QDate)
                text = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            auto* item = new QTableWidgetItem(text);
            item->setData(Qt::UserRole, rows[r].value(0));
            table->setItem(r, c, item);
        }
    }
}

QTableWidget* table(const QStringList& headers, QWidget* parent) {
    // Read-only table: whole rows are selected, edits are off, row numbers are hidden and the last
    // column takes the spare width.
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TfrmOsParticular::Openers& TfrmOsParticular::openers() {
    // One set of hooks shared by every editor window, filled outside this file; every caller tests
    // its hook before calling it, and applyState greys out some buttons whose hook is empty.
    static Openers instance;
    return instance;
}

TfrmOsParticular::TfrmOsParticular(qlonglong numped, QWidget* parent)
    : TfrmModelo(parent), m_logic(std::make_unique<OsEditorLogic>()) {
    setObjectName(QStringLiteral("frmOsParticular"));
    setWindowTitle(QStringLiteral("Abertura de \"OS\""));
    // Both bindings are created before the build methods below, which bind their controls into
    // them.
    m_fields = new ui::FormBinding(orderRow(m_logic->order()), this);
    m_customer = new ui::FormBinding(customerRow(m_logic->order()), this);

    // Each caption is also the control's key in m_controls; button(), control() and applyState
    // look buttons up by this exact text, so renaming one means changing every lookup of it.
    for (const char* text :
         {"Novo", "Salvar", "Cancelar", "Pesquisar Cliente", "Cadastro de Clientes", "Calculadora [F10]",
          "Agendar Próximo Serviço", "Check List", "ORÇAMENTO RÁPIDO", "Sair [ESC]"}) {
        QPushButton* b = addButton(QString::fromUtf8(text));
        m_controls.insert(b->text(), b);
    }

    auto* content = new QGridLayout(contentPanel());
    content->setContentsMargins(6, 6, 6, 6);
    content->addWidget(buildHeader(), 0, 0);
    content->addWidget(buildCustomerPanel(), 0, 1);
    content->addWidget(buildVehicle(), 1, 0, 1, 3);
    auto* obsBox = new QGroupBox(QStringLiteral("OBSERVAÇÃO"), contentPanel());
    auto* obsLayout = new QVBoxLayout(obsBox);
    m_obs = new QPlainTextEdit(obsBox);
    m_obs->setAccessibleName(QStringLiteral("OBSERVAÇÃO"));
    m_obs->setToolTip(QStringLiteral(
        "Use este campo para informar algum acessório que o cliente tenha deixado com o aparelho"));
    m_obs->setFixedWidth(150);
    // The visible observation box writes obs1; the internal notes on the Observações tab write
    // obsinterna.
    m_fields->bind(m_obs, col::pedido::obs1);
    m_controls.insert(QStringLiteral("OBSERVAÇÃO"), m_obs);
    obsLayout->addWidget(m_obs);
    auto* obsButton = new QPushButton(QStringLiteral("OBSERVAÇÃO"), obsBox);
    obsButton->setObjectName(QStringLiteral("btnObservacao"));
    obsLayout->addWidget(obsButton);
    content->addWidget(obsBox, 0, 2);
    content->addWidget(buildTabs(), 2, 0, 1, 3);
    content->addWidget(buildItems(), 3, 0, 1, 2);
    content->addWidget(buildTotals(), 3, 2);

    // The suggestion list is a direct child of the window, outside every layout, so it can float
    // over other controls; the finished handler places it by hand.
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lstPesquisa"));
    m_suggestions->setAccessibleName(QStringLiteral("Sugestões"));
    m_suggestions->hide();
    m_suggestionQuery = std::make_unique<db::AsyncQuery>();
    // Results are dropped when m_suggestionField was cleared meanwhile (a pick or
    // hideSuggestions), so a late answer never reopens a closed list.
    connect(m_suggestionQuery.get(), &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
        if (!m_suggestionField)
            return;
        m_suggestions->clear();
        for (const QSqlRecord& row : rows)
            m_suggestions->addItem(row.value(0).toString());
        // An empty answer hides the list instead of showing an empty box.
        if (rows.isEmpty()) {
            m_suggestions->hide();
            return;
        }
        // The field's bottom-left corner in window coordinates; the list gets the field's width
        // and five field heights, for instance a 24-pixel field gives a 120-pixel list just under
        // it.
        const QPoint below = m_suggestionField->mapTo(this, QPoint(0, m_suggestionField->height()));
        m_suggestions->setGeometry(below.x(), below.y(), m_suggestionField->width(),
                                   m_suggestionField->height() * 5);
        m_suggestions->show();
        m_suggestions->raise();
    });
    connect(m_suggestionQuery.get(), &db::AsyncQuery::failed, this,
            [](const QString& error) { ui::showError(error); });
    // A double-click picks without the Enter follow-ups (focus and plate lookup) that
    // pickSuggestion(true) adds.
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { pickSuggestion(false); });

    // Buttons.
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, this, [this] {
        // After a new order the internal-notes tab is hidden and the defects tab is shown first.
        guarded([this] { m_logic->novo(); });
        m_tabs->setTabVisible(Observacoes, false);
        m_tabs->setCurrentIndex(Defeitos);
    });
    connect(button(QStringLiteral("Salvar")), &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic->salvar(); }); });
    connect(button(QStringLiteral("Cancelar")), &QPushButton::clicked, this, [this] {
        guarded([this] { m_logic->cancelar(); });
        m_tabs->setCurrentIndex(Defeitos);
    });
    connect(button(QStringLiteral("Sair [ESC]")), &QPushButton::clicked, this, [this] { m_logic->sair(); });
    connect(button(QStringLiteral("Calculadora [F10]")), &QPushButton::clicked, this, [this] {
        ui::TfrmCalculadora calculator(this);
        calculator.exec();
    });
    connect(button(QStringLiteral("Cadastro de Clientes")), &QPushButton::clicked, this, [this] {
        if (openers().customerRegistry)
            openers().customerRegistry(this);
    });
    connect(button(QStringLiteral("Pesquisar Cliente")), &QPushButton::clicked, this, [this] {
        // The logic's editing flag is cleared before the search hook is called, and cleared even
        // when no hook is registered.
        m_logic->setEstouEditando(false);
        if (openers().customerSearch)
            openers().customerSearch(this);
    });
    connect(button(QStringLiteral("Agendar Próximo Serviço")), &QPushButton::clicked, this,
            [this] { agendar(); });
    connect(button(QStringLiteral("Check List")), &QPushButton::clicked, this, [this] {
        if (openers().checkList)
            openers().checkList(this);
    });
    connect(button(QStringLiteral("ORÇAMENTO RÁPIDO")), &QPushButton::clicked, this, [this] {
        items::TfrmLancOrcamento budget(this);
        budget.exec();
    });
    connect(obsButton, &QPushButton::clicked, this, [this] {
        m_tabs->setTabVisible(Observacoes, true);
        m_tabs->setCurrentIndex(Observacoes);
    });

    // What the logic asks for.
    connect(&m_logic->order(), &ServiceOrder::changed, this, [this] {
        m_fields->refresh();
        refreshLists();
        refreshItems();
        // Another order (or none) is open: its own photos.
        if ((m_logic->order().isLoaded() ? m_logic->order().number() : 0) != m_photosOf)
            refreshPhotos();
    });
    connect(&m_logic->order(), &ServiceOrder::customerChanged, this, [this] {
        // applyState follows because the payment and agenda controls depend on whether a customer
        // is shown.
        refreshCustomer();
        applyState();
    });
    connect(m_logic.get(), &OsEditorLogic::technicianChanged, this, [this] { refreshTechnician(); });
    connect(m_logic.get(), &OsEditorLogic::stateChanged, this, [this] { applyState(); });
    connect(m_logic.get(), &OsEditorLogic::suggestionsHidden, this, [this] { hideSuggestions(); });
    connect(m_logic.get(), &OsEditorLogic::closeRequested, this, [this] { closeWindow(); });
    connect(m_logic.get(), &OsEditorLogic::focusRequested, this, [this](Field field) {
        // Only the customer code and kilometre fields are named; any other Field request lands on
        // the plate.
        QLineEdit* target = field == Field::CodCli ? m_codCli : field == Field::Km ? m_km : m_placa;
        target->setFocus();
        // Whatever is there is replaced by what the user types next.
        target->selectAll();
    });
    connect(m_logic.get(), &OsEditorLogic::customerSearchRequested, this, [this] {
        if (openers().customerPicker)
            openers().customerPicker(this);
    });
    connect(m_logic.get(), &OsEditorLogic::vehiclePickerRequested, this, [this] {
        if (openers().vehiclePicker)
            openers().vehiclePicker(this);
    });

    // In one lambda an exception from create leaves it before open runs.
    guarded([this, numped] {
        m_logic->create();
        m_logic->open(numped);
    });
    // Every combo here was built by boundCombo as a RereadingCombo, which makes these casts sound;
    // they are filled only once the logic exists and the order is open.
    static_cast<ui::RereadingCombo*>(m_formas)->reload();
    static_cast<ui::RereadingCombo*>(m_condicoes)->reload();
    static_cast<ui::RereadingCombo*>(m_tipoGarantia)->reload();
    static_cast<ui::RereadingCombo*>(m_responsavel)->reload();
    for (QComboBox* combo : m_profCombo)
        static_cast<ui::RereadingCombo*>(combo)->reload();
    // The internal-notes tab shows only for an existing order being edited; the Observação button
    // shows it otherwise.
    m_tabs->setTabVisible(Observacoes, m_logic->state() == OsEditorLogic::State::EditingExisting);
    m_tabs->setCurrentIndex(Fotos);
    // One full pass of every refresh, so the window shows the order's state even if opening
    // emitted no signal.
    m_fields->refresh();
    refreshCustomer();
    refreshTechnician();
    refreshLists();
    refreshItems();
    applyState();
}

TfrmOsParticular::~TfrmOsParticular() = default;

QWidget* TfrmOsParticular::control(const QString& text) const {
    // Null when no control was registered under that text.
    return m_controls.value(text);
}

QPushButton* TfrmOsParticular::button(const QString& text) const {
    // Null for a registered control that is not a push button.
    return qobject_cast<QPushButton*>(m_controls.value(text));
}

// A maxLength of 0 leaves the edit's own limit; the Number kind accepts digits only, including the
// empty text.
QLineEdit* TfrmOsParticular::boundEdit(const QString& text, const QString& column, Kind kind, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setAccessibleName(text);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (kind == Kind::Number)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    m_controls.insert(text, edit);
    m_fields->bind(edit, column, kind);
    return edit;
}

QComboBox* TfrmOsParticular::boundCombo(const QString& text, const QString& column) {
    ui::RereadingCombo::Source source;
    // The list source follows the column; any other column, the empty one included, lists
    // employees, which the responsible and professionals combos use.
    if (column == col::pedido::CodForma)
        source = &OsEditorLogic::formasPagamento;
    else if (column == col::pedido::CodMoeda)
        source = &OsEditorLogic::condicoesPagamento;
    else if (column == col::pedido::codGarantia)
        source = &OsEditorLogic::tiposGarantia;
    else
        source = &OsEditorLogic::funcionarios;
    auto* combo = new ui::RereadingCombo(source, this);
    combo->setAccessibleName(text);
    // Long names must not widen the window beyond the counter's screen.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(14);
    m_controls.insert(text, combo);
    // An empty column leaves the combo unbound; the professionals' combos only choose whom to
    // insert.
    if (!column.isEmpty())
        m_fields->bind(combo, column);
    if (column == col::pedido::codfunc) {
        // activated fires for the user's own pick only, so reading an order with an inactive
        // employee warns nobody.
        connect(combo, &QComboBox::activated, this, [combo] {
            guarded([combo] {
                OsEditorLogic::avisaFuncionarioInativo(codes::tecnico::Responsavel, combo->currentData());
            });
        });
    }
    return combo;
}

QWidget* TfrmOsParticular::buildHeader() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    // Puts the caption above the widget (sharing its column span), makes it the widget's buddy,
    // names the widget for accessibility and registers it under the caption text.
    auto addLabeled = [&](int row, int col, const QString& text, QWidget* w, int span = 1) {
        grid->addWidget(caption(text, box), row, col, 1, span);
        grid->addWidget(w, row + 1, col, 1, span);
        // The item at (row, col) is the caption just added on the line above.
        if (auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, col)->widget()))
            label->setBuddy(w);
        w->setAccessibleName(text);
        m_controls.insert(text, w);
    };
    m_numero = new QLabel(box);
    m_numero->setObjectName(QStringLiteral("DBText14"));
    QFont big = m_numero->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_numero->setFont(big);
    m_numero->setStyleSheet(QStringLiteral("color: #b00000;"));
    // The order number is only displayed; the three labels are bound below so they follow the row.
    addLabeled(0, 0, QStringLiteral("NÚMERO DA OS:"), m_numero);
    m_entrada = new QLabel(box);
    addLabeled(0, 1, QStringLiteral("DT. ENTRADA"), m_entrada);
    m_horaEntrada = new QLabel(box);
    addLabeled(0, 2, QStringLiteral("HR. ENTRADA"), m_horaEntrada);
    m_fields->bind(m_numero, col::pedido::numped);
    m_fields->bind(m_entrada, col::pedido::dtpedido);
    m_fields->bind(m_horaEntrada, col::pedido::HrPedido);
    m_previsao = new QDateEdit(box);
    m_previsao->setCalendarPopup(true);
    m_previsao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_fields->bind(m_previsao, col::pedido::dtprevisao);
    addLabeled(0, 3, QStringLiteral("DT. PREVISÃO"), m_previsao);
    m_horaPrevisao = new QTimeEdit(box);
    m_horaPrevisao->setDisplayFormat(QStringLiteral("HH:mm"));
    m_horaPrevisao->setMaximumWidth(90);
    m_fields->bind(m_horaPrevisao, col::pedido::HrPrevEntrega);
    addLabeled(0, 4, QStringLiteral("HR. PREVISÃO"), m_horaPrevisao);

    // Typed as text: the order reads the code out of it.
    m_codCli = boundEdit(QStringLiteral("CÓDIGO DO CLIENTE:"), col::pedido::codcli, Kind::Text, 11);
    // Digits only on top of the 11-character limit boundEdit set.
    m_codCli->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_codCli));
    auto* codCliRow = new QWidget(box);
    auto* codCliLayout = new QHBoxLayout(codCliRow);
    codCliLayout->setContentsMargins(0, 0, 0, 0);
    codCliLayout->addWidget(m_codCli);
    auto* procura = new QPushButton(QStringLiteral("..."), codCliRow);
    procura->setObjectName(QStringLiteral("btnProcuraCliente"));
    procura->setAccessibleName(QStringLiteral("Procurar cliente"));
    procura->setToolTip(QStringLiteral("Procurar cliente"));
    procura->setFixedWidth(32);
    m_controls.insert(QStringLiteral("Procurar cliente"), procura);
    connect(procura, &QPushButton::clicked, this, [this] {
        if (openers().customerPicker)
            openers().customerPicker(this);
    });
    codCliLayout->addWidget(procura);
    // Added by hand rather than through addLabeled because the field shares its row with the
    // search button, and the edit is already registered by boundEdit.
    grid->addWidget(caption(QStringLiteral("CÓDIGO DO CLIENTE:"), box), 2, 0, 1, 2);
    qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget())->setBuddy(m_codCli);
    grid->addWidget(codCliRow, 3, 0, 1, 2);

    m_formas = boundCombo(QStringLiteral("FORMA DE PGTO"), col::pedido::CodForma);
    addLabeled(2, 2, QStringLiteral("FORMA DE PGTO"), m_formas);
    m_condicoes = boundCombo(QStringLiteral("CONDIÇÃO DE PGTO"), col::pedido::CodMoeda);
    addLabeled(2, 3, QStringLiteral("CONDIÇÃO DE PGTO"), m_condicoes, 2);

    // Builds a titled group of radios: each button's id is its position and its "code" property
    // holds the code stored for it; the group is bound to the column and the frame is registered
    // under the title.
    auto radios = [&](const QString& title, const QList<std::pair<QString, QString>>& options,
                      QButtonGroup*& group, const QString& column) {
        auto* frame = new QGroupBox(title, box);
        frame->setAccessibleName(title);
        auto* layout = new QVBoxLayout(frame);
        layout->setSpacing(0);
        group = new QButtonGroup(frame);
        for (int i = 0; i < options.size(); ++i) {
            auto* radio = new QRadioButton(options[i].first, frame);
            radio->setProperty("code", options[i].second);
            group->addButton(radio, i);
            layout->addWidget(radio);
        }
        m_fields->bind(group, column);
        m_controls.insert(title, frame);
        return frame;
    };
    // Attendance kind takes two rows over columns 0 and 1 of the grid; the sale kind sits beside
    // it in column 2.
    grid->addWidget(radios(QStringLiteral("TIPO DE ATENDIMENTO"),
                           {{QStringLiteral("SERVIÇO EXTERNO (RECOLHIMENTO)"), codes::atendimento::Externo},
                            {QStringLiteral("ATENDIMENTO EM DOMICÍLIO"), codes::atendimento::Domicilio},
                            {QStringLiteral("ATENDIMENTO NA LOJA"), codes::atendimento::NaOficina}},
                           m_atendimento, col::pedido::tipoatendimento),
                    4, 0, 2, 2);
    grid->addWidget(radios(QStringLiteral("TIPO VENDA"),
                           {{QStringLiteral("INTERNO"), codes::tipopedido::Interno},
                            {QStringLiteral("ORÇAMENTO"), codes::tipopedido::Orcamento},
                            {QStringLiteral("BONIFICAÇÃO"), codes::tipopedido::Bonificacao}},
                           m_tipoVenda, col::pedido::tipopedido),
                    4, 2, 2, 1);

    // A plain combo with two fixed entries, each carrying its code as item data.
    m_garantia = new QComboBox(box);
    m_garantia->addItem(QStringLiteral("SIM"), codes::Sim);
    m_garantia->addItem(QStringLiteral("NÃO"), codes::Nao);
    m_fields->bind(m_garantia, col::pedido::osgarantia);
    // Only the user's own pick of "SIM" is checked, never a value the order was read with.
    connect(m_garantia, &QComboBox::activated, this, [this] {
        if (m_garantia->currentData() == codes::Sim)
            verificaGarantia();
    });
    addLabeled(4, 3, QStringLiteral("SERVIÇO EM GARANTIA"), m_garantia);
    // Warranty type draws its list from tiposGarantia through boundCombo.
    m_tipoGarantia = boundCombo(QStringLiteral("TIPO DE GARANTIA"), col::pedido::codGarantia);
    auto* garantiaRow = new QWidget(box);
    auto* garantiaLayout = new QHBoxLayout(garantiaRow);
    garantiaLayout->setContentsMargins(0, 0, 0, 0);
    garantiaLayout->addWidget(m_tipoGarantia, 1);
    auto* libera = new QPushButton(QStringLiteral("✔"), garantiaRow);
    libera->setObjectName(QStringLiteral("btnLibera"));
    libera->setAccessibleName(QStringLiteral("Aplicar liberação de garantia"));
    libera->setToolTip(QStringLiteral("Aplicar liberação de garantia"));
    libera->setFixedWidth(32);
    m_controls.insert(QStringLiteral("Aplicar liberação de garantia"), libera);
    // Applies the release recorded for the order; applyState then greys out this button and the
    // warranty flag once the flag reads "SIM".
    connect(libera, &QPushButton::clicked, this, [this] {
        guarded([this] { WarrantyFlag::aplicaLiberacao(m_logic->order()); });
        applyState();
    });
    garantiaLayout->addWidget(libera);
    grid->addWidget(caption(QStringLiteral("TIPO DE GARANTIA"), box), 4, 4);
    qobject_cast<QLabel*>(grid->itemAtPosition(4, 4)->widget())->setBuddy(m_tipoGarantia);
    grid->addWidget(garantiaRow, 5, 4);

    // The technician code is not bound to the row: each keystroke goes to the logic through
    // setTecnico, and refreshTechnician writes the logic's value back.
    m_codFunc = new QLineEdit(box);
    m_codFunc->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_codFunc));
    m_codFunc->setMaximumWidth(70);
    m_codFunc->setObjectName(QStringLiteral("edtCodfunc"));
    // textEdited fires only on typing, not on setText, so the write-back in refreshTechnician
    // cannot call setTecnico again.
    connect(m_codFunc, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([this, text] { m_logic->setTecnico(text); }); });
    auto* funcRow = new QWidget(box);
    auto* funcLayout = new QHBoxLayout(funcRow);
    funcLayout->setContentsMargins(0, 0, 0, 0);
    funcLayout->addWidget(m_codFunc);
    auto* procuraTecnico = new QPushButton(QStringLiteral("..."), funcRow);
    procuraTecnico->setAccessibleName(QStringLiteral("Procurar técnico"));
    procuraTecnico->setToolTip(QStringLiteral("Procurar técnico"));
    procuraTecnico->setFixedWidth(32);
    m_controls.insert(QStringLiteral("Procurar técnico"), procuraTecnico);
    connect(procuraTecnico, &QPushButton::clicked, this, [this] {
        if (openers().technicianPicker)
            openers().technicianPicker(this);
    });
    funcLayout->addWidget(procuraTecnico);
    m_nomeFunc = new QLabel(funcRow);
    funcLayout->addWidget(m_nomeFunc, 1);
    // Caption made the buddy by hand since the field is part of a composite row.
    grid->addWidget(caption(QStringLiteral("CÓD. TÉCNICO:"), box), 6, 0);
    qobject_cast<QLabel*>(grid->itemAtPosition(6, 0)->widget())->setBuddy(m_codFunc);
    m_codFunc->setAccessibleName(QStringLiteral("CÓD. TÉCNICO:"));
    m_controls.insert(QStringLiteral("CÓD. TÉCNICO:"), m_codFunc);
    grid->addWidget(funcRow, 7, 0, 1, 5);
    return box;
}

QWidget* TfrmOsParticular::buildCustomerPanel() {
    auto* box = new QGroupBox(QStringLiteral("CLIENTE"), this);
    // A long name or address is cut rather than widening the window.
    box->setFixedWidth(215);
    auto* form = new QFormLayout(box);
    form->setVerticalSpacing(1);
    auto* nome = new QLabel(box);
    QFont bold = nome->font();
    bold.setBold(true);
    nome->setFont(bold);
    form->addRow(nome);
    // The customer's name stands alone in bold as the panel's first row.
    m_customer->bind(nome, col::cadcliente::cliente);
    namespace cliente = col::cadcliente;
    const QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("Endereco:"), cliente::endereco},
        {QStringLiteral("Bairro:"), cliente::bairro},
        {QStringLiteral("Cidade:"), cliente::cidade},
        {QStringLiteral("UF:"), cliente::uf},
        {QStringLiteral("Fone 1:"), cliente::tel1},
        {QStringLiteral("Fone 2:"), cliente::tel2},
        {QStringLiteral("Dt. Últ. Visita:"), cliente::dtultvisita}};
    for (const auto& [text, column] : fields) {
        auto* value = new QLabel(box);
        auto* label = new QLabel(text, box);
        form->addRow(label, value);
        m_customer->bind(value, column);
        // Both phone labels carry "telefone" as 1 or 2; eventFilter treats a mouse release on any
        // object with that property as a request to correct that phone.
        if (column == cliente::tel1 || column == cliente::tel2) {
            // A click on a phone opens its correction.
            for (QLabel* clickable : {label, value}) {
                clickable->setCursor(Qt::PointingHandCursor);
                clickable->setProperty("telefone", column == cliente::tel1 ? 1 : 2);
            }
        }
    }
    return box;
}

QWidget* TfrmOsParticular::buildVehicle() {
    auto* box = new QGroupBox(QStringLiteral("VEÍCULO"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    // Describes one vehicle field; column refers to a column constant, not a copy.
    struct Campo {
        const char* caption;
        const QString& column;
        Kind kind;
        int max; // 0: as many characters as the column holds
        int width;
    };
    namespace pedido = col::pedido;
    const Campo campos[] = {{"PLACA", pedido::placa, Kind::UpperText, 8, 90},
                            {"CHASSI", pedido::numchassi, Kind::UpperText, 0, 175},
                            {"FABRICANTE", pedido::Marca, Kind::UpperText, 0, 130},
                            {"MODELO", pedido::modelo, Kind::UpperText, 0, 150},
                            {"ANO/MODELO", pedido::ano, Kind::Number, 4, 70},
                            {"ANO FABRIC.", pedido::AnoFabticacao, Kind::Number, 4, 70},
                            {"COR", pedido::Cor, Kind::UpperText, 0, 100},
                            {"KILOMETRAGEM", pedido::kilometragem, Kind::Number, 9, 100}};
    int column = 0;
    // Each field gets its own grid column, caption above, edit below, with the caption as buddy.
    for (const Campo& campo : campos) {
        const QString text = QString::fromUtf8(campo.caption);
        QLineEdit* edit = boundEdit(text, campo.column, campo.kind, campo.max);
        edit->setFixedWidth(campo.width);
        auto* label = caption(text, box);
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 1, column);
        ++column;
    }
    // boundEdit registered each edit under its caption, which is how the three kept edits are
    // found again.
    m_placa = qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("PLACA")));
    // Seven characters are typed; older orders hold plates with a dash ("DEF-4567"), shown whole.
    m_placa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^-]{0,7}|[^-]{0,7}-[^-]{0,7}")), m_placa));
    m_chassi = qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("CHASSI")));
    m_km = qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("KILOMETRAGEM")));
    // Only these five text fields offer suggestions; years and kilometres do not.
    for (auto [text, field] : {std::pair{"PLACA", Field::Placa}, std::pair{"CHASSI", Field::Chassi},
                               std::pair{"FABRICANTE", Field::Marca}, std::pair{"MODELO", Field::Modelo},
                               std::pair{"COR", Field::Cor}}) {
        auto* edit = qobject_cast<QLineEdit*>(m_controls.value(QString::fromUtf8(text)));
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit, field = field] { showSuggestions(field, edit); });
    }
    auto* historico = new QPushButton(QStringLiteral("HISTÓRICO DO VEÍCULO"), box);
    historico->setAutoDefault(false);
    m_controls.insert(historico->text(), historico);
    connect(historico, &QPushButton::clicked, this, [this] {
        if (openers().vehicleHistory)
            openers().vehicleHistory(this);
    });
    // After the loop column is one past the last field, so the button takes the next grid column.
    grid->addWidget(historico, 1, column);
    return box;
}

// One professionals page per kind: a combo of employees with an Inserir button over a one-column
// list of those already on the order.
QWidget* TfrmOsParticular::buildProfessionals(const QString& tipo) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    const QString title =
        tipo == codes::tecnico::Tecnico ? QStringLiteral("TÉCNICO") : QStringLiteral("ORÇAMENTISTAS");
    QComboBox* combo = boundCombo(title, QString());
    // inserirProfissional reads the kind back from this property.
    combo->setProperty("tipo", tipo);
    m_profCombo.insert(tipo, combo);
    // Warns when the picked employee is inactive for this kind of role, as the responsible combo
    // does.
    connect(combo, &QComboBox::activated, this, [combo, tipo] {
        guarded([&] { OsEditorLogic::avisaFuncionarioInativo(tipo, combo->currentData()); });
    });
    auto* inserir = new QPushButton(QStringLiteral("Inserir"), page);
    inserir->setAccessibleName(QStringLiteral("Inserir ") + title);
    m_controls.insert(inserir->accessibleName(), inserir);
    row->addWidget(combo, 1);
    row->addWidget(inserir);
    layout->addLayout(row);
    QTableWidget* list = table({QStringLiteral("NOME")}, page);
    list->setAccessibleName(title);
    // Each list row keeps its tecnicos id in Qt::UserRole; the Delete key in eventFilter removes
    // by that id.
    list->setProperty("tipo", tipo);
    m_profList.insert(tipo, list);
    layout->addWidget(list);
    connect(inserir, &QPushButton::clicked, this, [this, combo] { inserirProfissional(combo); });
    return page;
}

void TfrmOsParticular::inserirProfissional(QComboBox* combo) {
    // The lists are reread only when the logic reports that it added the professional.
    const QString tipo = combo->property("tipo").toString();
    bool inserted = false;
    guarded([&] { inserted = m_logic->inserirProfissional(combo->currentData(), tipo); });
    if (inserted)
        refreshLists();
}

QWidget* TfrmOsParticular::buildTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl2"));
    // A fixed 140-pixel height for the whole tab block.
    m_tabs->setFixedHeight(140);
    // Two rows of 90-pixel slots are taller than the tabs: the strip scrolls.
    auto* fotos = new QScrollArea(m_tabs);
    fotos->setFrameShape(QFrame::NoFrame);
    m_photos = new PhotoStrip(fotos);
    fotos->setWidget(m_photos);
    connect(m_photos, &PhotoStrip::attachRequested, this, [this](int slot) {
        // Attaches to the order's number with the plate typed at that moment; the strip is reread
        // whether or not the call succeeded.
        guarded([this, slot] { OrderPhotos::attach(m_logic->order().number(), slot, m_placa->text()); });
        refreshPhotos();
    });
    connect(m_photos, &PhotoStrip::removeRequested, this, [this](int slot) {
        guarded([this, slot] { OrderPhotos::remove(m_logic->order().number(), slot); });
        refreshPhotos();
    });
    m_tabs->addTab(fotos, QStringLiteral("Fotos"));

    auto* defeitos = new QWidget(m_tabs);
    auto* defeitosLayout = new QVBoxLayout(defeitos);
    auto* informar = new QPushButton(QStringLiteral("Informar Defeito"), defeitos);
    m_controls.insert(informar->text(), informar);
    defeitosLayout->addWidget(informar, 0, Qt::AlignLeft);
    m_defeitos = new QListWidget(defeitos);
    m_defeitos->setAccessibleName(QStringLiteral("Defeitos"));
    // A null problem code opens the defect window for a new defect; a double-click passes the code
    // kept in the item.
    connect(informar, &QPushButton::clicked, this, [this] { openDefect(QVariant()); });
    connect(m_defeitos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openDefect(item->data(Qt::UserRole)); });
    defeitosLayout->addWidget(m_defeitos);
    m_tabs->addTab(defeitos, QStringLiteral("Defeitos"));

    auto* profissionais = new QTabWidget(m_tabs);
    auto* responsavel = new QWidget(profissionais);
    auto* responsavelLayout = new QVBoxLayout(responsavel);
    m_responsavel = boundCombo(QStringLiteral("RESPONSÁVEL"), col::pedido::codfunc);
    responsavelLayout->addWidget(m_responsavel);
    responsavelLayout->addStretch();
    profissionais->addTab(responsavel, QStringLiteral("RESPONSÁVEL"));
    profissionais->addTab(buildProfessionals(codes::tecnico::Tecnico), QStringLiteral("TÉCNICO"));
    // Professionals are split into three inner tabs: the responsible employee bound to codfunc,
    // then technicians and budget makers.
    profissionais->addTab(buildProfessionals(codes::tecnico::Orcamentista), QStringLiteral("ORÇAMENTISTAS"));
    m_tabs->addTab(profissionais, QStringLiteral("Profissionais"));

    auto* observacoes = new QWidget(m_tabs);
    auto* observacoesLayout = new QVBoxLayout(observacoes);
    m_obsInterna = new QPlainTextEdit(observacoes);
    m_obsInterna->setObjectName(QStringLiteral("DBMemo1"));
    m_obsInterna->setAccessibleName(QStringLiteral("Observações"));
    m_fields->bind(m_obsInterna, col::pedido::obsinterna);
    observacoesLayout->addWidget(m_obsInterna);
    auto* gravar = new QPushButton(QStringLiteral("GRAVAR"), observacoes);
    observacoesLayout->addWidget(gravar, 0, Qt::AlignRight);
    // GRAVAR only hides the tab and shows the defects; the text is already in the row through its
    // binding and is stored with the next post like every other value.
    connect(gravar, &QPushButton::clicked, this, [this] {
        m_tabs->setTabVisible(Observacoes, false);
        m_tabs->setCurrentIndex(Defeitos);
    });
    m_tabs->addTab(observacoes, QStringLiteral("Observações"));

    m_obsMecanicos = table(
        {QStringLiteral("DEFEITO"), QStringLiteral("OBSERVAÇÃO DO MECÂNICO"), QStringLiteral("POR")}, m_tabs);
    m_tabs->addTab(m_obsMecanicos, QStringLiteral("Obs. Mecânicos"));
    // Columns for refused approval requests, filled by refreshLists.
    m_solicitacoes = table({QStringLiteral("SOLICITANTE"), QStringLiteral("DATA"), QStringLiteral("HORA"),
                            QStringLiteral("PRODUTO"), QStringLiteral("QTDE"), QStringLiteral("PREÇO"),
                            QStringLiteral("MOTIVO")},
                           m_tabs);
    m_tabs->addTab(m_solicitacoes, QStringLiteral("Pendecias de Aprovações"));
    // An empty page kept so that the Tab index of Reprovadas matches.
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral("Peças Reprovadas"));
    return m_tabs;
}

void TfrmOsParticular::refreshCustomer() {
    m_customer->refresh();
    // setText only when the text differs, so a refresh during typing does not move the cursor or
    // drop a selection.
    if (m_codCli->text() != m_logic->order().customerCodeText())
        m_codCli->setText(m_logic->order().customerCodeText());
}

void TfrmOsParticular::refreshTechnician() {
    if (m_codFunc->text() != m_logic->edtCodfunc())
        m_codFunc->setText(m_logic->edtCodfunc());
    // The name comes from the logic's employee record, and is blank when that record is empty.
    m_nomeFunc->setText(m_logic->qryFuncionario().isEmpty()
                            ? QString()
                            : m_logic->qryFuncionario().value(col::cadfunc::nome).toString());
}

void TfrmOsParticular::refreshLists() {
    // Everything is cleared first, so a closed order, or a failed read, leaves empty lists rather
    // than the previous order's.
    m_defeitos->clear();
    for (QTableWidget* list : m_profList)
        list->setRowCount(0);
    m_obsMecanicos->setRowCount(0);
    m_solicitacoes->setRowCount(0);
    if (!m_logic->order().isLoaded())
        return;
    guarded([this] {
        // The defects feed both the defect list (with their problem code) and the mechanics'
        // observations table.
        const QList<QSqlRecord> defeitos = m_logic->defeitos();
        for (const QSqlRecord& d : defeitos) {
            auto* item = new QListWidgetItem(d.value(col::problemaitens::descricao).toString(), m_defeitos);
            item->setData(Qt::UserRole, d.value(col::problemaitens::codproblema));
        }
        fillTable(
            m_obsMecanicos, defeitos,
            {col::problemaitens::descricao, col::problemaitens::ObsMecanico, col::problemaitens::UsurObs});
        fillTable(m_solicitacoes, m_logic->solicitacoesRecusadas(),
                  {QStringLiteral("usuario"), QStringLiteral("dtsolicitacao"),
                   QStringLiteral("hrsolicitacao"), QStringLiteral("descricao"), QStringLiteral("qt"),
                   QStringLiteral("ptabela"), QStringLiteral("obs")});
        // Each professionals list is filled from the logic for its kind, with the tecnicos id in
        // each row.
        for (auto it = m_profList.cbegin(); it != m_profList.cend(); ++it) {
            const QList<QSqlRecord> rows = m_logic->profissionais(it.key());
            it.value()->setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                auto* item = new QTableWidgetItem(rows[r].value(col::cadfunc::nome).toString());
                item->setData(Qt::UserRole, rows[r].value(col::tecnicos::id));
                it.value()->setItem(r, 0, item);
            }
        }
    });
}

void TfrmOsParticular::applyState() {
    // Each control gets its enabled state from the logic's rule for the Control it belongs to; the
    // overrides after the generic calls only ever disable, so they must follow the call that
    // enabled their widgets.
    auto enable = [this](Control control, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets) {
            // control() returns null for an unknown text, and such entries are skipped.
            if (w)
                w->setEnabled(m_logic->isEnabled(control));
        }
    };
    enable(Control::Novo, {control(QStringLiteral("Novo"))});
    enable(Control::Salvar, {control(QStringLiteral("Salvar"))});
    enable(Control::Cancelar, {control(QStringLiteral("Cancelar"))});
    enable(Control::Sair, {control(QStringLiteral("Sair [ESC]"))});
    enable(Control::PesquisarCliente, {control(QStringLiteral("Pesquisar Cliente"))});
    enable(Control::ProcuraCliente, {control(QStringLiteral("Procurar cliente"))});
    enable(Control::Cabecalho,
           {m_codCli, m_placa, m_chassi, control(QStringLiteral("FABRICANTE")),
            control(QStringLiteral("MODELO")), control(QStringLiteral("ANO/MODELO")),
            control(QStringLiteral("ANO FABRIC.")), control(QStringLiteral("COR")), m_km, m_formas,
            m_condicoes, control(QStringLiteral("TIPO DE ATENDIMENTO")), m_garantia, m_tipoGarantia,
            m_codFunc, control(QStringLiteral("Procurar técnico")),
            control(QStringLiteral("Informar Defeito")), m_obsInterna});
    // A taxi driver's order with certain parts keeps its payment as it is.
    if (!m_pagamentoHabilitado) {
        m_formas->setEnabled(false);
        m_condicoes->setEnabled(false);
    }
    enable(Control::DtPrevisao, {m_previsao});
    enable(Control::HrPrevisao, {m_horaPrevisao});
    enable(Control::TipoVenda, {control(QStringLiteral("TIPO VENDA"))});
    enable(Control::Funcionarios,
           {m_responsavel, m_profCombo.value(codes::tecnico::Tecnico),
            m_profCombo.value(codes::tecnico::Orcamentista), control(QStringLiteral("Inserir TÉCNICO")),
            control(QStringLiteral("Inserir ORÇAMENTISTAS"))});
    enable(Control::Observacao, {findChild<QPushButton*>(QStringLiteral("btnObservacao")), m_obs});
    enable(Control::Desconto, {m_percDesc, m_descs});
    // While the order has lines its kind and customer stay as they are.
    if (!m_itens->lines().isEmpty()) {
        for (QWidget* w : {control(QStringLiteral("TIPO VENDA")), static_cast<QWidget*>(m_codCli),
                           control(QStringLiteral("Procurar cliente"))})
            w->setEnabled(false);
    }
    // The item grid follows the logic's lock, independent of the other controls.
    m_itens->setEnabled(!m_logic->itemGridLocked());
    // Check List needs both its hook and the logic's rule.
    control(QStringLiteral("Check List"))
        ->setEnabled(openers().checkList && m_logic->isEnabled(Control::CheckList));
    // The button applies a release recorded for the order; once applied, the flag is no longer the
    // user's to change.
    const bool editing = m_logic->isEnabled(Control::Cabecalho);
    // The release is looked up only while the header is editable and an order is open. For
    // instance, released with the flag "NÃO" enables the ✔ button; after applying, the flag reads
    // "SIM", the button turns off and the flag combo is greyed out.
    bool liberado = false;
    if (editing && m_logic->order().isLoaded())
        guarded([this, &liberado] { liberado = WarrantyFlag::liberado(m_logic->order().number()); });
    const bool aplicado = liberado && m_logic->order().value(col::pedido::osgarantia) == codes::Sim;
    control(QStringLiteral("Aplicar liberação de garantia"))->setEnabled(liberado && !aplicado);
    if (aplicado)
        m_garantia->setEnabled(false);
    m_photos->setEnabled(m_logic->order().isLoaded());
    control(QStringLiteral("HISTÓRICO DO VEÍCULO"))->setEnabled(bool(openers().vehicleHistory));
    // The customer registry, as the main window opens it: the profile's gate holds here too (a
    // profile without the flag column keeps it open, as the main window does).
    control(QStringLiteral("Cadastro de Clientes"))
        ->setEnabled(openers().customerRegistry && core::gate(QStringLiteral("CadClient")).value_or(true));
    // Without a customer it says so; with one it opens the quick agenda, when that is registered.
    control(QStringLiteral("Agendar Próximo Serviço"))
        ->setEnabled(m_logic->order().customer().isEmpty() || openers().quickAgenda);
}

void TfrmOsParticular::showSuggestions(Field field, QLineEdit* edit) {
    // The logic returns no statement when this text calls for no search; the list then stays as it
    // is.
    const std::optional<db::Statement> query = m_logic->suggestionQuery(field, edit->text());
    if (!query)
        return;
    // The field and its edit are kept for pickSuggestion and for the finished handler, which
    // places the list under this edit.
    m_campoPesquisa = field;
    m_suggestionField = edit;
    m_suggestionQuery->run(query->sql, query->values);
}

void TfrmOsParticular::hideSuggestions() {
    // Clearing m_suggestionField also makes the finished handler drop any answer still on its way.
    m_suggestions->hide();
    m_suggestionField = nullptr;
}

void TfrmOsParticular::pickSuggestion(bool byEnter) {
    // Nothing happens without a selected item or while no field owns the list.
    QListWidgetItem* item = m_suggestions->currentItem();
    QLineEdit* field = m_suggestionField;
    if (!item || !field)
        return;
    // The picked text goes into the order's column for the searched field as well as into the
    // edit.
    m_logic->order().setValue(OsEditorLogic::column(m_campoPesquisa), item->text());
    field->setText(item->text());
    hideSuggestions();
    if (!byEnter)
        return;
    // Picked by Enter, focus returns to the field for plate, chassis and make; a plate also runs
    // the plate lookup, as Enter in the plate field does.
    if (m_campoPesquisa == Field::Placa || m_campoPesquisa == Field::Chassi ||
        m_campoPesquisa == Field::Marca)
        field->setFocus();
    if (m_campoPesquisa == Field::Placa)
        guarded([this] { m_logic->AchaPlaca(); });
}

void TfrmOsParticular::refreshPhotos() {
    // m_photosOf is set before loading, so the changed handler compares against the order now
    // shown; 0 means no order and an empty strip.
    m_photosOf = m_logic->order().isLoaded() ? m_logic->order().number() : 0;
    QMap<int, QString> files;
    if (m_photosOf > 0)
        guarded([this, &files] { files = OrderPhotos::load(m_photosOf); });
    m_photos->showPhotos(files);
}

void TfrmOsParticular::verificaGarantia() {
    // A statement comes back only when earlier warranty orders are to be listed, and the list
    // window opens only when its hook is set.
    std::optional<db::Statement> anteriores;
    guarded([this, &anteriores] {
        anteriores = WarrantyFlag::verifica(m_logic->order(), m_placa->text(), m_km->text());
    });
    if (anteriores && openers().warrantyList)
        openers().warrantyList(this, *anteriores);
    // applyState runs in every case, since the check may have changed the warranty flag.
    applyState();
}

void TfrmOsParticular::agendar() {
    // The agenda hook runs only when the logic agrees and the hook exists.
    guarded([this] {
        if (m_logic->agendarProximoServico() && openers().quickAgenda)
            openers().quickAgenda(this);
    });
}

bool TfrmOsParticular::windowKey(QKeyEvent* event) {
    // F10 clicks the calculator button; F4 opens the special discount; other keys return false so
    // they are handled elsewhere.
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F10) {
        button(QStringLiteral("Calculadora [F10]"))->click();
        return true;
    }
    if (event->key() == Qt::Key_F4) {
        // Alt+F4 runs the same action instead of closing the window.
        Q_UNUSED(alt);
        specialDiscount();
        return true;
    }
    return false;
}

bool TfrmOsParticular::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only moves the user makes (Tab, Backtab, a click or another reason) count; focus lost to
        // a popup or another window triggers no lookup.
        const bool userMoved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                               reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        // Leaving the chassis looks it up; leaving the kilometres checks them; both need an open
        // order.
        if (userMoved && watched == m_chassi && m_logic->order().isLoaded())
            guarded([this] { m_logic->procuraChassi(); });
        if (userMoved && watched == m_km && m_logic->order().isLoaded())
            guarded([this] { m_logic->checaKilometragem(m_km->text()); });
    }
    // A click on the net total opens the special discount instead of reaching the label.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_itens->total(ItemTotal::Liquido)) {
        specialDiscount();
        return true;
    }
    // Leaving either discount field applies it when discounts are enabled: the value field goes
    // through aplicaDesconto, the percentage through aplicaPercentual, and refreshItems then
    // rewrites both fields with the stored figures.
    if (event->type() == QEvent::FocusOut && (watched == m_descs || watched == m_percDesc) &&
        m_logic->isEnabled(Control::Desconto)) {
        const bool valor = watched == m_descs;
        // Unreadable text counts as no discount.
        const core::Money typed =
            core::Money::parse(static_cast<QLineEdit*>(watched)->text()).value_or(core::Money());
        guarded([this, valor, typed] {
            if (valor)
                m_logic->order().aplicaDesconto(typed);
            else
                m_logic->order().aplicaPercentual(typed);
        });
        refreshItems();
    }
    if (event->type() == QEvent::MouseButtonRelease && watched->property("telefone").isValid()) {
        // Nothing opens without a customer or a correction hook, but the click is consumed in
        // either case.
        if (!m_logic->order().customer().isEmpty() && openers().phoneCorrection) {
            // The logic records which phone (1 or 2) is being corrected before the hook opens.
            m_logic->setTelefone(watched->property("telefone").toInt());
            openers().phoneCorrection(this);
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter inside the suggestion list picks the current row with the follow-ups.
        if (watched == m_suggestions && enter) {
            pickSuggestion(true);
            return true;
        }
        // Enter on a defect opens it by its problem code.
        if (watched == m_defeitos && enter && m_defeitos->currentItem()) {
            openDefect(m_defeitos->currentItem()->data(Qt::UserRole));
            return true;
        }
        if (watched == m_itens && enter) {
            chooseItem();
            return true;
        }
        // Enter or Tab in the customer code starts the customer search; the key is not consumed,
        // so Tab still moves focus afterwards.
        if (watched == m_codCli && (enter || key->key() == Qt::Key_Tab)) {
            m_logic->setProcuraPlaca(1);
            guarded([this] { m_logic->ProcuraCliente(); });
        } else if (key->key() == Qt::Key_Down && m_suggestions->isVisible() && watched == m_suggestionField) {
            m_suggestions->setFocus();
            m_suggestions->setCurrentRow(0);
            return true;
        } else if (enter && qobject_cast<QLineEdit*>(watched) && m_fields->isBound(watched)) {
            hideSuggestions();
            if (watched == m_placa)
                guarded([this] { m_logic->AchaPlaca(); });
        } else if (enter && m_profCombo.values().contains(qobject_cast<QComboBox*>(watched))) {
            // Enter on a professionals combo inserts its current employee, as the button does.
            inserirProfissional(static_cast<QComboBox*>(watched));
        } else if (key->key() == Qt::Key_Delete &&
                   m_profList.values().contains(qobject_cast<QTableWidget*>(watched))) {
            // Delete removes the selected professional by the id in its row; an empty list or no
            // selection does nothing, and the key is consumed either way.
            auto* list = static_cast<QTableWidget*>(watched);
            if (list->rowCount() > 0 && list->currentItem()) {
                const QVariant id = list->currentItem()->data(Qt::UserRole);
                guarded([this, id] { m_logic->excluirProfissional(id); });
                refreshLists();
            }
            return true;
        }
    }
    return TfrmModelo::eventFilter(watched, event);
}

QWidget* TfrmOsParticular::buildItems() {
    // The grid's totals are shown beside it; buildTotals uses its totals panel, so this must run
    // first.
    m_itens = new items::ItemGrid(items::ItemGrid::TotalsStyle::Beside, this);
    m_itens->setObjectName(QStringLiteral("DBGrid1"));
    m_itens->setAccessibleName(QStringLiteral("Itens da OS"));
    m_itens->setFixedHeight(170);
    connect(m_itens, &QTableWidget::cellDoubleClicked, this, [this] { chooseItem(); });
    QAction* excluir = m_itens->addMenuAction(QStringLiteral("EXCLUIR ITEM"));
    QAction* verDefeito = m_itens->addMenuAction(QStringLiteral("VER DEFEITO"));
    // Deletes the line under the cursor through the logic and then rereads the grid; without a
    // current line the action does nothing.
    connect(excluir, &QAction::triggered, this, [this] {
        const QSqlRecord line = m_itens->currentLine();
        if (line.isEmpty())
            return;
        guarded([this, line] { m_logic->excluirItem(line); });
        refreshItems();
    });
    connect(verDefeito, &QAction::triggered, this, [this] {
        const QSqlRecord line = m_itens->currentLine();
        if (line.isEmpty())
            return;
        // The problem of the line is looked up; when the lookup fails it stays null and the defect
        // window opens as for a new defect.
        QVariant codproblema;
        guarded(
            [&] { codproblema = m_logic->order().problemaDoItem(line.value(col::pedidoitens::coditem)); });
        openDefect(codproblema);
    });
    m_itens->menu()->setObjectName(QStringLiteral("menuItens"));
    return m_itens;
}

QWidget* TfrmOsParticular::buildTotals() {
    // The net total label is styled as a link because a click on it opens the special discount.
    QLabel* liquido = m_itens->total(ItemTotal::Liquido);
    liquido->setCursor(Qt::PointingHandCursor);
    liquido->setStyleSheet(QStringLiteral("color: #0b5394;"));
    QWidget* box = m_itens->totalsPanel();
    m_percDesc = new QLineEdit(box);
    m_descs = new QLineEdit(box);
    for (auto [edit, text] :
         {std::pair{m_percDesc, "% DESCONTO:"}, std::pair{m_descs, "VALOR DESCONTO(R$):"}}) {
        const QString caption = QString::fromUtf8(text);
        edit->setAlignment(Qt::AlignRight);
        edit->setAccessibleName(caption);
        // Digits with dots, an optional comma and up to four decimals, as in "1.234,5678".
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9]{0,4}")), edit));
        m_itens->addTotalsField(caption, edit);
        m_controls.insert(caption, edit);
    }
    return box;
}

void TfrmOsParticular::refreshItems() {
    QList<QSqlRecord> lines;
    // An order counts as loaded only when open with a positive number.
    const bool loaded = m_logic->order().isLoaded() && m_logic->order().number() > 0;
    OrderTotals all, products, services;
    if (loaded) {
        // Lines and three sets of totals are read in one guarded call; when it fails the grid
        // shows no lines and empty totals.
        guarded([&] {
            lines = m_logic->itens();
            all = m_logic->order().totais();
            products = m_logic->order().totais(OrderTotals::Scope::Products);
            services = m_logic->order().totais(OrderTotals::Scope::Services);
        });
    }
    // Five figures for the panel: the whole order's gross, discount and net, then the gross of
    // products and of services.
    m_itens->setLines(std::move(lines), {all.TotalReal, all.Desconto, all.TotalLiquido, products.TotalReal,
                                         services.TotalReal});
    const ServiceOrder& order = m_logic->order();
    m_percDesc->setText(loaded ? ui::FormataNumero(order.value(col::pedido::percdesconto).toDouble())
                               : QString());
    m_descs->setText(loaded ? ui::FormataNumero(order.value(col::pedido::vldesconto).toDouble()) : QString());
    // Payment is editable unless an open order with a customer says otherwise; applyState reads
    // this flag.
    m_pagamentoHabilitado = true;
    if (loaded && !m_logic->order().customer().isEmpty())
        guarded([this] { m_pagamentoHabilitado = m_logic->pagamentoHabilitado(); });
    applyState();
}

void TfrmOsParticular::chooseItem() {
    const QSqlRecord line = m_itens->currentLine();
    // Nothing to choose without a current line or while the logic locks the grid.
    if (line.isEmpty() || m_logic->itemGridLocked())
        return;
    guarded([this, line] { m_logic->selecionaItem(line.value(col::pedidoitens::codprod)); });
    // The grid follows the lock the choice may have set.
    m_itens->setEnabled(!m_logic->itemGridLocked());
}

void TfrmOsParticular::openDefect(const QVariant& codproblema) {
    bool allowed = false;
    // The logic decides whether a defect window may open now; when refused, nothing changes.
    guarded([&] { allowed = m_logic->podeAbrirDefeito(); });
    if (!allowed)
        return;
    hideSuggestions();
    {
        // The dialog lives in its own block so it is destroyed before the lists and items are
        // reread.
        items::TfrmDefeito defeito(*m_logic, codproblema, this);
        defeito.exec();
    }
    refreshLists();
    refreshItems();
}

void TfrmOsParticular::specialDiscount() {
    // The logic decides whether the special discount may open; afterwards the dialog is destroyed
    // before refreshItems shows the new figures.
    if (!m_logic->descontoEspecialPermitido())
        return;
    {
        items::TfrmDescEspecial desconto(m_logic->order(), this);
        desconto.exec();
    }
    refreshItems();
}

} // namespace orders
