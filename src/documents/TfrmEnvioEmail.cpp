/*
 * Runs the mail window and the sendByMail entry point that opens it. sendByMail gets a fresh
 * export path, lets the caller write the PDF there, and runs the window modally with that file.
 * The window mirrors an EmailLogic: toFields loads every widget from it, fromFields writes them
 * all back before a save, a provider change or a send, and showSettings refreshes just the server
 * tab. A send builds a MailMessage from the logic and sends it either on the interface thread or
 * on a QThread. When the thread finishes, the buttons come back and the outcome is reported. sent
 * shows the error, or on success discards the export and closes.
 */
#include "documents/TfrmEnvioEmail.h"

#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/LetterCase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace documents {

namespace {

// Widgets get object names so they can be looked up by name.
QLineEdit* field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* check(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Turning off auto-default keeps Enter in a text field from pressing whichever button would
// otherwise be the default.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(name);
    push->setAutoDefault(false);
    return push;
}

} // namespace

void sendByMail(const QString& title, const std::function<bool(const QString& pdfPath)>& exportPdf,
                QWidget* parent) {
    QString error;
    // An empty path means no file could be made; the reason comes back in error.
    const QString path = newExportPath(title, &error);
    if (path.isEmpty()) {
        ui::showError(error);
        return;
    }
    if (!exportPdf(path)) {
        // Nothing to send; the exporter has said why.
        QFile::remove(path);
        return;
    }
    // exec blocks until the window closes. The export file is then removed by the window's logic,
    // on "Sair" or after a successful send.
    TfrmEnvioEmail window(path, title, parent);
    window.exec();
}

TfrmEnvioEmail::TfrmEnvioEmail(const QString& exportPath, const QString& title, QWidget* parent)
    : ui::TfrmModelo(parent), m_logic(exportPath, title) {
    setObjectName(QStringLiteral("frmEnvioEmail"));
    setWindowTitle(QStringLiteral("Envio de E-Mail"));

    m_send = button(QStringLiteral("btnEnviar"), QStringLiteral("Enviar"), topPanel());
    m_exit = button(QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"), topPanel());
    auto* buttons = new QHBoxLayout(topPanel());
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(m_send);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    setExitButton(m_exit);

    m_tabs = new QTabWidget(contentPanel());
    auto* layout = new QVBoxLayout(contentPanel());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_tabs);

    auto* mensagem = new QWidget(m_tabs);
    m_para = field(QStringLiteral("edtPara"), mensagem);
    m_cc = field(QStringLiteral("edtCC"), mensagem);
    m_bcc = field(QStringLiteral("edtBCC"), mensagem);
    m_assunto = field(QStringLiteral("edAssunto"), mensagem);
    // The subject is upper-cased as it is typed.
    ui::convertAsTyped(m_assunto, ui::LetterCase::Upper);
    m_texto = new QPlainTextEdit(mensagem);
    m_texto->setObjectName(QStringLiteral("MemoTEXTO"));
    auto* addresses = new QFormLayout;
    addresses->addRow(QStringLiteral("PARA:"), m_para);
    addresses->addRow(QStringLiteral("Cópia para:"), m_cc);
    addresses->addRow(QStringLiteral("BCC:"), m_bcc);
    addresses->addRow(QStringLiteral("Assunto:"), m_assunto);
    auto* mensagemLayout = new QVBoxLayout(mensagem);
    mensagemLayout->addLayout(addresses);
    mensagemLayout->addWidget(m_texto);
    m_tabs->addTab(mensagem, QStringLiteral("MESAGEM"));

    auto* anexos = new QWidget(m_tabs);
    m_anexos = new QListWidget(anexos);
    m_anexos->setObjectName(QStringLiteral("ListBox1"));
    // With this policy, the list's own actions become its right-click menu; that is the only way
    // to reach "Inserir Anexos".
    m_anexos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* inserir = new QAction(QStringLiteral("Inserir Anexos"), m_anexos);
    inserir->setObjectName(QStringLiteral("InserirAnexos"));
    m_anexos->addAction(inserir);
    auto* anexosLayout = new QVBoxLayout(anexos);
    anexosLayout->addWidget(m_anexos);
    m_tabs->addTab(anexos, QStringLiteral("ANEXOS"));

    auto* servidor = new QWidget(m_tabs);
    m_smtp = field(QStringLiteral("edSMTP"), servidor);
    m_pop3 = field(QStringLiteral("edPOP3"), servidor);
    m_porta = field(QStringLiteral("edtPorta"), servidor);
    m_usuario = field(QStringLiteral("edUserName"), servidor);
    m_senha = field(QStringLiteral("edPassword"), servidor);
    m_senha->setEchoMode(QLineEdit::Password);
    m_email = field(QStringLiteral("edEMail"), servidor);
    m_ssl = check(QStringLiteral("chkSSL"), QStringLiteral("SSL"), servidor);
    m_tls = check(QStringLiteral("chkTLS"), QStringLiteral("TLS"), servidor);
    m_provedor = new QComboBox(servidor);
    m_provedor->setObjectName(QStringLiteral("cbProvedor"));
    // The provider names come from EmailLogic.
    m_provedor->addItems(EmailLogic::providers());
    auto* atualizar = button(QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar Configurações"), servidor);
    auto* salvar = button(QStringLiteral("btnSalvarConfig"), QStringLiteral("Salvar Configurações"), servidor);
    auto* restaurar = button(QStringLiteral("btnRestaurar"), QStringLiteral("Restaurar Padrão"), servidor);
    auto* serverFields = new QFormLayout;
    serverFields->addRow(QStringLiteral("Provedor"), m_provedor);
    serverFields->addRow(QStringLiteral("SMTP"), m_smtp);
    serverFields->addRow(QStringLiteral("POP3"), m_pop3);
    serverFields->addRow(QStringLiteral("Porta"), m_porta);
    serverFields->addRow(QStringLiteral("UserName"), m_usuario);
    serverFields->addRow(QStringLiteral("Password"), m_senha);
    serverFields->addRow(QStringLiteral("EMail "), m_email);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_ssl);
    boxes->addWidget(m_tls);
    boxes->addStretch();
    serverFields->addRow(QString(), boxes);
    auto* serverButtons = new QHBoxLayout;
    for (QPushButton* push : {atualizar, salvar, restaurar})
        serverButtons->addWidget(push);
    auto* servidorLayout = new QVBoxLayout(servidor);
    servidorLayout->addLayout(serverFields);
    servidorLayout->addLayout(serverButtons);
    servidorLayout->addStretch();
    m_tabs->addTab(servidor, QStringLiteral("CONFIGURAÇÕES"));

    auto* opcoes = new QWidget(m_tabs);
    m_confirmacao = check(QStringLiteral("chkConfirmacao"), QStringLiteral("Solicitar Confirmação"), opcoes);
    m_txt = check(QStringLiteral("chkTXT"), QStringLiteral("Enviar Mensagem em TXT"), opcoes);
    m_usarThread = check(QStringLiteral("chkThread"), QStringLiteral("Usar thread"), opcoes);
    auto* opcoesLayout = new QVBoxLayout(opcoes);
    for (QCheckBox* box : {m_confirmacao, m_txt, m_usarThread})
        opcoesLayout->addWidget(box);
    opcoesLayout->addStretch();
    m_tabs->addTab(opcoes, QStringLiteral("OPÇÕES"));

    // guarded's result is ignored, so toFields fills the widgets from whatever the logic holds
    // even when open failed.
    ui::guarded([this] { m_logic.open(); });
    toFields();
    // The window opens on "MESAGEM", the recipient to type.
    m_tabs->setCurrentIndex(0);
    m_tabs->setMinimumSize(600, 520);

    connect(m_send, &QPushButton::clicked, this, &TfrmEnvioEmail::send);
    // Leaving discards the export before closing with Rejected.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        m_logic.discardExport();
        closeWindow(QDialog::Rejected);
    });
    connect(inserir, &QAction::triggered, this, &TfrmEnvioEmail::insertAttachment);
    // Only a successful reload refreshes the server fields; "Enviar" is re-enabled either way.
    connect(atualizar, &QPushButton::clicked, this, [this] {
        if (ui::guarded([this] { m_logic.loadSettings(); }))
            showSettings();
        m_send->setEnabled(true);
    });
    // All fields are copied into the logic first, so the settings saved are the ones on screen,
    // not the ones last loaded.
    connect(salvar, &QPushButton::clicked, this, [this] {
        fromFields();
        if (ui::guarded([this] { m_logic.saveSettings(); }))
            showSettings();
    });
    connect(restaurar, &QPushButton::clicked, this, [this] {
        if (ui::guarded([this] { m_logic.restoreDefaults(); }))
            showSettings();
        m_send->setEnabled(true);
    });
    // Typed values are captured first, so showSettings, which rewrites only the server tab, shows
    // the provider's values over the current edits.
    connect(m_provedor, &QComboBox::activated, this, [this] {
        fromFields();
        m_logic.applyProvider(m_provedor->currentText());
        showSettings();
    });
}

TfrmEnvioEmail::~TfrmEnvioEmail() {
    // The window is left only through "Sair", which is disabled while a send runs; a program that
    // ends meanwhile still lets the send finish rather than cut it.
    if (m_worker) {
        // Deleted here because the finished handler, which would otherwise delete it, cannot run
        // once the window is being destroyed.
        m_worker->wait();
        delete m_worker;
    }
}

// The recipient gets the focus each time the window is shown.
void TfrmEnvioEmail::showEvent(QShowEvent* event) {
    ui::TfrmModelo::showEvent(event);
    m_para->setFocus();
}

// The attachment list is rebuilt from the logic rather than appended to.
void TfrmEnvioEmail::toFields() {
    m_para->setText(m_logic.para);
    m_cc->setText(m_logic.copia);
    m_bcc->setText(m_logic.copiaOculta);
    m_assunto->setText(m_logic.assunto);
    m_texto->setPlainText(m_logic.texto);
    m_anexos->clear();
    for (const EmailLogic::Attachment& anexo : m_logic.anexos)
        m_anexos->addItem(anexo.path);
    m_confirmacao->setChecked(m_logic.solicitarConfirmacao);
    m_txt->setChecked(m_logic.enviarTxt);
    m_usarThread->setChecked(m_logic.usarThread);
    showSettings();
}

// The password field gets the stored value, and the placeholder marks a stored password whenever
// the logic reports one.
void TfrmEnvioEmail::showSettings() {
    m_smtp->setText(m_logic.smtp);
    m_pop3->setText(m_logic.pop3);
    m_porta->setText(m_logic.porta);
    m_usuario->setText(m_logic.usuario);
    m_senha->setText(m_logic.senha);
    m_senha->setPlaceholderText(m_logic.hasStoredPassword() ? QStringLiteral("(senha gravada)") : QString());
    m_email->setText(m_logic.email);
    m_ssl->setChecked(m_logic.ssl);
    m_tls->setChecked(m_logic.tls);
}

// Attachments are not copied back; insertAttachment adds each one to the logic and the list at the
// same time.
void TfrmEnvioEmail::fromFields() {
    m_logic.para = m_para->text();
    m_logic.copia = m_cc->text();
    m_logic.copiaOculta = m_bcc->text();
    m_logic.assunto = m_assunto->text();
    m_logic.texto = m_texto->toPlainText();
    m_logic.smtp = m_smtp->text();
    m_logic.pop3 = m_pop3->text();
    m_logic.porta = m_porta->text();
    m_logic.usuario = m_usuario->text();
    m_logic.senha = m_senha->text();
    m_logic.email = m_email->text();
    m_logic.ssl = m_ssl->isChecked();
    m_logic.tls = m_tls->isChecked();
    m_logic.solicitarConfirmacao = m_confirmacao->isChecked();
    m_logic.enviarTxt = m_txt->isChecked();
    m_logic.usarThread = m_usarThread->isChecked();
}

// A cancelled or empty choice changes nothing. Otherwise the path goes into both the logic and the
// list, so they stay alike.
void TfrmEnvioEmail::insertAttachment() {
    const std::optional<QString> path =
        ui::interaction().openFileName(QStringLiteral("Inserir Anexos"), QDir::homePath(), QString());
    if (!path || path->isEmpty())
        return;
    m_logic.addAttachment(*path);
    m_anexos->addItem(*path);
}

// On a message error the window stays open with the typed fields, and nothing is sent.
void TfrmEnvioEmail::send() {
    fromFields();
    QString error;
    const std::optional<MailMessage> message = m_logic.message(&error);
    if (!message) {
        ui::showError(error);
        return;
    }
    const MailRelay relay = mailRelay();
    // Without a thread, the send blocks the interface under a wait cursor until sendMail returns
    // its error text.
    if (!m_logic.usarThread) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString result = sendMail(*message, relay);
        QApplication::restoreOverrideCursor();
        sent(result);
        return;
    }
    // The message is whole in memory before the thread starts: nothing it carries can change meanwhile.
    auto result = std::make_shared<QString>();
    // The lambda holds copies of the message and relay, plus the shared result, so the thread
    // touches nothing of the window. The shared_ptr keeps the result alive until the finished
    // handler reads it.
    m_worker = QThread::create([mail = *message, relay, result] { *result = sendMail(mail, relay); });
    // Both buttons stay disabled while m_worker is set, which is what sending() reports: no second
    // send, and no way to leave mid-send.
    m_send->setEnabled(false);
    m_exit->setEnabled(false);
    // With this as context, the handler runs on the window's thread. The thread object is
    // emitting, so it is freed with deleteLater, and m_worker is cleared before sent can close the
    // window.
    connect(m_worker, &QThread::finished, this, [this, result] {
        m_worker->deleteLater();
        m_worker = nullptr;
        m_send->setEnabled(true);
        m_exit->setEnabled(true);
        sent(*result);
    });
    m_worker->start();
}

// An empty string means success. On an error the window and the export stay, so the user can try
// again.
void TfrmEnvioEmail::sent(const QString& error) {
    if (!error.isEmpty()) {
        ui::showError(error);
        return;
    }
    ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("E-mail enviado com sucesso."),
                              ui::Icon::Information);
    m_logic.discardExport();
    closeWindow();
}

} // namespace documents
