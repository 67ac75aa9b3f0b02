/*
 * A frameless login dialog in which a colleague authorises a warranty release. The password
 * field's focus-out, caught by this dialog's filter, is what runs the check. So does the OK
 * button, which sits below the visible area. Either way, BitBtn1Click stores the result of
 * LoginLiberacaoLogic::check and accepts the dialog. m_closing, set in done() and cleared in
 * showEvent, keeps a focus change during closing from running a second check.
 */
#include "warranty/TfrmLoginLiberacao.h"

#include "ui/Guarded.h"
#include "ui/LoginFields.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace warranty {

TfrmLoginLiberacao::TfrmLoginLiberacao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TfrmLoginLiberacao"));
    setWindowTitle(QStringLiteral("Liberação de Garantia"));
    setModal(true);
    setFixedSize(395, 175);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fundo"));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#fundo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #1f3b5c, stop:1 #4a76a8); }"
                                        "QLabel { color: white; }"));
    // The buttons lie below what the window shows: it is worked by keys alone.
    frame->setGeometry(0, 0, 395, 260);

    auto* banner = new QLabel(QStringLiteral("Retifix"), frame);
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(bannerFont.pointSize() + 8);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    banner->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("Liberação de Garantia"), frame);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    const ui::LoginFields fields = ui::makeLoginFields(frame);
    m_nome = fields.ValorNome;
    m_senha = fields.ValorSenha;
    // The dialog watches the password's focus-out, so leaving the field runs the check.
    m_senha->installEventFilter(this);

    m_ok = new QPushButton(QStringLiteral("OK"), frame);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    // Neither button is autoDefault, so Enter reaches keyPressEvent instead of pressing a button.
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), frame);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    m_cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), m_nome);
    form->addRow(QStringLiteral("Senha:"), m_senha);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(40, 10, 40, 10);
    layout->addWidget(banner);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addSpacing(40);
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &TfrmLoginLiberacao::BitBtn1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLoginLiberacao::showEvent(QShowEvent* event) {
    // m_closing is cleared so the same dialog can be shown and checked again.
    m_closing = false;
    // Only a check passed during this showing leaves the release granted.
    m_liberacao = Liberacao{};
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_nome->setFocus();
}

void TfrmLoginLiberacao::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Two steps forward: from the name past the password, which checks on the way.
        focusNextChild();
        // When the first step already left the password, the check has closed the dialog and the
        // second step is skipped.
        if (!m_closing)
            focusNextChild();
        return;
    case Qt::Key_Escape:
        // Esc goes through the Cancel button, which rejects and so reaches done().
        m_cancel->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmLoginLiberacao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_senha && event->type() == QEvent::FocusOut && !m_closing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only keyboard moves count, and leaving backwards to the name checks as well. Mouse
        // clicks and window switches leave without checking.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            BitBtn1Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLoginLiberacao::done(int result) {
    // Set before QDialog::done, so focus changes while the dialog hides cannot run the check
    // again.
    m_closing = true;
    QDialog::done(result);
}

void TfrmLoginLiberacao::BitBtn1Click() {
    // The dialog may already be closing, from Cancel or an earlier check; then nothing is checked.
    if (m_closing)
        return;
    // The result is reset first, so a check that doesn't complete leaves the refused default "N".
    m_liberacao = Liberacao{};
    // A database error is shown by the guard; the window closes as after any check.
    ui::guarded([this] { m_liberacao = LoginLiberacaoLogic::check(m_nome->text(), m_senha->text()); });
    m_nome->setFocus();
    // The dialog is accepted whether or not the check passed.
    accept();
}

} // namespace warranty
