/*
 * Builds the frameless, modal login dialog and decides when a login is tried. Both the OK button
 * and the password field's focus loss (seen through eventFilter) lead to BitBtn1Click, which hands
 * name and password to LoginLogic::attempt and then accepts, rejects or clears the password
 * depending on the outcome. Two flags keep this to one attempt at a time: m_checking blocks
 * re-entry while an attempt runs, and m_closing (set in done, cleared in showEvent) stops the
 * focus loss of a closing dialog from starting another. Enter moves the focus as Tab does, so
 * pressing it in the password field logs in through the focus-loss path.
 */
#include "app/TLogin.h"

#include "db/Database.h"
#include "ui/Interaction.h"
#include "ui/LoginFields.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

TLogin::TLogin(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login do Sistema"));
    setModal(true);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* title = new QLabel(QStringLiteral("Login do Sistema"), frame);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    const ui::LoginFields fields = ui::makeLoginFields(frame);
    m_nome = fields.ValorNome;
    m_senha = fields.ValorSenha;
    // The filter watches only the password field, because its focus loss is what starts a login
    // without the OK button.
    m_senha->installEventFilter(this);

    auto* nomeLabel = new QLabel(QStringLiteral("&Usuário:"), frame);
    nomeLabel->setBuddy(m_nome);
    auto* senhaLabel = new QLabel(QStringLiteral("&Senha:"), frame);
    senhaLabel->setBuddy(m_senha);

    // The buttons take no focus from a click: leaving the password field logs in,
    // and a click on "Cancelar" must not try a login first.
    m_ok = new QPushButton(QStringLiteral("OK"), frame);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setFocusPolicy(Qt::TabFocus);
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), frame);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(nomeLabel, m_nome);
    form->addRow(senhaLabel, m_senha);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(360, 200);

    connect(m_ok, &QPushButton::clicked, this, &TLogin::BitBtn1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TLogin::showEvent(QShowEvent* event) {
    // This is reset on every show: done() sets it, so a dialog shown again must let the password
    // field's focus loss log in once more.
    m_closing = false;
    QDialog::showEvent(event);
    // Moving by the difference of the two centres centres the dialog on the usable area: a
    // 1920x1040 area has its centre at (960,520), and the 360x200 rect has its centre at (179,99),
    // so the dialog lands at (781,421).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_nome->setFocus();
}

void TLogin::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab and goes no further.
        focusNextChild();
        return;
    // Escape is swallowed so that QDialog's default handling cannot reject the dialog; only
    // "Cancelar" or a blocked user ends it.
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace {
// Leaving the password field by Tab, Enter (which moves on as Tab does) or a click in the dialog
// logs in; another window taking the focus, or a context menu opening, does not.
bool leftByTheUser(const QEvent* event) {
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
        return true;
    default:
        return false;
    }
}
} // namespace

bool TLogin::eventFilter(QObject* watched, QEvent* event) {
    // m_checking stops a focus change during a running attempt from starting a second one, and
    // m_closing ignores the focus loss caused by accept() or reject().
    if (watched == m_senha && event->type() == QEvent::FocusOut && leftByTheUser(event) && !m_checking &&
        !m_closing) {
        BitBtn1Click();
        // After a refused or failed attempt, the focus returns to the name field, so the next Tab
        // starts from the top.
        if (QDialog::result() != QDialog::Accepted)
            m_nome->setFocus();
    }
    // The event still goes on, so the field loses the focus normally.
    return QDialog::eventFilter(watched, event);
}

void TLogin::done(int result) {
    // This is set before the base hides the dialog, because hiding moves the focus out of the
    // password field and the filter must not try again.
    m_closing = true;
    QDialog::done(result);
}

void TLogin::BitBtn1Click() {
    if (m_checking)
        return;
    m_checking = true;
    try {
        m_result = m_logic.attempt(m_nome->text(), m_senha->text());
    } catch (const db::Error& error) {
        // A database error leaves an empty result rather than a partial one, and the dialog stays
        // open for another try.
        m_result = LoginResult{};
        ui::showError(error.message());
        m_checking = false;
        return;
    }
    m_checking = false;
    switch (m_result.outcome) {
    case LoginResult::Outcome::LoggedIn:
        accept();
        break;
    case LoginResult::Outcome::Blocked:
        // A blocked user gets the same rejected result as "Cancelar".
        reject();
        break;
    case LoginResult::Outcome::Refused:
        m_senha->clear();
        m_nome->setFocus();
        break;
    }
}

} // namespace app
