/*
 * Tests the main window TfrmPincipal, built from a temporary folder whose sys.txt and banco.txt
 * point at the test database. Before each test, init replaces the openers of the four
 * profile-gated windows and two others with lambdas that only append their caption to m_opened, so
 * clicks and enabled states can be checked without the real windows. cleanup restores builtWindows
 * first. loginAs runs LoginLogic and hands its LoginResult to applyLogin. The tests cover the tab
 * layout, profile gates, buttons without a window, status texts, Escape and F7 handling, and
 * logging off back to the login dialog.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/BuildInfo.h"
#include "app/LoginLogic.h"
#include "app/PasswordHash.h"
#include "app/TLogin.h"
#include "app/TfrmPincipal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "ui/TfrmModelo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace testing;

namespace {
// Captions of the buttons whose enabled state follows a profile flag. gatedStates reads them in
// this order, one S or N letter each.
const QStringList kGated = {QStringLiteral("Cadastro de Clientes"), QStringLiteral("Cadastro de Produtos"),
                            QStringLiteral("Abertura de \"OS\""), QStringLiteral("Edição de \"OS\"")};
}

class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<app::TfrmPincipal> m_window;
    // Captions recorded by the replacement openers, in click order.
    QStringList m_opened; // the stand-in windows opened, in order

    void openWindow() {
        m_window = std::make_unique<app::TfrmPincipal>(m_folder->path(), settings());
        // Each call builds a new window, so a test that changes the opener table calls this again
        // to pick up the change.
        QVERIFY(m_window->started());
    }
    app::Settings settings() const {
        app::Settings s;
        s.databasePassword = m_db->params().password;
        s.databaseUser = m_db->params().user;
        // bkpFolder gets a trailing slash.
        s.bkpFolder = m_folder->path() + u'/';
        return s;
    }
    void loginAs(const QString& name, const QString& password) {
        const app::LoginResult result = app::LoginLogic().attempt(name, password);
        // Fails the test unless the login succeeds, then hands the result to the window.
        QCOMPARE(result.outcome, app::LoginResult::Outcome::LoggedIn);
        m_window->applyLogin(result);
    }
    QString gatedStates() const {
        QString states;
        for (const QString& caption : kGated)
            states += m_window->button(caption)->isEnabled() ? u'S' : u'N';
        return states;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Demo);
        m_ui = std::make_unique<ScriptedInteraction>();
        m_folder = std::make_unique<QTemporaryDir>();
        core::session() = core::Session{};
        QFile sys(m_folder->filePath(QStringLiteral("sys.txt")));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        // sys.txt holds host:port and banco.txt the database name, written into the folder that is
        // passed to the window.
        sys.write(QStringLiteral("%1:%2").arg(m_db->params().host).arg(m_db->params().port).toUtf8());
        sys.close();
        QFile banco(m_folder->filePath(QStringLiteral("banco.txt")));
        QVERIFY(banco.open(QIODevice::WriteOnly));
        banco.write(m_db->name().toUtf8());
        banco.close();
        // User 30 has profile 3, whose flags the data table describes as null, empty and N, so
        // every gated button must end up disabled.
        db::exec(
            QStringLiteral("insert into cadusuario (codusur, login, senha, perfil, status, depto) values "
                           "(30, 'CONSULTOR', ?, '3', 'S', 'VENDAS')"),
            {app::password::hash(QStringLiteral("olhar"))});
        // Stand-ins for the gated windows, so the gates can be seen whichever windows are built.
        QHash<QString, app::TfrmPincipal::Opener> windows = app::TfrmPincipal::builtWindows();
        // Funcionários and Agendamentos are replaced as well, so aButtonOpensItsWindow can see
        // them open.
        for (const QString& caption :
             kGated + QStringList{QStringLiteral("Cadastro de Funcionários"), QStringLiteral("Agendamentos")})
            windows.insert(caption, [this, caption](QWidget*) { m_opened << caption; });
        app::TfrmPincipal::setWindows(windows);
        openWindow();
    }
    void cleanup() {
        // setWindows is static, so without this the lambdas, with their captured this, would carry
        // into the next test's window.
        app::TfrmPincipal::setWindows(app::TfrmPincipal::builtWindows());
        m_opened.clear();
        m_window.reset();
        m_ui.reset();
        m_db.reset();
    }

    void layoutAtStart() {
        QTabWidget* tabs = m_window->PageControl1();
        // Three tabs, with Operações current at start.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Cadastros"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Operações"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Relatórios"));
        QCOMPARE(tabs->currentIndex(), 1);
        const QList<QStringList> expected = {
            {"Cadastro de Funcionários", "Cadastro de Clientes", "Cadastro de Produtos",
             "Cadastro de Usuários", "Cadastro de Box", "Cadastro de Especialidade", "Cadastro de Garantias"},
            {"Abertura de \"OS\"", "Caixa", "Edição de \"OS\"", "Statisticas", "Consulta Observações",
             "Check List", "Check List OS Fechada"},
            {"Serviços Executados em Grarantiia"}};
        for (int tab = 0; tab < 3; ++tab) {
            QList<QToolButton*> buttons = tabs->widget(tab)->findChildren<QToolButton*>();
            // Sorting by x reads each tab's buttons from left to right.
            std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            QStringList captions;
            m_window->show();
            for (QToolButton* b : buttons)
                captions << b->text();
            QCOMPARE(captions, expected[tab]);
        }
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Retifix - Versão: ") + app::GetBuildInfo());
        QVERIFY(m_window->Label1()->text().startsWith(QStringLiteral("Atualizado em ")));
        // The first three status panels have fixed widths, and Sair sits to the right of Logoff.
        QCOMPARE(m_window->statusPanel(0)->width(), 90);
        QCOMPARE(m_window->statusPanel(1)->width(), 250);
        QCOMPARE(m_window->statusPanel(2)->width(), 400);
        QVERIFY(m_window->btnSair()->x() > m_window->btnLogoff()->x());
        QCOMPARE(m_ui->describe(), QString());
    }

    void gatesFollowTheProfile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // The letters follow kGated order.
        QTest::addColumn<QString>("states"); // clients, products, new order, order search
        QTest::newRow("administrator") << "ADMIN"
                                       << "admin"
                                       << "SSSS";
        QTest::newRow("counter without products and search") << "BALCAO"
                                                             << "balcao"
                                                             << "SNSN";
        QTest::newRow("null, empty and N flags") << "CONSULTOR"
                                                 << "olhar"
                                                 << "NNNN";
    }
    void gatesFollowTheProfile() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, states);
        loginAs(name, password);
        QCOMPARE(gatedStates(), states);
        // Caixa stays disabled for every profile because its opener was not replaced. Cadastro de
        // Funcionários has an opener but no gate, so it is enabled.
        QVERIFY(!m_window->button(QStringLiteral("Caixa"))->isEnabled());
        QVERIFY(m_window->button(QStringLiteral("Cadastro de Funcionários"))->isEnabled());
        QCOMPARE(m_ui->describe(), QString());
    }

    // A button whose window is not built yet is disabled, whatever the profile allows.
    void buttonsWithoutAWindowStayDisabled() {
        // Restores the real openers and rebuilds the window, so only buttons whose window exists
        // can be enabled, even for ADMIN.
        app::TfrmPincipal::setWindows(app::TfrmPincipal::builtWindows());
        openWindow();
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QStringList enabled;
        for (QToolButton* b : m_window->PageControl1()->findChildren<QToolButton*>()) {
            // findChildren also returns the tab bar's scroll arrows. Only buttons that
            // button(text) maps back to themselves are counted.
            if (b->isEnabled() && m_window->button(b->text()) == b) // not the tab bar's arrows
                enabled << b->text();
        }
        enabled.sort();
        QCOMPARE(enabled,
                 (QStringList{"Abertura de \"OS\"", "Cadastro de Box", "Cadastro de Clientes",
                              "Cadastro de Especialidade", "Cadastro de Funcionários",
                              "Cadastro de Garantias", "Cadastro de Produtos", "Cadastro de Usuários",
                              "Check List", "Check List OS Fechada", "Consulta Observações",
                              "Edição de \"OS\"", "Serviços Executados em Grarantiia", "Statisticas"}));
        // Agendamentos and the vehicle history action sit outside the tabs and are enabled too.
        QVERIFY(m_window->btnAgendamentos()->isEnabled());
        QVERIFY(m_window->actHistoricoVeiculos()->isEnabled());
    }

    // Clicks Funcionários, Caixa and Agendamentos. Only the two with openers are recorded, in
    // click order.
    void aButtonOpensItsWindow() {
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QTest::mouseClick(m_window->button(QStringLiteral("Cadastro de Funcionários")), Qt::LeftButton);
        // A button whose window is not built yet does nothing.
        QTest::mouseClick(m_window->button(QStringLiteral("Caixa")), Qt::LeftButton);
        QTest::mouseClick(m_window->btnAgendamentos(), Qt::LeftButton);
        QCOMPARE(m_opened,
                 (QStringList{QStringLiteral("Cadastro de Funcionários"), QStringLiteral("Agendamentos")}));
    }

    void missingFlagColumnKeepsTheButton() {
        // With both flag columns gone, the clients button keeps the state set just before,
        // disabled, while the other gates come out enabled. The one stop message recorded names
        // OpProcOS.
        db::exec(QStringLiteral("alter table cadperfil drop column CadClient, drop column OpProcOS"));
        m_window->button(kGated[0])->setEnabled(false);
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QCOMPARE(gatedStates(), QStringLiteral("NSSS"));
        QCOMPARE(m_ui->describe(), QStringLiteral("Retifix|stop|Campo 'OpProcOS' não encontrado"));
    }

    void statusBarAndLogoffButtonShowTheUser() {
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        // Panel 2 shows the user with the department, and panel 3 shows the cash register.
        QCOMPARE(m_window->statusPanel(2)->text(), QStringLiteral(" Usuário:ADMIN - ADMINISTRAÇÃO"));
        QCOMPARE(m_window->statusPanel(3)->text(), QStringLiteral("Caixa de Movimentação: 1 - CAIXA BALCÃO"));
        // The Logoff button's text and tooltip both carry the login.
        QCOMPARE(m_window->btnLogoff()->text(), QStringLiteral("Logoff de: ADMIN"));
        QCOMPARE(m_window->btnLogoff()->toolTip(), QStringLiteral("Logoff de: ADMIN"));
    }

    void escapeAsksBeforeClosing_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no leaves everything") << false;
        QTest::newRow("yes ends the program") << true;
    }
    // Escape from a focused button asks before closing. exitConfirmed is emitted only on yes, and
    // the window stays visible either way, leaving the exit to whoever is connected to that
    // signal.
    void escapeAsksBeforeClosing() {
        QFETCH(bool, yes);
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->button(QStringLiteral("Check List"))->setFocus();
        QSignalSpy exits(m_window.get(), &app::TfrmPincipal::exitConfirmed);
        // The answer must be queued before the key press that asks the question.
        m_ui->answer(yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(m_ui->describe(), QStringLiteral("Pergunta|question|Deseja fechar o sistema?"));
        QCOMPARE(exits.count(), yes ? 1 : 0);
        QVERIFY(m_window->isVisible());
    }

    // F7 from any focused widget calls TfrmModelo's product lookup with the main window as owner.
    void f7OpensTheProductLookup() {
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->btnSair()->setFocus();
        QWidget* owner = nullptr;
        ui::TfrmModelo::setProductLookup([&owner](QWidget* w) { owner = w; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        // Cleared right away so the lambda holding a reference to the local owner does not outlive
        // this test.
        ui::TfrmModelo::setProductLookup({});
        QCOMPARE(owner, m_window.get());
        QCOMPARE(m_ui->describe(), QString());
    }

    void logoffShowsTheLoginAgain() {
        loginAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_window->show();
        // The login dialog is modal: type into it once it is up.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<app::TLogin*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->ValorNome()->setText(QStringLiteral("BALCAO"));
            dialog->ValorSenha()->setText(QStringLiteral("balcao"));
            dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        });
        m_window->btnLogoff()->click();
        // After the new login, the status panel, the gates and the session all reflect BALCAO,
        // user 2.
        QCOMPARE(m_window->statusPanel(2)->text(), QStringLiteral(" Usuário:BALCAO - ATENDIMENTO"));
        QCOMPARE(gatedStates(), QStringLiteral("SNSN"));
        QCOMPARE(core::session().CODUSUARIO, QStringLiteral("2"));
    }
};

// QTEST_MAIN creates the QApplication that the window's widgets need.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
