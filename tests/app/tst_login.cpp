/*
 * Drives app::LoginLogic::attempt against a fresh demo database for each test and checks three
 * things: the returned LoginResult, the message ScriptedInteraction recorded, and the global
 * core::session() that the login fills. Before each test, init rebuilds the database, the scripted
 * UI and an empty Session, then adds three users so that digit logins, legacy plain passwords and
 * quoted names are all present. In attempt_data, each row pairs a typed name and password with the
 * expected outcome, user code and message text. Separate tests cover the session fields after
 * login, the rehashing of plain passwords, a password column too narrow for a hash, salted hashes
 * and logoff.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/LoginLogic.h"
#include "app/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"

#include <QTest>
#include <memory>

using namespace testing;
using Outcome = app::LoginResult::Outcome;
// Registers Outcome with the meta-type system so it can be a column in QTest data tables and be
// read back with QFETCH.
Q_DECLARE_METATYPE(Outcome)

namespace {
// Expected text of a refusal in the caption|kind|text form that ScriptedInteraction::describe
// produces and the tests compare against.
const QString kWrong = QStringLiteral("Informação|warning|Senha ou login errado.");
// Message for a user who exists but whose status blocks login. Its embedded line breaks are part
// of the expected text, so changing them breaks the blocked row.
const QString kBlocked = QStringLiteral("Login não autorizado|stop|Você está cadastrado no sistema, mas, não "
                                        "\npossui autorização para usá-lo neste "
                                        "momento. \n\nConsulte o administrador do sistema.");

// Reads the raw senha column for one user, with codusur bound as a parameter, to see whether a
// login rewrote a plain password as a hash.
QString storedPassword(int codusur) {
    return db::scalar(QStringLiteral("select senha from cadusuario where codusur = ?"), {codusur}).toString();
}
} // namespace

class LoginTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    // User count taken after init's inserts. attempt compares against it to show that no typed
    // text changed the table.
    int m_users = 0;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Demo);
        m_ui = std::make_unique<ScriptedInteraction>();
        // Replaces the process-wide session with a default one, so loggedIn and QueryLogin start
        // empty and one test's login cannot leak into the next.
        core::session() = core::Session{};
        // A user whose login holds a digit, and one still carrying a plain password
        // the way the user registry used to store it (upper case).
        db::exec(
            QStringLiteral("insert into cadusuario (codusur, login, senha, perfil, status) values "
                           "(20, 'AB2', ?, '2', 'S'), (21, 'MECANICO', 'ABC123', '2', ''), "
                           "(22, 'O''BRIEN', ?, '2', 'S')"),
            {app::password::hash(QStringLiteral("outra")), app::password::hash(QStringLiteral("x'\\y"))});
        // User 20's login AB2 holds a digit, user 21 keeps the upper-case plain ABC123 with an
        // empty status, and user 22's login and password hold a quote and a backslash. The hashes
        // for users 20 and 22 are bound as parameters.
        m_users = db::scalar(QStringLiteral("select count(*) from cadusuario")).toInt();
    }
    void cleanup() {
        // Releases the UI before the database, in reverse order of creation.
        m_ui.reset();
        m_db.reset();
    }

    void attempt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Outcome>("outcome");
        // An empty codusur means the row does not check the user code. An empty message means no
        // dialog may have been shown.
        QTest::addColumn<QString>("codusur");
        QTest::addColumn<QString>("message");
        QTest::newRow("by login") << "ADMIN"
                                  << "admin" << Outcome::LoggedIn << "1"
                                  << "";
        QTest::newRow("by code") << "2"
                                 << "balcao" << Outcome::LoggedIn << "2"
                                 << "";
        // A name containing digits is also tried as a user code: AB2 with outra logs in as user
        // 20, while AB2 with balcao logs in as user 2.
        QTest::newRow("login with a digit, its own password") << "AB2"
                                                              << "outra" << Outcome::LoggedIn << "20"
                                                              << "";
        QTest::newRow("login with a digit, password of that code") << "AB2"
                                                                   << "balcao" << Outcome::LoggedIn << "2"
                                                                   << "";
        // Passwords compare without regard to case: ADMIN logs in with the password typed as
        // ADMIN.
        QTest::newRow("password typed in capitals") << "ADMIN"
                                                    << "ADMIN" << Outcome::LoggedIn << "1"
                                                    << "";
        // User 21 has an empty status and an upper-case plain password, yet logs in with
        // lower-case abc123.
        QTest::newRow("empty status is active") << "MECANICO"
                                                << "abc123" << Outcome::LoggedIn << "21"
                                                << "";
        QTest::newRow("quote and backslash as data") << "O'BRIEN"
                                                     << "x'\\y" << Outcome::LoggedIn << "22"
                                                     << "";
        QTest::newRow("wrong password") << "ADMIN"
                                        << "admim" << Outcome::Refused << "" << kWrong;
        QTest::newRow("empty password") << "ADMIN"
                                        << "" << Outcome::Refused << "" << kWrong;
        QTest::newRow("no digits, unknown login") << "NINGUEM"
                                                  << "admin" << Outcome::Refused << "" << kWrong;
        QTest::newRow("code of nobody") << "99"
                                        << "admin" << Outcome::Refused << "" << kWrong;
        // Quotes in typed text are refused like any wrong login. The count check at the end of
        // attempt shows the table was left unchanged.
        QTest::newRow("quote in name") << "ADMIN' OR '1'='1"
                                       << "admin" << Outcome::Refused << "" << kWrong;
        QTest::newRow("quote in password") << "ADMIN"
                                           << "' or 1=1 -- " << Outcome::Refused << "" << kWrong;
        QTest::newRow("backslash in name") << "ADMIN\\"
                                           << "admin" << Outcome::Refused << "" << kWrong;
        // 300 characters in the name, or in the password below, are refused with the same message
        // as any wrong login.
        QTest::newRow("over-long name") << QString(300, u'9') << "admin" << Outcome::Refused << "" << kWrong;
        QTest::newRow("over-long password")
            << "ADMIN" << QString(300, u'a') << Outcome::Refused << "" << kWrong;
        // ESTAGIO is user 3 in the demo data. The outcome is Blocked with the kBlocked text, and
        // the session must still not be logged in.
        QTest::newRow("blocked user") << "ESTAGIO"
                                      << "estagio" << Outcome::Blocked << "3" << kBlocked;
    }
    void attempt() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(Outcome, outcome);
        QFETCH(QString, codusur);
        QFETCH(QString, message);
        // Each row uses a new LoginLogic, but the checks read the shared session: loggedIn and a
        // non-empty QueryLogin must both match whether the outcome is LoggedIn.
        const app::LoginResult result = app::LoginLogic().attempt(name, password);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(core::session().loggedIn, outcome == Outcome::LoggedIn);
        QCOMPARE(core::session().QueryLogin.isEmpty(), outcome != Outcome::LoggedIn);
        // A Blocked row still expects code 3 in the session. Refused rows leave codusur empty and
        // skip this check.
        if (!codusur.isEmpty())
            QCOMPARE(core::session().CODUSUARIO, codusur);
        // No statement was changed by what was typed: the users are all still there.
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from cadusuario")).toInt(), m_users);
    }

    // Logs in by code 2 and checks every session field the login fills. User, code, profile and
    // employee are all 2, the branch is 1, and the profile flag OpProcOS is N.
    void loggedInState() {
        const app::LoginResult result =
            app::LoginLogic().attempt(QStringLiteral("2"), QStringLiteral("balcao"));
        QCOMPARE(result.outcome, Outcome::LoggedIn);
        const core::Session& s = core::session();
        QCOMPARE(s.USUARIO, QStringLiteral("2"));
        QCOMPARE(s.CODUSUARIO, QStringLiteral("2"));
        QCOMPARE(s.CODPERFIL, QStringLiteral("2"));
        QCOMPARE(s.CODFUNC, QStringLiteral("2"));
        QCOMPARE(s.CODFILIAL, QStringLiteral("1"));
        QCOMPARE(s.QueryLogin.value(QStringLiteral("OpProcOS")).toString(), QStringLiteral("N"));
        // userPanel begins with a space. cashPanel is optional and compared here through value_or.
        QCOMPARE(result.userPanel, QStringLiteral(" Usuário:2 - ATENDIMENTO"));
        QCOMPARE(result.cashPanel.value_or(QString()),
                 QStringLiteral("Caixa de Movimentação: 1 - CAIXA BALCÃO"));
        QCOMPARE(result.logoffCaption, QStringLiteral("Logoff de: BALCAO"));
    }

    void cashRegisterThatDoesNotExistLeavesThePanel() {
        // Points user 1 at cash register 99, which is absent from the demo data. The login must
        // still succeed, with cashPanel left empty.
        db::exec(QStringLiteral("update cadusuario set codcaixa = 99 where codusur = 1"));
        const app::LoginResult result =
            app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QCOMPARE(result.outcome, Outcome::LoggedIn);
        QVERIFY(!result.cashPanel);
    }

    // The first successful login must replace the plain ABC123 with an argon2id hash that does not
    // contain the password in any case. That hash must then accept abc123 and reject abc124.
    void plainPasswordIsHashedAtItsFirstLogin() {
        QCOMPARE(storedPassword(21), QStringLiteral("ABC123"));
        QCOMPARE(app::LoginLogic().attempt(QStringLiteral("MECANICO"), QStringLiteral("abc123")).outcome,
                 Outcome::LoggedIn);
        const QString stored = storedPassword(21);
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QVERIFY(!stored.contains(QStringLiteral("abc123"), Qt::CaseInsensitive));
        QCOMPARE(app::LoginLogic().attempt(QStringLiteral("MECANICO"), QStringLiteral("abc123")).outcome,
                 Outcome::LoggedIn);
        QCOMPARE(app::LoginLogic().attempt(QStringLiteral("MECANICO"), QStringLiteral("abc124")).outcome,
                 Outcome::Refused);
    }

    // Two sql_mode values: in strict mode an over-long write is an error, while with an empty mode
    // the server cuts the value. In both cases the stored plain password must stay.
    void plainPasswordStaysWhileTheColumnIsTooNarrow_data() {
        QTest::addColumn<QString>("sqlMode");
        QTest::newRow("strict server") << "STRICT_TRANS_TABLES";
        QTest::newRow("server that cuts values") << "";
    }
    void plainPasswordStaysWhileTheColumnIsTooNarrow() {
        QFETCH(QString, sqlMode);
        // An older database not upgraded yet: the hash does not fit its password column.
        db::exec(QStringLiteral("delete from cadusuario where codusur <> 21"));
        db::exec(QStringLiteral("alter table cadusuario modify senha varchar(50)"));
        db::exec(QStringLiteral("set session sql_mode = ?"), {sqlMode});
        // Two rounds: the second shows that the refused or cut rehash left the row usable and
        // unchanged, not truncated.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QCOMPARE(app::LoginLogic().attempt(QStringLiteral("MECANICO"), QStringLiteral("abc123")).outcome,
                     Outcome::LoggedIn);
            QCOMPARE(storedPassword(21), QStringLiteral("ABC123"));
        }
    }

    // Hashes of two passwords that differ only in case must differ, so each carries its own salt.
    // Each must fit a 255-character column and verify in any case. A hash given as the password
    // must not verify against itself.
    void hashesAreSaltedAndIgnoreCase() {
        const QString a = app::password::hash(QStringLiteral("Senha1"));
        const QString b = app::password::hash(QStringLiteral("senha1"));
        QVERIFY(a != b);
        QVERIFY(a.size() <= 255);
        QVERIFY(app::password::verify(a, QStringLiteral("SENHA1")));
        QVERIFY(app::password::verify(b, QStringLiteral("Senha1")));
        QVERIFY(!app::password::verify(a, QStringLiteral("senha2")));
        QVERIFY(!app::password::verify(a, a));
    }

    void logoffClosesTheUserRowOnly() {
        QCOMPARE(app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin")).outcome,
                 Outcome::LoggedIn);
        // logoff is static. It empties QueryLogin while USUARIO still holds ADMIN.
        app::LoginLogic::logoff();
        QVERIFY(core::session().QueryLogin.isEmpty());
        QCOMPARE(core::session().USUARIO, QStringLiteral("ADMIN"));
    }
};

// Creates only a QCoreApplication, since these tests use no widgets.
QTEST_GUILESS_MAIN(LoginTest)
#include "tst_login.moc"
