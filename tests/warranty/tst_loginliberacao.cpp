/*
 * Checks the login window that grants a warranty release, and the check logic behind it. init
 * gives each test a fresh TestDatabase and ScriptedInteraction and seeds two profiles and six
 * users covering every case the rows need. check calls LoginLiberacaoLogic::check directly and
 * compares the Liberacao fields and the message shown. keys and aLaterShowingStartsRefused drive
 * the real window with key clicks from a single-shot timer, because exec blocks until the window
 * closes.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/PasswordHash.h"
#include "db/Database.h"
#include "warranty/TfrmLoginLiberacao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using warranty::Liberacao;

namespace {

// Focus changes reach an active window only: leaving the password is what checks.
void activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    // On failure, QVERIFY returns from activate only, so the caller goes on and fails later at its
    // own comparisons.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// These are the expected describe() texts, in caption|icon|text form, for a refused login and for
// a user without the release right.
const QString kInvalido = QStringLiteral("Atenção|information|Login ou senha inválido");
const QString kSemPermissao =
    QStringLiteral("Atenção|information|Usuário sem permissão para liberar Garantia");

} // namespace

class LoginLiberacaoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

    // Shows the window, types as the user does, and returns what the caller reads once it closed.
    Liberacao typed(const std::function<void(warranty::TfrmLoginLiberacao&)>& keys) {
        // The single-shot timer fires once exec's event loop is running, so the keys reach the
        // open modal window. liberacao() is read only after exec has returned.
        warranty::TfrmLoginLiberacao window;
        // Using the window as context means the timer call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, &window, [&] {
            activate(window);
            keys(window);
            // A window still open after the keys is left with Esc, as the user would.
            if (window.isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        window.exec();
        return window.liberacao();
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Only profiles 2 and 3 exist. User 35 points at profile 9, which the "no profile" row
        // expects to be refused as an invalid login.
        db::exec(
            QStringLiteral("insert into cadperfil (codperfil, perfil) values (2, 'GERENTE'), (3, 'BALCAO')"));
        // 30 may release; 31 may not; 32's right was never set; 33 keeps a plain password in capitals,
        // 34 a password with quotes; 35 has no profile.
        db::exec(
            QStringLiteral("insert into cadusuario (codusur, login, senha, perfil, LiberacaoGarantia) values "
                           "(30, 'CARLOS', ?, 2, 'S'), (31, 'BIA', ?, 3, 'N'), (32, 'DUDA', ?, 3, null), "
                           "(33, 'EDU', 'ABC123', 2, 'S'), (34, 'FABIO', ?, 2, 'S'), (35, 'GIL', ?, 9, 'S')"),
            {app::password::hash(QStringLiteral("chefe")), app::password::hash(QStringLiteral("bia")),
             app::password::hash(QStringLiteral("duda")), app::password::hash(QStringLiteral("'or''=")),
             app::password::hash(QStringLiteral("gil"))});
    }
    void cleanup() {
        // The answerer and database are destroyed in reverse order of their creation in init.
        m_ui.reset();
        m_db.reset();
    }

    // "S" rows release the user and fill in the user code and profile. "N" rows refuse and show a
    // message. The rows expect a login to match either by name or by numeric code, and password
    // case not to matter. A quoted password is only text: it fails for user 30 and passes for user
    // 34, whose password it is.
    void check_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("liberacao");
        QTest::addColumn<QString>("codusur");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("shown");
        QTest::newRow("by login") << "CARLOS"
                                  << "chefe"
                                  << "S"
                                  << "30"
                                  << "2"
                                  << "";
        QTest::newRow("by code") << "30"
                                 << "chefe"
                                 << "S"
                                 << "30"
                                 << "2"
                                 << "";
        QTest::newRow("password in the other case") << "CARLOS"
                                                    << "CHEFE"
                                                    << "S"
                                                    << "30"
                                                    << "2"
                                                    << "";
        QTest::newRow("plain password kept in capitals") << "EDU"
                                                         << "abc123"
                                                         << "S"
                                                         << "33"
                                                         << "2"
                                                         << "";
        QTest::newRow("wrong password") << "CARLOS"
                                        << "chefa"
                                        << "N"
                                        << ""
                                        << "" << kInvalido;
        QTest::newRow("quotes are just a password") << "CARLOS"
                                                    << "'or''="
                                                    << "N"
                                                    << ""
                                                    << "" << kInvalido;
        QTest::newRow("quoted password of its own") << "FABIO"
                                                    << "'or''="
                                                    << "S"
                                                    << "34"
                                                    << "2"
                                                    << "";
        QTest::newRow("without the right") << "BIA"
                                           << "bia"
                                           << "N"
                                           << ""
                                           << "" << kSemPermissao;
        // A null right yields an empty release value while the code and profile are still filled
        // in and no message is shown.
        QTest::newRow("right never set") << "DUDA"
                                         << "duda"
                                         << ""
                                         << "32"
                                         << "3"
                                         << "";
        QTest::newRow("no profile") << "GIL"
                                    << "gil"
                                    << "N"
                                    << ""
                                    << "" << kInvalido;
        QTest::newRow("letters never match a code") << "ABC"
                                                    << "chefe"
                                                    << "N"
                                                    << ""
                                                    << "" << kInvalido;
    }
    void check() {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, liberacao);
        QFETCH(QString, codusur);
        QFETCH(QString, perfil);
        QFETCH(QString, shown);
        const Liberacao result = warranty::LoginLiberacaoLogic::check(nome, senha);
        QCOMPARE(result.LiberacaoGarantia, liberacao);
        // The code is compared as text, so refused rows expect it empty.
        QCOMPARE(result.CODUSUARIOLIBERACAO.toString(), codusur);
        QCOMPARE(result.USUARIOLIBERACAO, perfil);
        QCOMPARE(m_ui->describe(), shown);
    }

    // path picks the branch taken in keys: 0 is Enter in the name, 1 is Tab then Enter, 2 is Tab
    // then Tab, and 3 is Escape.
    void keys_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("liberacao");
        QTest::addColumn<QString>("shown");
        // Enter in the name jumps over the password and checks with it empty.
        QTest::newRow("enter in the name") << 0 << "N" << kInvalido;
        // Tab moves one step; Enter in the password checks what was typed.
        QTest::newRow("tab then enter") << 1 << "S"
                                        << "";
        QTest::newRow("tab then tab") << 2 << "S"
                                      << "";
        QTest::newRow("escape") << 3 << "N"
                                << "";
    }
    void keys() {
        QFETCH(int, path);
        QFETCH(QString, liberacao);
        QFETCH(QString, shown);
        const Liberacao result = typed([path](warranty::TfrmLoginLiberacao& w) {
            QTest::keyClicks(w.ValorNome(), QStringLiteral("carlos"));
            // The name field upper-cases what is typed, while the password field below turns
            // "CHEFE" into "chefe".
            QCOMPARE(w.ValorNome()->text(), QStringLiteral("CARLOS"));
            if (path == 0) {
                QTest::keyClick(w.ValorNome(), Qt::Key_Return);
                return;
            }
            if (path == 3) {
                QTest::keyClick(w.ValorNome(), Qt::Key_Escape);
                return;
            }
            QTest::keyClick(w.ValorNome(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.ValorSenha());
            QTest::keyClicks(w.ValorSenha(), QStringLiteral("CHEFE"));
            QCOMPARE(w.ValorSenha()->text(), QStringLiteral("chefe"));
            // On path 2, Tab out of the password leaves the field, and the "tab then tab" row
            // expects that to release just as Enter does.
            QTest::keyClick(w.ValorSenha(), path == 1 ? Qt::Key_Return : Qt::Key_Tab);
        });
        QCOMPARE(result.LiberacaoGarantia, liberacao);
        QCOMPARE(m_ui->describe(), shown);
    }

    // A release passed once is not carried into the next showing.
    void aLaterShowingStartsRefused() {
        // The same window object is shown twice. The second showing only presses Esc and must give
        // "N", so a release granted earlier cannot leak into a later exec.
        warranty::TfrmLoginLiberacao window;
        QTimer::singleShot(0, &window, [&] {
            activate(window);
            QTest::keyClicks(window.ValorNome(), QStringLiteral("CARLOS"));
            QTest::keyClick(window.ValorNome(), Qt::Key_Tab);
            QTest::keyClicks(window.ValorSenha(), QStringLiteral("chefe"));
            QTest::keyClick(window.ValorSenha(), Qt::Key_Return);
        });
        window.exec();
        QCOMPARE(window.liberacao().LiberacaoGarantia, QStringLiteral("S"));
        QTimer::singleShot(0, &window, [&] {
            activate(window);
            QTest::keyClick(window.ValorNome(), Qt::Key_Escape);
        });
        window.exec();
        QCOMPARE(window.liberacao().LiberacaoGarantia, QStringLiteral("N"));
    }
};

QTEST_MAIN(LoginLiberacaoTest)
#include "tst_loginliberacao.moc"
