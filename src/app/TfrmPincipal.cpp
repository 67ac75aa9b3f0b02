/*
 * Builds the home window, then runs the program's start and shows each login's result. Every tab
 * button, the "Agendamentos" button and the history action look up their caption once, at
 * construction, in the windows() table (builtWindows unless setWindows replaced it first); a
 * caption without an opener stays disabled and is never connected. kButtons decides the tabs,
 * their order and each button's gate column, which the button keeps as a property so applyGates
 * can enable or disable it after every login. StartupLogic::run is called from the constructor, so
 * the connection exists before login(). An application-wide event filter turns Escape into exit
 * and F7 into the product lookup.
 */
#include "app/TfrmPincipal.h"

#include "agenda/TfrmAgendamento.h"
#include "app/BuildInfo.h"
#include "app/LoginLogic.h"
#include "app/MainWindowLogic.h"
#include "app/StartupLogic.h"
#include "app/TLogin.h"
#include "checklists/ChecklistWindows.h"
#include "core/Rights.h"
#include "db/Clock.h"
#include "lookups/TfrmConsultaObs.h"
#include "lookups/TfrmHistoricoVeiculos.h"
#include "management/TfrmProcuraDeOS.h"
#include "monitor/TfrmStatistica.h"
#include "orders/TfrmOsParticular.h"
#include "registries/TfrmCadAreaServico.h"
#include "registries/TfrmCadBox.h"
#include "registries/TfrmCadGarantias.h"
#include "registries/TfrmCadastroClientes.h"
#include "registries/TfrmCadastroDeFuncionarios.h"
#include "registries/TfrmCadastroProdutos.h"
#include "registries/TfrmCadastroUsuario.h"
#include "ui/Interaction.h"
#include "ui/TfrmModelo.h"
#include "warranty/TfrmServEmGarantia.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// One home-screen button: the tab it sits on, its caption (which is also its key into windows()),
// its gate column and a standard style icon.
struct MainButton {
    const char* tab;
    const char* caption;
    const char* gate; // profile column; empty when the button is not gated
    QStyle::StandardPixmap icon;
};

// The tabs' buttons, left to right, as the workshop has always seen them.
const MainButton kButtons[] = {
    {"Cadastros", "Cadastro de Funcionários", "", QStyle::SP_FileDialogContentsView},
    {"Cadastros", "Cadastro de Clientes", "CadClient", QStyle::SP_DirHomeIcon},
    {"Cadastros", "Cadastro de Produtos", "CadProduto", QStyle::SP_DriveHDIcon},
    {"Cadastros", "Cadastro de Usuários", "", QStyle::SP_DialogApplyButton},
    {"Cadastros", "Cadastro de Box", "", QStyle::SP_DirIcon},
    {"Cadastros", "Cadastro de Especialidade", "", QStyle::SP_FileDialogDetailedView},
    {"Cadastros", "Cadastro de Garantias", "", QStyle::SP_DialogYesButton},
    {"Operações", "Abertura de \"OS\"", "OpOSParticular", QStyle::SP_FileIcon},
    {"Operações", "Caixa", "", QStyle::SP_DialogSaveButton},
    {"Operações", "Edição de \"OS\"", "OpProcOS", QStyle::SP_FileDialogListView},
    {"Operações", "Statisticas", "", QStyle::SP_ComputerIcon},
    {"Operações", "Consulta Observações", "", QStyle::SP_FileDialogInfoView},
    {"Operações", "Check List", "", QStyle::SP_DialogOkButton},
    {"Operações", "Check List OS Fechada", "", QStyle::SP_DialogResetButton},
    {"Relatórios", "Serviços Executados em Grarantiia", "", QStyle::SP_FileDialogStart},
};

// The client area behind everything: a picture kept in proportion to the window.
class Background : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs from the top-left to the bottom-right corner. The text is one sixth of the
    // height but at least 24 pixels: a 900-pixel area gets 150-pixel text, while a 120-pixel area
    // gets 24. An alpha of 45 out of 255 keeps the word faint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0xf2, 0xf6, 0xfb));
        gradient.setColorAt(1, QColor(0xa9, 0xbf, 0xd8));
        painter.fillRect(rect(), gradient);
        QFont font = painter.font();
        font.setPixelSize(qMax(24, height() / 6));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x1d, 0x3a, 0x5f, 45));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Retifix"));
    }
};

// The window lives on this stack frame and exec() blocks until it closes, so it is destroyed as
// soon as the call returns.
template <class Window, class... Args> void modal(Args&&... args) {
    Window window(std::forward<Args>(args)...);
    window.exec();
}

// This is filled from builtWindows on the first call only. Buttons read it at construction, so a
// replacement from setWindows only affects windows built after it.
QHash<QString, TfrmPincipal::Opener>& windows() {
    static QHash<QString, TfrmPincipal::Opener> registered = TfrmPincipal::builtWindows();
    return registered;
}

} // namespace

// Keys must match the captions of kButtons and the other buttons character for character, spelling
// included. A caption missing here, such as "Caixa", leaves its button disabled.
QHash<QString, TfrmPincipal::Opener> TfrmPincipal::builtWindows() {
    return {
        {QStringLiteral("Abertura de \"OS\""),
         [](QWidget* parent) { modal<orders::TfrmOsParticular>(0, parent); }},
        {QStringLiteral("Edição de \"OS\""),
         [](QWidget* parent) { modal<management::TfrmProcuraDeOS>(parent); }},
        {QStringLiteral("Cadastro de Box"), [](QWidget* parent) { modal<registries::TfrmCadBox>(parent); }},
        {QStringLiteral("Cadastro de Clientes"),
         [](QWidget* parent) { modal<registries::TfrmCadastroClientes>(parent); }},
        {QStringLiteral("Cadastro de Especialidade"),
         [](QWidget* parent) { modal<registries::TfrmCadEspecialidade>(parent); }},
        {QStringLiteral("Cadastro de Garantias"),
         [](QWidget* parent) { modal<registries::TfrmCadGarantias>(parent); }},
        {QStringLiteral("Cadastro de Produtos"),
         [](QWidget* parent) { modal<registries::TfrmCadastroProdutos>(parent); }},
        {QStringLiteral("Cadastro de Usuários"),
         [](QWidget* parent) { modal<registries::TfrmCadastroUsuario>(parent); }},
        {QStringLiteral("Cadastro de Funcionários"),
         [](QWidget* parent) { modal<registries::TfrmCadastroDeFuncionarios>(parent); }},
        {QStringLiteral("Consulta Observações"),
         [](QWidget* parent) { modal<lookups::TfrmConsultaObs>(parent); }},
        {QStringLiteral("Serviços Executados em Grarantiia"),
         [](QWidget* parent) { modal<warranty::TfrmServEmGarantia>(parent); }},
        {QStringLiteral("Histórico de Veículos"),
         [](QWidget* parent) { modal<lookups::TfrmHistoricoVeiculos>(parent); }},
        {QStringLiteral("Agendamentos"), [](QWidget* parent) { modal<agenda::TfrmAgendamento>(parent); }},
        {QStringLiteral("Check List"), &checklists::showBlankChecklist},
        {QStringLiteral("Check List OS Fechada"), &checklists::showClosedChecklists},

        // Not modal: the wall display stays open inside the main window.
        {QStringLiteral("Statisticas"), [](QWidget* parent) { monitor::TfrmStatistica::open(parent); }}};
}

// This replaces the whole table; buttons that already exist keep the opener they captured.
void TfrmPincipal::setWindows(QHash<QString, Opener> opened) {
    windows() = std::move(opened);
}

TfrmPincipal::TfrmPincipal(const QString& programFolder, const Settings& settings, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPincipal"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(2, 2, 2, 2);
    buildTabs();
    // An action without a button here: the order list's button runs it.
    m_historicoVeiculos = new QAction(QStringLiteral("Histórico de Veículos"), this);
    m_historicoVeiculos->setObjectName(QStringLiteral("actHistoricoVeiculos"));
    // This is looked up once: without an opener the action is disabled and left unconnected. The
    // lambda holds its own copy of the opener.
    const Opener historico = windows().value(m_historicoVeiculos->text());
    m_historicoVeiculos->setEnabled(bool(historico));
    if (historico)
        connect(m_historicoVeiculos, &QAction::triggered, this, [this, historico] { historico(this); });
    addAction(m_historicoVeiculos);
    toolRow->addWidget(m_tabs, 1);
    toolRow->addWidget(buildRightButtons(), 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(toolRow);

    auto* background = new Background(central);
    background->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(background, 1);
    setCentralWidget(central);

    // The first three panels get fixed widths. The fourth gets only a minimum, and with stretch 1
    // it takes the rest of the bar.
    const int widths[] = {90, 250, 400, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("StatusBar1.Panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panel, i == 3 ? 1 : 0);
        m_panels << panel;
    }

    // Creation steps of the program's start.
    m_tabs->setCurrentIndex(1);
    m_panels[0]->setAlignment(Qt::AlignCenter);
    // The time is written once here and nothing in this window updates it.
    m_panels[0]->setText(db::clock().workstationNow().time().toString(QStringLiteral("hh:mm:ss")));
    setWindowTitle(QStringLiteral("Retifix - Versão: ") + GetBuildInfo());
    if (const QScreen* screen = QApplication::primaryScreen())
        resize(screen->availableGeometry().size());

    StartupLogic startup(programFolder, settings);
    // A failed start is only recorded for started(); the rest of the window is still built.
    m_started = startup.run();

    // The label shows the executable's modification time, e.g. "Atualizado em 05/03/2024 -
    // 14:20:07".
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const QDateTime modified = executable.lastModified();
    m_label1 = new QLabel(background);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setText(QStringLiteral("Atualizado em ") +
                      modified.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                      modified.time().toString(QStringLiteral("hh:mm:ss")));
    QFont labelFont = m_label1->font();
    labelFont.setPointSize(10);
    labelFont.setBold(true);
    m_label1->setFont(labelFont);
    m_label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    m_label1->adjustSize();
    // As an unmanaged child of the background, the label stays at (0,10) at its own size whatever
    // the window does.
    m_label1->move(0, 10);

    // Installed on the application, so keys from any focused child pass through eventFilter; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

TfrmPincipal::~TfrmPincipal() {
    qApp->removeEventFilter(this);
}

void TfrmPincipal::buildTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // Holds one button row per tab title, so that the buttons of one tab share a row.
    QHash<QString, QHBoxLayout*> rows;
    for (const MainButton& entry : kButtons) {
        const QString tab = QString::fromUtf8(entry.tab);
        if (!rows.contains(tab)) {
            auto* page = new QWidget(m_tabs);
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(4, 4, 4, 4);
            // The stretch is added first, and each button is inserted just before it (at
            // count()-1), so buttons line up on the left in kButtons order. After two buttons the
            // count is 3, so the third goes in at index 2.
            row->addStretch();
            m_tabs->addTab(page, tab);
            rows.insert(tab, row);
        }
        auto* button = new QToolButton(m_tabs);
        button->setText(QString::fromUtf8(entry.caption));
        // applyGates reads this property after each login; an empty string means no gate.
        button->setProperty("gate", QString::fromUtf8(entry.gate));
        button->setIcon(style()->standardIcon(entry.icon));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(120, 72);
        button->setAutoRaise(true);
        QHBoxLayout* row = rows.value(tab);
        row->insertWidget(row->count() - 1, button);
        m_buttons << button;
        // The cash desk is another program of the workshop; other buttons wait for their windows.
        const Opener opener = windows().value(button->text());
        button->setEnabled(bool(opener));
        // The opener is captured by value, so a later setWindows does not change what this button
        // opens.
        if (opener)
            connect(button, &QToolButton::clicked, this, [this, opener] { opener(this); });
    }
}

QWidget* TfrmPincipal::buildRightButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_agendamentos = new QPushButton(QStringLiteral("Agendamentos"), box);
    m_agendamentos->setObjectName(QStringLiteral("AdvGlowButton1"));
    m_agendamentos->setFixedSize(125, 40);
    m_logoff = new QPushButton(box);
    m_logoff->setObjectName(QStringLiteral("btnLogoff"));
    m_logoff->setFixedSize(112, 40);
    m_sair = new QPushButton(QStringLiteral("Sair [ESC]"), box);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    m_sair->setFixedSize(100, 40);
    for (QPushButton* b : {m_agendamentos, m_logoff, m_sair})
        row->addWidget(b);
    const Opener agendamentos = windows().value(m_agendamentos->text());
    m_agendamentos->setEnabled(bool(agendamentos));
    if (agendamentos)
        connect(m_agendamentos, &QPushButton::clicked, this, [this, agendamentos] { agendamentos(this); });
    connect(m_sair, &QPushButton::clicked, this, &TfrmPincipal::btnSairClick);
    connect(m_logoff, &QPushButton::clicked, this, &TfrmPincipal::btnLogoffClick);
    return box;
}

// This is a linear search over the tab buttons, returning the first whose caption matches exactly,
// or nullptr.
QToolButton* TfrmPincipal::button(const QString& caption) const {
    for (QToolButton* b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// A cancelled or blocked login closes the home window and returns false, which ends main.
bool TfrmPincipal::login() {
    TLogin dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        close();
        return false;
    }
    applyLogin(dialog.loginResult());
    return true;
}

void TfrmPincipal::applyLogin(const LoginResult& result) {
    m_panels[2]->setText(result.userPanel);
    // Without a cash panel, the fourth panel keeps whatever text it already had.
    if (result.cashPanel)
        m_panels[3]->setText(*result.cashPanel);
    m_logoff->setText(result.logoffCaption);
    m_logoff->setToolTip(result.logoffCaption);
    applyGates();
}

// Ungated buttons are skipped. A gated one is enabled only when the profile allows it and an
// opener exists, so a profile can never enable a button without a window. A missing column
// (nullopt) leaves the button unchanged.
void TfrmPincipal::applyGates() {
    for (QToolButton* b : m_buttons) {
        const QString column = b->property("gate").toString();
        if (column.isEmpty())
            continue;
        const std::optional<bool> allowed = core::gate(column);
        if (allowed) {
            b->setEnabled(*allowed && windows().contains(b->text()));
        } else if (column != QLatin1String("CadClient")) {
            // A missing flag column keeps the button as it was; only the customer gate stays quiet.
            ui::showError(QStringLiteral("Campo '%1' não encontrado").arg(column));
        }
    }
}

void TfrmPincipal::btnSairClick() {
    if (MainWindowLogic::confirmExit())
        Q_EMIT exitConfirmed();
}

// The log-off runs first; if the following login is cancelled or blocked, login() closes the
// window.
void TfrmPincipal::btnLogoffClick() {
    LoginLogic::logoff();
    login();
}

bool TfrmPincipal::eventFilter(QObject* watched, QEvent* event) {
    // Keys are taken only when ui::isFirstKeyReceiver accepts the watched object. Returning true
    // consumes the key, so the focused widget never sees Escape or F7.
    if (event->type() == QEvent::KeyPress && ui::isFirstKeyReceiver(watched, this)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            btnSairClick();
            return true;
        }
        if (key == Qt::Key_F7) {
            ui::TfrmModelo::openProductLookup(this);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace app
