/*
 * Drives the TLogin dialog through real key events and focus changes. It checks field formatting,
 * accessible names, what each way of leaving the password field does, and how the dialog ends.
 * Each test starts from a fresh demo database, a ScriptedInteraction that records messages, an
 * empty session, and a dialog that is shown and active with focus in the name field. cleanup
 * destroys the dialog before the UI and the database it depends on.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/TLogin.h"
#include "core/Session.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace testing;

class LoginWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<app::TLogin> m_dialog;

    // Waits until the window is active and focus has reached ValorNome, because key clicks go to
    // the focused widget and would otherwise be lost.
    void showDialog() {
        m_dialog = std::make_unique<app::TLogin>();
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        QTRY_COMPARE(QApplication::focusWidget(), m_dialog->ValorNome());
    }
    // Types into whichever widget has focus and presses Return, so a test follows the dialog's own
    // focus moves from the name field to the password field.
    void type(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Demo);
        m_ui = std::make_unique<ScriptedInteraction>();
        core::session() = core::Session{};
        showDialog();
    }
    void cleanup() {
        m_dialog.reset();
        m_ui.reset();
        m_db.reset();
    }

    // The name is upper-cased and cut at 15 characters, so "joao da silva souza" becomes JOAO DA
    // SILVA S. The password is lower-cased, cut at 7 characters and masked.
    void fieldsConvertCaseAndLimitLength() {
        QTest::keyClicks(m_dialog->ValorNome(), QStringLiteral("joao da silva souza"));
        QCOMPARE(m_dialog->ValorNome()->text(), QStringLiteral("JOAO DA SILVA S"));
        QTest::keyClicks(m_dialog->ValorSenha(), QStringLiteral("AbCdEfGhI"));
        QCOMPARE(m_dialog->ValorSenha()->text(), QStringLiteral("abcdefg"));
        QCOMPARE(m_dialog->ValorSenha()->echoMode(), QLineEdit::Password);
    }

    // Screen readers must get the labels' captions as the inputs' accessible names.
    void inputsAreNamedAsTheUserReadsThem() {
        for (auto [widget, name] :
             {std::pair<QWidget*, QString>{m_dialog->ValorNome(), QStringLiteral("Usuário:")},
              {m_dialog->ValorSenha(), QStringLiteral("Senha:")}}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
    }

    // Return in the name field moves focus to the password field, and Return there accepts the
    // dialog with no message. The lower-case admin typed as the name ends up as ADMIN in the
    // session.
    void nameEnterPasswordEnterLogsIn() {
        type(QStringLiteral("admin"));
        QCOMPARE(QApplication::focusWidget(), m_dialog->ValorSenha());
        type(QStringLiteral("admin"));
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(core::session().loggedIn);
        QCOMPARE(core::session().USUARIO, QStringLiteral("ADMIN"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // A wrong password shows the warning, clears only the password and puts focus back in the name
    // field, with the dialog still open.
    void wrongPasswordClearsItAndReturnsToTheName() {
        type(QStringLiteral("admin"));
        type(QStringLiteral("errada"));
        QCOMPARE(m_ui->describe(), QStringLiteral("Informação|warning|Senha ou login errado."));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->ValorSenha()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), m_dialog->ValorNome());
        QVERIFY(!core::session().loggedIn);
    }

    // Leaving an empty password field with Tab still tries the login, which is refused.
    void tabbingOutOfAnEmptyPasswordTriesIt() {
        type(QStringLiteral("admin"));
        QTest::keyClick(m_dialog->ValorSenha(), Qt::Key_Tab);
        QCOMPARE(m_ui->describe(), QStringLiteral("Informação|warning|Senha ou login errado."));
    }

    // Only leaving the field within the dialog (Tab, Shift+Tab or a mouse click) tries the login.
    // Losing focus to another window or to a popup must not, and the typed password then stays.
    void leavingThePasswordField_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("tried");
        QTest::newRow("tab") << Qt::TabFocusReason << true;
        QTest::newRow("shift+tab") << Qt::BacktabFocusReason << true;
        QTest::newRow("click in the dialog") << Qt::MouseFocusReason << true;
        QTest::newRow("another window") << Qt::ActiveWindowFocusReason << false;
        QTest::newRow("context menu") << Qt::PopupFocusReason << false;
    }
    void leavingThePasswordField() {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, tried);
        type(QStringLiteral("admin"));
        QTest::keyClicks(m_dialog->ValorSenha(), QStringLiteral("errada"));
        // Sends FocusOut directly so the reason can be chosen without moving real focus.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(m_dialog->ValorSenha(), &out);
        QCOMPARE(m_ui->describe(),
                 tried ? QStringLiteral("Informação|warning|Senha ou login errado.") : QString());
        QCOMPARE(m_dialog->ValorSenha()->text(), tried ? QString() : QStringLiteral("errada"));
    }

    // Activating another window while a correct password is typed must neither log in nor show
    // anything.
    void anotherWindowTakingTheFocusTriesNothing() {
        type(QStringLiteral("admin"));
        QTest::keyClicks(m_dialog->ValorSenha(), QStringLiteral("admin"));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(m_ui->describe(), QString());
        QVERIFY(!core::session().loggedIn);
        QVERIFY(m_dialog->isVisible());
    }

    // A blocked user closes the dialog as Rejected after exactly one message, the one with the
    // block caption.
    void blockedUserEndsTheDialog() {
        type(QStringLiteral("estagio"));
        type(QStringLiteral("estagio"));
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_ui->shown.size(), 1);
        QCOMPARE(m_ui->shown.first().caption, QStringLiteral("Login não autorizado"));
    }

    // Clicking BitBtn2 while the password field has focus rejects with no message, even though a
    // mouse focus change elsewhere tries the login.
    void cancelRejectsWithoutTryingALogin() {
        QTest::keyClicks(m_dialog->ValorNome(), QStringLiteral("ADMIN"));
        m_dialog->ValorSenha()->setFocus();
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_ui->describe(), QString());
    }
};

// QTEST_MAIN creates a QApplication, which the dialog's widgets need.
QTEST_MAIN(LoginWindowTest)
#include "tst_loginwindow.moc"
