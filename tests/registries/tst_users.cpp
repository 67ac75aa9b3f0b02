/*
 * Checks the user registry window together with the login it depends on. It covers which users are
 * listed, how a new user is stored and then logs in, how passwords, profiles and logins are kept
 * on edit, which fields are required, and who may edit what. Each test logs a seeded user in
 * through LoginLogic, which decides who the window works for, before building the window. It then
 * acts on captioned controls and compares the stored rows, the enabled buttons and the recorded
 * messages. The session is cleared before and after each test so no login carries over.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/LoginLogic.h"
#include "app/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"
#include "registries/TfrmCadastroUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace testing;
using Outcome = app::LoginResult::Outcome;
using registries::TfrmCadastroUsuario;
// Registers the login outcome type for QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Outcome)

namespace {
// Expected recorded messages as title|icon|text; they must match the window's wording exactly,
// character for character.
const QString kMissing =
    QStringLiteral("Atenção|information|Existem campos que faltam ser preenchidos, por favor, verique");
const QString kAdmin = QStringLiteral("Atenção!|information|Não é possível alterar o usuário ADMIN.");
const QString kOwnRights =
    QStringLiteral("Atenção|information|Você não pode alterar o seu próprio perfil nem os seus direitos.");

QString stored(const QString& sql) {
    return db::scalar(sql).toString();
}

// One entry per user, codusur|login|perfil|depto|status|ExcluiItemPedido|LiberacaoGarantia,
// comma-separated in code order; section(',', n, n) picks the user at position n, so user 2 is
// section 1.
QString users() {
    return stored(QStringLiteral("select group_concat(concat_ws('|', codusur, login, perfil, depto, status, "
                                 "ExcluiItemPedido, LiberacaoGarantia) order by codusur separator ',') "
                                 "from cadusuario"));
}

// Runs a fresh login attempt and keeps only its outcome.
Outcome login(const QString& name, const QString& password) {
    return app::LoginLogic().attempt(name, password).outcome;
}

// Reads the grid as it stands, code column only, without waiting for a reload.
QStringList listedCodes(const TfrmCadastroUsuario& window) {
    QStringList codes;
    for (int r = 0; r < window.grid()->rowCount(); ++r)
        codes << window.grid()->item(r, 0)->text();
    return codes;
}

// Lists which of five captions are enabled, in a fixed order; Excluir is not among them because
// this window has no such button.
QString enabledButtons(const TfrmCadastroUsuario& window) {
    QStringList enabled;
    for (const char* caption : {"Novo", "Editar", "Salvar", "Cancelar", "Sair [ESC]"}) {
        if (window.button(QString::fromUtf8(caption))->isEnabled())
            enabled << QString::fromUtf8(caption);
    }
    return enabled.join(u',');
}

QLineEdit* edit(const TfrmCadastroUsuario& window, const char* caption) {
    return qobject_cast<QLineEdit*>(window.control(QString::fromUtf8(caption)));
}

// Types into a field as the user does, replacing what it held; an empty text clears it.
void type(QLineEdit* field, const QString& text) {
    // A missing or disabled field fails the test and returns from this helper only, typing
    // nothing.
    QVERIFY(field && field->isEnabled());
    field->setFocus();
    // With everything selected the keystrokes replace the old text, and a single Backspace deletes
    // it all.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// The window as this user opens it, shown and active; null when he cannot log in.
std::unique_ptr<TfrmCadastroUsuario> shownAs(const QString& name, const QString& password) {
    // Logging in first decides who the window is opened for.
    if (login(name, password) != Outcome::LoggedIn)
        return nullptr;
    auto window = std::make_unique<TfrmCadastroUsuario>();
    window->show();
    // The window is activated and waited on because focus checks, such as the login field having
    // focus, hold only in an active window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// Finds the user's row by code and double-clicks it; QVERIFY returns from here if the code is not
// listed.
void open(TfrmCadastroUsuario& window, int codusur) {
    const int row = listedCodes(window).indexOf(QString::number(codusur));
    QVERIFY(row >= 0);
    window.grid()->selectRow(row);
    Q_EMIT window.grid()->cellDoubleClicked(row, 0);
}

void click(TfrmCadastroUsuario& window, const char* caption) {
    QTest::mouseClick(window.button(QString::fromUtf8(caption)), Qt::LeftButton);
}

// A new user with every field filled but the one left out.
void fillNewUser(TfrmCadastroUsuario& window, const QString& leftOut = QString()) {
    // Profile 2 is BALCÃO; leftOut is compared with each caption, so the empty default fills all
    // four fields.
    const std::pair<const char*, const char*> fields[] = {
        {"LOGIN", "carla"}, {"SENHA", "segr3do"}, {"PERFIL", "2"}, {"DEPARTAMENTO", "oficina"}};
    for (const auto& [caption, text] : fields) {
        if (QString::fromUtf8(caption) != leftOut)
            type(edit(window, caption), QString::fromUtf8(text));
    }
}
} // namespace

class UsersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Hashes of the three seeded passwords, made once in initTestCase and bound into the seed rows
    // of every test.
    QString m_adminHash;
    QString m_counterHash;
    QString m_workshopHash;

private Q_SLOTS:
    // Hashing is slow on purpose: once for every test.
    void initTestCase() {
        m_adminHash = app::password::hash(QStringLiteral("admin"));
        m_counterHash = app::password::hash(QStringLiteral("balcao"));
        m_workshopHash = app::password::hash(QStringLiteral("oficina"));
    }
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Clears any login left over before the window can read it.
        core::session() = core::Session{};
        db::exec(QStringLiteral("insert into cadperfil (codperfil, perfil) values (1, 'ADMINISTRADOR'), "
                                "(2, 'BALCÃO'), (3, 'OFICINA')"));
        db::exec(QStringLiteral("insert into cadfunc (codfunc, nome) values (1, 'BRUNO'), (2, 'ANA')"));
        // The counter's login is stored in small letters, as older rows may be.
        db::exec(
            QStringLiteral("insert into cadusuario (codusur, login, senha, perfil, status, depto, codcaixa, "
                           "CodFunc, ExcluiItemPedido, LiberacaoGarantia) values "
                           "(1, 'ADMIN', ?, '1', 'S', 'ADMINISTRAÇÃO', 1, 1, 'S', 'S'), "
                           "(2, 'balcao', ?, '2', 'S', 'ATENDIMENTO', 1, 2, 'N', 'N'), "
                           "(3, 'OFICINA', ?, '3', 'S', 'OFICINA', 1, 1, 'N', 'N')"),
            {m_adminHash, m_counterHash, m_workshopHash});
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
        core::session() = core::Session{};
    }

    // Only the administrator lists himself; the list page comes first, with nothing to edit yet.
    void administratorHiddenFromOthers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("codes");
        // Only the administrator sees row 1; logging in by code 3 works like logging in by name.
        QTest::newRow("administrator") << "ADMIN"
                                       << "admin" << QStringList{"1", "2", "3"};
        QTest::newRow("counter") << "BALCAO"
                                 << "balcao" << QStringList{"2", "3"};
        QTest::newRow("by code") << "3"
                                 << "oficina" << QStringList{"2", "3"};
    }
    void administratorHiddenFromOthers() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QStringList, codes);
        // The login must succeed before the window is built, since the listing depends on who is
        // logged in.
        QCOMPARE(login(name, password), Outcome::LoggedIn);
        TfrmCadastroUsuario window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Cadastro de Usuários"));
        QCOMPARE(window.pages()->tabText(0), QStringLiteral("Detalhes"));
        QCOMPARE(window.pages()->tabText(1), QStringLiteral("Listagem"));
        QCOMPARE(window.pages()->currentIndex(), 1);
        QCOMPARE(listedCodes(window), codes);
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Sair [ESC]"));
        // This window has no Excluir button.
        QVERIFY(!window.button(QStringLiteral("Excluir")));
        QCOMPARE(m_ui->describe(), QString());
    }

    // A new user starts with the till 1, active, without rights; he logs in with the password typed,
    // of which only seven characters can be typed.
    void newUserLogsIn_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loginWith");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("seven characters") << "segr3do"
                                          << "segr3do" << Outcome::LoggedIn;
        // The field keeps only seven characters: abcdefghi becomes ABCDEFG, and logging in with
        // abcdefg succeeds.
        QTest::newRow("nine characters are cut to seven") << "abcdefghi"
                                                          << "abcdefg" << Outcome::LoggedIn;
        // The two cut characters are not stored, so the full nine-character password is refused.
        QTest::newRow("the cut characters are not part of it") << "abcdefghi"
                                                               << "abcdefghi" << Outcome::Refused;
    }
    void newUserLogsIn() {
        QFETCH(QString, typed);
        QFETCH(QString, loginWith);
        QFETCH(Outcome, outcome);
        const auto shown = shownAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        click(window, "Novo");
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(enabledButtons(window), QStringLiteral("Salvar,Cancelar"));
        type(edit(window, "LOGIN"), QStringLiteral("carla"));
        QLineEdit* senha = edit(window, "SENHA");
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        type(senha, typed);
        // The field shows the typed text cut to seven characters and in capitals.
        QCOMPARE(senha->text(), typed.left(7).toUpper());
        // Typing profile code 2 makes the profile list show BALCÃO.
        type(edit(window, "PERFIL"), QStringLiteral("2"));
        auto* perfis = qobject_cast<QComboBox*>(window.control(QStringLiteral("DESCRIÇÃO PERFIL")));
        QCOMPARE(perfis->currentText(), QStringLiteral("BALCÃO"));
        type(edit(window, "DEPARTAMENTO"), QStringLiteral("oficina"));
        auto* funcionarios = qobject_cast<QComboBox*>(window.control(QStringLiteral("FUNCIONÁRIO")));
        // ANA is the first employee offered; choosing her stores CodFunc 2. activated is emitted
        // by hand because setCurrentIndex does not emit it.
        QCOMPARE(funcionarios->itemText(0), QStringLiteral("ANA"));
        funcionarios->setCurrentIndex(0);
        Q_EMIT funcionarios->activated(0);
        click(window, "Salvar");
        QCOMPARE(m_ui->describe(), QString());
        // Besides the typed values, a new user gets till 1, status S and both rights N; the login
        // is stored in capitals.
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', login, perfil, depto, CodFunc, codcaixa, status, "
                                  "ExcluiItemPedido, LiberacaoGarantia) from cadusuario where codusur > 3")),
            QStringLiteral("CARLA|2|OFICINA|2|1|S|N|N"));
        // The password field is cleared after saving.
        QVERIFY(senha->text().isEmpty());
        // User 4 lands between 2 and 3, matching the logins ADMIN, balcao, CARLA, OFICINA sorted
        // without regard to case.
        QCOMPARE(listedCodes(window), (QStringList{"1", "2", "4", "3"}));
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Sair [ESC]"));
        // The login is typed in small letters though stored as CARLA.
        QCOMPARE(login(QStringLiteral("carla"), loginWith), outcome);
    }

    // The password field never shows the stored one; left empty it keeps the user's password, typed it
    // replaces it.
    void editingAUsersPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Outcome>("oldPassword");
        QTest::newRow("nothing typed") << "" << Outcome::LoggedIn;
        QTest::newRow("a new password") << "nova1" << Outcome::Refused;
    }
    void editingAUsersPassword() {
        QFETCH(QString, typed);
        QFETCH(Outcome, oldPassword);
        const auto shown = shownAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        open(window, 2);
        QCOMPARE(window.pages()->currentIndex(), 0);
        // The seeded login in small letters is shown as stored.
        QCOMPARE(edit(window, "LOGIN")->text(), QStringLiteral("balcao"));
        // The password field stays empty on opening and again after Editar.
        QCOMPARE(edit(window, "SENHA")->text(), QString());
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Sair [ESC]"));
        click(window, "Editar");
        QCOMPARE(edit(window, "SENHA")->text(), QString());
        type(edit(window, "DEPARTAMENTO"), QStringLiteral("caixa"));
        if (!typed.isEmpty())
            type(edit(window, "SENHA"), typed);
        click(window, "Salvar");
        QCOMPARE(m_ui->describe(), QString());
        // User 2's login stays balcao because it was not retyped; only the department changes, to
        // CAIXA.
        QCOMPARE(users().section(u',', 1, 1), QStringLiteral("2|balcao|2|CAIXA|S|N|N"));
        // The stored hash is unchanged exactly when nothing was typed in the password field.
        QCOMPARE(stored(QStringLiteral("select senha from cadusuario where codusur = 2")) == m_counterHash,
                 typed.isEmpty());
        // BALCAO logs in to the row stored as balcao; the old password works only when it was
        // kept.
        QCOMPARE(login(QStringLiteral("BALCAO"), QStringLiteral("balcao")), oldPassword);
        if (!typed.isEmpty())
            QCOMPARE(login(QStringLiteral("BALCAO"), typed), Outcome::LoggedIn);
    }

    // The profile list follows the row without writing into it: a code it lacks stays stored until a
    // profile is chosen, and the one chosen shows in the code field.
    void profileListWritesOnlyWhenChosen_data() {
        QTest::addColumn<int>("chosen"); // 0: none
        QTest::addColumn<QString>("perfil");
        QTest::newRow("nothing chosen") << 0 << "9";
        QTest::newRow("a profile chosen") << 3 << "3";
    }
    void profileListWritesOnlyWhenChosen() {
        QFETCH(int, chosen);
        QFETCH(QString, perfil);
        // Profile 9 has no row in cadperfil.
        db::exec(QStringLiteral("update cadusuario set perfil = '9' where codusur = 2"));
        const auto shown = shownAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        open(window, 2);
        click(window, "Editar");
        auto* perfis = qobject_cast<QComboBox*>(window.control(QStringLiteral("DESCRIÇÃO PERFIL")));
        // Showing and hiding the popup reads the profile list again; that alone must not write
        // into the PERFIL field.
        perfis->showPopup();
        perfis->hidePopup();
        if (chosen) {
            perfis->setCurrentIndex(perfis->findData(chosen));
            Q_EMIT perfis->activated(perfis->currentIndex());
        }
        // Without a choice the field keeps 9; choosing profile 3 writes 3.
        QCOMPARE(edit(window, "PERFIL")->text(), perfil);
        type(edit(window, "DEPARTAMENTO"), QStringLiteral("caixa"));
        click(window, "Salvar");
        QCOMPARE(m_ui->describe(), QString());
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', perfil, depto) from cadusuario where codusur = 2")),
            perfil + QStringLiteral("|CAIXA"));
    }

    // A login another user has, in any letter case, is refused and nothing is stored; a user keeps his own.
    void duplicateLogin_data() {
        QTest::addColumn<int>("opened"); // 0: a new user
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("after");
        const QString before = QStringLiteral("1|ADMIN|1|ADMINISTRAÇÃO|S|S|S,2|balcao|2|ATENDIMENTO|S|N|N,"
                                              "3|OFICINA|3|OFICINA|S|N|N");
        // Balcao turns into BALCAO as it is typed and clashes with the stored balcao, so the check
        // ignores case.
        QTest::newRow("new user") << 0 << "Balcao" << true << before;
        // User 3 may not take the login of user 2.
        QTest::newRow("another user renamed") << 3 << "balcao" << true << before;
        // User 2 retyping his own login is allowed, and it is stored in capitals.
        QTest::newRow("his own login in capitals")
            << 2 << "balcao" << false
            << QString(before).replace(QStringLiteral("balcao"), QStringLiteral("BALCAO"));
    }
    void duplicateLogin() {
        QFETCH(int, opened);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, after);
        const auto shown = shownAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        if (opened) {
            open(window, opened);
            click(window, "Editar");
        } else {
            click(window, "Novo");
            fillNewUser(window);
        }
        type(edit(window, "LOGIN"), typed);
        click(window, "Salvar");
        // The message names the login in capitals, as the field holds it.
        QCOMPARE(m_ui->describe(),
                 refused ? QStringLiteral("Atenção|information|O login BALCAO já é usado por outro usuário. "
                                          "Escolha outro login.")
                         : QString());
        QCOMPARE(users(), after);
        // A refused save stays in edit mode with only Salvar and Cancelar enabled.
        QCOMPARE(enabledButtons(window),
                 refused ? QStringLiteral("Salvar,Cancelar") : QStringLiteral("Novo,Editar,Sair [ESC]"));
    }

    // A required field left empty stops the save with the message, the login focused and the four
    // required fields painted; a stored user's password counts as given.
    void requiredFields_data() {
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("department of a new user") << 0 << "DEPARTAMENTO";
        QTest::newRow("password of a new user") << 0 << "SENHA";
        QTest::newRow("login of a new user") << 0 << "LOGIN";
        QTest::newRow("profile of a new user") << 0 << "PERFIL";
        // A stored user's password field is empty, yet only the emptied department stops the save.
        QTest::newRow("department of a stored user") << 2 << "DEPARTAMENTO";
    }
    void requiredFields() {
        QFETCH(int, opened);
        QFETCH(QString, emptied);
        // Read before acting, to show that a refused save changes no user.
        const QString before = users();
        const auto shown = shownAs(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        if (opened) {
            open(window, opened);
            click(window, "Editar");
            // Empties the field with one Backspace over its selected text.
            type(edit(window, emptied.toUtf8().constData()), QString());
        } else {
            click(window, "Novo");
            fillNewUser(window, emptied);
        }
        click(window, "Salvar");
        QCOMPARE(m_ui->describe(), kMissing);
        QCOMPARE(users(), before);
        QCOMPARE(enabledButtons(window), QStringLiteral("Salvar,Cancelar"));
        // Whichever field is empty, focus goes to the login and all four required fields turn
        // cyan.
        QVERIFY(edit(window, "LOGIN")->hasFocus());
        for (const char* caption : {"LOGIN", "SENHA", "PERFIL", "DEPARTAMENTO"})
            QCOMPARE(edit(window, caption)->palette().color(QPalette::Base), QColor(Qt::cyan));
    }

    // A user other than the administrator edits his own login and password but not his profile or
    // rights; nobody but the administrator edits the administrator.
    void whoEditsWhat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<bool>("rights");
        // On his own row the counter edits login and password, but the profile and rights controls
        // stay disabled.
        QTest::newRow("counter, own row") << "BALCAO"
                                          << "balcao" << 2 << true << false;
        QTest::newRow("counter, another user") << "BALCAO"
                                               << "balcao" << 3 << true << true;
        QTest::newRow("administrator, own row") << "ADMIN"
                                                << "admin" << 1 << true << true;
        // On the administrator's row the counter gets the kAdmin message, nothing is enabled and
        // the window keeps browsing.
        QTest::newRow("counter, the administrator") << "BALCAO"
                                                    << "balcao" << 1 << false << false;
    }
    void whoEditsWhat() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, opened);
        QFETCH(bool, edits);
        QFETCH(bool, rights);
        const auto shown = shownAs(name, password);
        QVERIFY(shown);
        TfrmCadastroUsuario& window = *shown;
        // The administrator is not listed for the others: he is opened as a listed row would be.
        QVERIFY(window.logic().open(opened));
        // Editar decides edit mode and which controls are enabled from who is logged in and which
        // row is open.
        click(window, "Editar");
        QCOMPARE(m_ui->describe(), edits ? QString() : kAdmin);
        QCOMPARE(enabledButtons(window),
                 edits ? QStringLiteral("Salvar,Cancelar") : QStringLiteral("Novo,Editar,Sair [ESC]"));
        QCOMPARE(edit(window, "LOGIN")->isEnabled(), edits);
        QCOMPARE(edit(window, "SENHA")->isEnabled(), edits);
        // Five controls carry the profile, status and rights, and their enabled state follows the
        // rights column.
        for (const char* caption :
             {"PERFIL", "DESCRIÇÃO PERFIL", "Ativo:", "Excluir Item da Venda", "Liberar Garantia da O.S."})
            QCOMPARE(window.control(QString::fromUtf8(caption))->isEnabled(), rights);
    }

    // Even past the window's controls, a user's own profile, status and rights are not stored.
    void noOwnRightsRaised_data() {
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("after"); // user 2 or 3 as stored
        QTest::newRow("own profile") << 2 << "perfil"
                                     << "1"
                                     << "2|balcao|2|ATENDIMENTO|S|N|N";
        QTest::newRow("own item deletion") << 2 << "ExcluiItemPedido"
                                           << "S"
                                           << "2|balcao|2|ATENDIMENTO|S|N|N";
        QTest::newRow("own warranty release") << 2 << "LiberacaoGarantia"
                                              << "S"
                                              << "2|balcao|2|ATENDIMENTO|S|N|N";
        QTest::newRow("another's warranty release") << 3 << "LiberacaoGarantia"
                                                    << "S"
                                                    << "3|OFICINA|3|OFICINA|S|N|S";
    }
    void noOwnRightsRaised() {
        QFETCH(int, opened);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, after);
        // The window is not shown; the counter logs in first, so user 2 is his own row.
        QCOMPARE(login(QStringLiteral("BALCAO"), QStringLiteral("balcao")), Outcome::LoggedIn);
        TfrmCadastroUsuario window;
        open(window, opened);
        click(window, "Editar");
        // Writes the column into the record directly, past the disabled controls.
        window.logic().setValue(column, value);
        click(window, "Salvar");
        // Only user 2 is the logged-in user's own row.
        const bool own = opened == 2;
        QCOMPARE(m_ui->describe(), own ? kOwnRights : QString());
        // section(opened - 1) picks the user by code: user 2 is section 1, user 3 section 2; user
        // 3 gets LiberacaoGarantia S, while user 2's row stays as seeded.
        QCOMPARE(users().section(u',', opened - 1, opened - 1), after);
    }
};

QTEST_MAIN(UsersTest)
#include "tst_users.moc"
