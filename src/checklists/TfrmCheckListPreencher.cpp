/*
 * Fills in one order's checklist: a header with the customer and vehicle, a combo for each
 * inspection item, a fuel gauge, notes and damage markers over the car drawing, all backed by one
 * checklist row loaded by CodCheck. Combos and notes write into the row as they change, through
 * fieldChanged. The fuel level and the markers are copied into it only by save, just before the
 * row is posted. The listing tab picks another order, and that order's checklist is opened or
 * created and then loaded in place.
 */
#include "checklists/TfrmCheckListPreencher.h"

#include "checklists/CarDrawing.h"
#include "checklists/ChecklistItems.h"
#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistStore.h"
#include "checklists/MarkerPanel.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/LetterCase.h"
#include "ui/PreviewWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace checklists {

namespace {

// Indexes of the outer tabs, in the order the constructor adds them.
enum OuterTab { Listagem, Geral };

// The caption and the header-record column of each header label, laid out left to right in this
// order.
const QList<std::pair<const char*, const char*>> kHeaderFields{
    {"CLIENTE", "cliente"}, {"TELEFONE", "tel1"}, {"MARCA", "marca"},
    {"PLACA", "placa"},     {"COR", "cor"},       {"MODELO", "modelo"}};

QComboBox* choiceCombo(const QList<Choice>& choices, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const Choice& choice : choices)
        combo->addItem(choice.shown, choice.code);
    // No entry is selected at first, so a column is blank until fill shows its code.
    combo->setCurrentIndex(-1);
    return combo;
}

void showCode(QComboBox* combo, const QVariant& value) {
    // A column never filled shows no entry, as one holding a code the list does not know.
    combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value.toString()));
}

} // namespace

TfrmCheckListPreencher::TfrmCheckListPreencher(qlonglong codCheck, QWidget* parent)
    : ui::SearchWindow(parent), m_row(QStringLiteral("checklist"), QStringLiteral("CodCheck")), m_list(this) {
    setObjectName(QStringLiteral("frmCheckListPreencher"));
    setWindowTitle(QStringLiteral("Preechimento do Check List"));

    m_editar = addButton(QStringLiteral("Editar"));
    m_salvar = addButton(QStringLiteral("Salvar"));
    m_cancelar = addButton(QStringLiteral("Cancelar"));
    m_imprimir = addButton(QStringLiteral("Imprimir"));
    m_sair = addButton(QStringLiteral("Sair [ESC]"));
    m_sair->setToolTip(QStringLiteral("SAIR [ESC]"));
    for (auto [button, name] : {std::pair{m_editar, "btnAlterar"}, std::pair{m_salvar, "btnSalvar"},
                                std::pair{m_cancelar, "btnCancelar"}, std::pair{m_imprimir, "btnImprimir"},
                                std::pair{m_sair, "btnSair"}})
        button->setObjectName(QString::fromLatin1(name));

    auto* layout = new QVBoxLayout(contentPanel());
    auto* orderRow = new QHBoxLayout;
    auto* pedido = ui::captionLabel(QStringLiteral("PEDIDO"), contentPanel());
    m_numped = new QLabel(contentPanel());
    m_numped->setObjectName(QStringLiteral("lblNumped"));
    QFont big = m_numped->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_numped->setFont(big);
    orderRow->addWidget(pedido);
    orderRow->addWidget(m_numped);
    orderRow->addStretch();
    layout->addLayout(orderRow);

    m_outer = new QTabWidget(contentPanel());
    m_outer->setObjectName(QStringLiteral("PageControl1"));
    m_outer->addTab(buildListing(), QStringLiteral("LISTAGEM"));
    auto* general = new QWidget(m_outer);
    buildGeneral(general);
    m_outer->addTab(general, QStringLiteral("GERAL"));
    // The window opens on GERAL for the checklist it was given. LISTAGEM is only used to switch
    // orders.
    m_outer->setCurrentIndex(Geral);
    m_outer->setMinimumSize(920, 540);
    layout->addWidget(m_outer, 1);

    // The order list is read only when somebody looks at it.
    connect(m_outer, &QTabWidget::currentChanged, this, [this](int index) {
        // m_listed limits this to the first look at the tab, which searches once with the typed
        // text. Later searches come from typing.
        if (index == Listagem && !m_listed) {
            m_listed = true;
            m_list.search(m_search->text());
        }
    });
    connect(m_editar, &QPushButton::clicked, this, [this] {
        // Editar only changes the mode. Nothing is written until Salvar.
        m_editing = true;
        updateButtons();
    });
    connect(m_salvar, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancel(); });
    // guarded takes any error thrown while the page is built or previewed, so it does not escape
    // the click handler.
    connect(m_imprimir, &QPushButton::clicked, this, [this] { ui::guarded([this] { print(); }); });
    connect(m_sair, &QPushButton::clicked, this, [this] { closeWindow(); });

    load(codCheck);
}

QWidget* TfrmCheckListPreencher::buildListing() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ui::captionLabel(QStringLiteral("DIGITE OS DADOS DA OS: PLACA, CLIENTE OU OS"), page));
    m_search = new QLineEdit(page);
    m_search->setObjectName(QStringLiteral("Edit2"));
    m_search->setAccessibleName(QStringLiteral("DIGITE OS DADOS DA OS: PLACA, CLIENTE OU OS"));
    // Text is turned to upper case as it is typed, and every change runs the order search again.
    ui::convertAsTyped(m_search, ui::LetterCase::Upper, [this](const QString& text) { m_list.search(text); });
    layout->addWidget(m_search);
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    ui::setUpSearchGrid(m_grid);
    layout->addWidget(m_grid, 1);
    attach(m_search, m_grid, m_list);
    return page;
}

void TfrmCheckListPreencher::buildGeneral(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* header = new QGridLayout;
    int column = 0;
    // column goes up once per field, giving one row of captions above one row of values, six
    // columns wide.
    for (const auto& [caption, field] : kHeaderFields) {
        auto* value = new QLabel(page);
        value->setObjectName(QStringLiteral("hdr_") + QString::fromLatin1(field));
        value->setFrameShape(QFrame::StyledPanel);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        header->addWidget(ui::captionLabel(QString::fromUtf8(caption), page), 0, column);
        header->addWidget(value, 1, column++);
        m_headerFields.insert(QString::fromLatin1(field), value);
    }
    layout->addLayout(header);

    m_inner = new QTabWidget(page);
    m_inner->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(m_inner, 1);

    auto* geral = new QWidget(m_inner);
    auto* form = new QVBoxLayout(geral);
    form->addWidget(ui::captionLabel(QStringLiteral("INSTALAR PROTEÇÃO"), geral));
    QComboBox* protection = choiceCombo(protectionChoices(), geral);
    protection->setObjectName(QStringLiteral("instalarProtecInterna"));
    protection->setAccessibleName(QStringLiteral("INSTALAR PROTEÇÃO"));
    // m_combos maps a column to every combo that shows it. A column on more than one combo is kept
    // in step by fieldChanged.
    m_combos[QStringLiteral("instalarProtecInterna")] << protection;
    form->addWidget(protection);

    form->addWidget(ui::captionLabel(QStringLiteral("NÍVEL DO COMBUSTÍVEL"), geral));
    // The gauge's parts stand at fixed pixels: the bar's width is read against the ruler.
    auto* gauge = new QWidget(geral);
    gauge->setFixedSize(220, 70);
    // Left offsets in pixels of the marks above the ruler. The bar's width is read against them.
    const std::pair<int, const char*> scale[] = {{0, "R"}, {34, "1/4"}, {73, "1/2"}, {115, "3/4"}, {155, "1/1"}};
    for (const auto& [left, mark] : scale) {
        auto* label = new QLabel(QString::fromLatin1(mark), gauge);
        label->move(left, 0);
    }
    auto* ruler = new QLabel(QStringLiteral("|______|______|______|______|"), gauge);
    ruler->move(0, 16);
    m_bar = new QWidget(gauge);
    m_bar->setObjectName(QStringLiteral("Panel5"));
    m_bar->setAutoFillBackground(true);
    QPalette red = m_bar->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_bar->setPalette(red);
    // The bar starts with no width. The lines below size it from the slider.
    m_bar->setGeometry(1, 34, 0, 12);
    m_slider = new QSlider(Qt::Horizontal, gauge);
    m_slider->setObjectName(QStringLiteral("TrackBar1"));
    m_slider->setAccessibleName(QStringLiteral("NÍVEL DO COMBUSTÍVEL"));
    m_slider->setRange(0, 100);
    m_slider->setGeometry(0, 48, 170, 20);
    // The bar follows the slider, including the setValue in fill, so a loaded level shows at once.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int level) { m_bar->setFixedWidth(fuelBarWidth(level)); });
    m_bar->setFixedWidth(fuelBarWidth(m_slider->value()));
    form->addWidget(gauge);

    form->addWidget(ui::captionLabel(QStringLiteral("OBSERVAÇÕES"), geral));
    m_obs = new QPlainTextEdit(geral);
    m_obs->setObjectName(QStringLiteral("Obs"));
    m_obs->setAccessibleName(QStringLiteral("OBSERVAÇÕES"));
    connect(m_obs, &QPlainTextEdit::textChanged, this,
            [this] { fieldChanged(QStringLiteral("Obs"), m_obs->toPlainText()); });
    form->addWidget(m_obs, 1);
    m_inner->addTab(geral, QStringLiteral("GERAL"));

    for (const QString& tab : itemTabs())
        m_inner->addTab(buildItems(tab), tab);
    m_inner->addTab(buildDrawing(), QStringLiteral("MARCAÇÕES"));

    for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it) {
        for (QComboBox* combo : it.value()) {
            // activated fires only on a user's choice, not on the setCurrentIndex in showCode, so
            // loading and syncing combos never feed back into fieldChanged.
            connect(combo, &QComboBox::activated, this, [this, combo, column = it.key()] {
                fieldChanged(column, combo->currentData());
            });
        }
    }
}

QWidget* TfrmCheckListPreencher::buildItems(const QString& tab) {
    auto* page = new QWidget(m_inner);
    auto* grid = new QGridLayout(page);
    int index = 0;
    for (const InspectionItem& item : inspectionItems()) {
        if (item.tab != tab)
            continue;
        auto* cell = new QVBoxLayout;
        cell->addWidget(ui::captionLabel(item.caption, page));
        QComboBox* combo = choiceCombo(itemChoices(item.column), page);
        combo->setObjectName(item.column);
        combo->setAccessibleName(item.caption);
        cell->addWidget(combo);
        m_combos[item.column] << combo;
        // Items fill a three-column grid left to right: the fifth item (index 4) lands in row 1,
        // column 1.
        grid->addLayout(cell, index / 3, index % 3);
        ++index;
    }
    // A stretch row after the last one pushes the items to the top: 7 items take rows 0–2, and
    // 7/3+1 puts the stretch in row 3.
    grid->setRowStretch(index / 3 + 1, 1);
    return page;
}

QWidget* TfrmCheckListPreencher::buildDrawing() {
    m_drawingTab = new QWidget(m_inner);
    m_drawingTab->setObjectName(QStringLiteral("tabMarcacoes"));
    // The tab fits the drawing at its 45 px left and 25 px top offsets, plus margins to the right
    // and below.
    m_drawingTab->setMinimumSize(45 + kDrawingWidth + 40, 25 + kDrawingHeight + 30);
    auto* drawing = new QLabel(m_drawingTab);
    drawing->setObjectName(QStringLiteral("Image5"));
    drawing->setPixmap(QPixmap::fromImage(carDrawing()));
    drawing->setGeometry(45, 25, kDrawingWidth, kDrawingHeight);
    for (int i = 1; i <= kMarkers; ++i) {
        auto* marker = new MarkerPanel(i, m_drawingTab);
        // Markers start in the top-left corner, where a cleared marker returns. fill then moves
        // each one to its stored position.
        marker->move(0, 0);
        // A marker change only re-evaluates the buttons and leaves m_editing as it is. Letters and
        // positions reach the row only in save.
        connect(marker, &MarkerPanel::changed, this, [this] { updateButtons(); });
        m_markers << marker;
    }
    return m_drawingTab;
}

void TfrmCheckListPreencher::load(qlonglong codCheck) {
    // A row deleted elsewhere throws. In the constructor and in choose, the call sits inside
    // guarded, so the window is not opened or the current checklist stays.
    if (!m_row.load(codCheck))
        throw db::rowGone(QStringLiteral("checklist"), codCheck);
    // A freshly loaded checklist opens in edit mode: Salvar is offered, while Imprimir, Editar and
    // Sair stay disabled until it is saved.
    m_editing = true;
    fill();
}

void TfrmCheckListPreencher::fill() {
    // m_loading stops fieldChanged from writing the values being shown back into the row.
    m_loading = true;
    m_header = readHeader(codCheck());
    m_numped->setText(m_header.value(QStringLiteral("numped")).toString());
    for (auto it = m_headerFields.cbegin(); it != m_headerFields.cend(); ++it)
        it.value()->setText(m_header.value(it.key()).toString());
    for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it)
        for (QComboBox* combo : it.value())
            showCode(combo, m_row.value(it.key()));
    m_obs->setPlainText(m_row.text(QStringLiteral("Obs")));
    // This moves the slider and, through valueChanged, resizes the bar. A null level reads as 0.
    m_slider->setValue(m_row.value(QStringLiteral("NivelTanque")).toInt());
    for (int i = 1; i <= kMarkers; ++i) {
        MarkerPanel* marker = m_markers[i - 1];
        marker->setText(m_row.text(markerColumn(i)));
        // A null position reads as 0, so that marker stays in the corner.
        marker->move(m_row.value(markerXColumn(i)).toInt(), m_row.value(markerYColumn(i)).toInt());
    }
    m_loading = false;
    updateButtons();
}

void TfrmCheckListPreencher::fieldChanged(const QString& column, const QVariant& value) {
    if (m_loading)
        return;
    m_row.setValue(column, value);
    // Every combo bound to the column shows the new code, keeping duplicates in step.
    for (QComboBox* combo : m_combos.value(column))
        showCode(combo, value);
    // Changing a field puts the row in edit mode, as the bound controls did.
    m_editing = true;
    updateButtons();
}

void TfrmCheckListPreencher::updateButtons() {
    // Printing, editing and leaving need a loaded row with no pending edit.
    const bool browsing = !m_editing && m_row.isLoaded();
    m_imprimir->setEnabled(browsing);
    m_salvar->setEnabled(m_editing);
    m_cancelar->setEnabled(m_editing);
    m_editar->setEnabled(browsing);
    m_sair->setEnabled(browsing);
    m_obs->setEnabled(m_editing);
}

void TfrmCheckListPreencher::save() {
    // The fuel level and every marker's letter and position are taken from the widgets here,
    // whatever else changed.
    m_row.setValue(QStringLiteral("NivelTanque"), m_slider->value());
    for (int i = 1; i <= kMarkers; ++i) {
        const MarkerPanel* marker = m_markers[i - 1];
        m_row.setValue(markerColumn(i), marker->text());
        m_row.setValue(markerXColumn(i), marker->x());
        m_row.setValue(markerYColumn(i), marker->y());
    }
    try {
        m_row.post();
    } catch (const db::Error& error) {
        // The row stays in edit mode with every change, to be saved again.
        ui::interaction().message(ui::kErrorCaption, error.message(), ui::Icon::Stop);
        return;
    }
    // Only a successful post ends edit mode and enables Imprimir, Editar and Sair.
    m_editing = false;
    updateButtons();
}

void TfrmCheckListPreencher::cancel() {
    // Nothing is undone: the changes stay in the row, and the next one offers "Salvar" again.
    m_outer->setCurrentIndex(Listagem);
    // m_editing stays true, so the next updateButtons call, from any field or marker change,
    // disables Sair again and offers Salvar.
    m_salvar->setEnabled(false);
    m_cancelar->setEnabled(false);
    m_sair->setEnabled(true);
}

ChecklistPage TfrmCheckListPreencher::page() const {
    ChecklistPage page;
    page.header = m_header;
    page.checklist = m_row.record();
    // The fuel width and markers come from the widgets, the rest from the row's record. Printing
    // is only enabled after a save, so the two agree.
    page.fuelWidth = fuelBarWidth(m_slider->value());
    for (const MarkerPanel* marker : m_markers)
        if (const auto printed = windowMarker(marker->text(), marker->x(), marker->y()))
            page.markers << *printed;
    return page;
}

void TfrmCheckListPreencher::print() {
    // The page is copied before the preview, and the renderer lambda keeps its own copy of it.
    const ChecklistPage current = page();
    // The page being filled is printed, not sent: its preview offers no e-mail.
    const ui::PreviewWindow::MailerScope noMail({}, false);
    ui::interaction().printPreview(kReportTitle, [current](QPagedPaintDevice& device, QPainter& painter) {
        renderChecklist(current, device, painter);
    });
}

bool TfrmCheckListPreencher::choose(int row) {
    if (row < 0 || row >= m_list.model()->rowCount())
        return false;
    // The order number comes from the chosen listing row. Its checklist is opened, or created when
    // it has none.
    const qlonglong numped = m_list.model()->record(row).value(QStringLiteral("numped")).toLongLong();
    ui::guarded([this, numped] {
        load(openChecklist(numped));
        m_outer->setCurrentIndex(Geral);
        // After loading, the window shows GERAL and its first inner tab, the general fields.
        m_inner->setCurrentIndex(0);
    });
    return false;
}

bool TfrmCheckListPreencher::windowKey(QKeyEvent* event) {
    // Esc leaves even while "Sair" is disabled by an edit.
    if (event->key() == Qt::Key_Escape) {
        // The window closes even while Sair is disabled.
        closeWindow();
        return true;
    }
    // Every other key goes on to the search window's own handling.
    return ui::SearchWindow::windowKey(event);
}

} // namespace checklists
