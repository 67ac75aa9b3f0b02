/*
 * Runs app::StartupLogic from a temporary program folder, with a second temporary folder as the
 * bkp folder, against the demo database. It checks whether start-up connects, which message it
 * shows, and what it changes in the schema and the session. The server address comes from the
 * first line of sys.txt, looked for first in the program folder and then in the bkp folder. The
 * database name comes from banco.txt or from the settings. Further tests load and save Settings
 * through an ini file, covering hand-written files, unusual passwords, mail relay keys and file
 * permissions.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/StartupLogic.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/ErrorLog.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;

namespace {
// Warning shown when every connection attempt fails.
const QString kNoConnection = QStringLiteral("Atenção|warning|Não foi possível conectar ao banco de dados");
// Stop message shown when neither folder has a sys.txt.
const QString kNoConfig = QStringLiteral(
    "Atenção!|stop|Está faltando o arquivo de configuração do sistema procure o resposável pelo sistema");
// Loopback port 1, an address where no database listens, giving a refused connection.
const QString kRefused = QStringLiteral("127.0.0.1:1");

// QVERIFY returns only from this helper on failure, so the calling test carries on.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Looks the column up in information_schema for the current database. The result is true only for
// exactly one match.
bool columnExists(const QString& table, const QString& column) {
    return db::scalar(QStringLiteral(
                          "select count(*) from information_schema.columns where table_schema = database() "
                          "and table_name = ? and column_name = ?"),
                      {table, column})
               .toInt() == 1;
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_bkp;

    // host:port in the form sys.txt holds.
    QString goodServer() const {
        return QStringLiteral("%1:%2").arg(m_db->params().host).arg(m_db->params().port);
    }
    app::Settings settings() const {
        app::Settings s;
        s.databaseUser = m_db->params().user;
        s.databasePassword = m_db->params().password;
        // The fallback is wrong by default, so a test sees whether the primary alone connects.
        // defaultDatabase names the test database for when banco.txt is absent.
        s.fallbackPassword = QStringLiteral("not-the-password");
        s.defaultDatabase = m_db->name();
        s.bkpFolder = m_bkp->path() + u'/';
        return s;
    }
    QString programFile(const QString& name) const { return m_program->filePath(name); }
    // Each start builds a new StartupLogic. run returns whether start-up succeeded.
    bool start(const app::Settings& s) { return app::StartupLogic(m_program->path(), s).run(); }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Demo);
        m_ui = std::make_unique<ScriptedInteraction>();
        m_program = std::make_unique<QTemporaryDir>();
        m_bkp = std::make_unique<QTemporaryDir>();
        // Fresh temporary folders for each test, so no sys.txt or ini file carries over.
        core::session() = core::Session{};
    }
    void cleanup() {
        // The reconnect action and the error log path are global to db, so they are cleared here
        // to keep them from outlasting the test.
        db::setAfterReconnect({});
        db::setErrorLog(QString());
        m_ui.reset();
        m_db.reset();
    }

    void errorsAreLoggedInTheBkpFolder_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("line");
        // The line is searched for in retifix-erros.log in the bkp folder. The refused row expects
        // tab-separated fields: step name, error code and error text.
        QTest::addColumn<bool>("logged");
        // The upgrade's columns exist already: refused on every start, expected, so not logged
        // (it would crowd out real errors).
        QTest::newRow("upgrade applied") << "good"
                                         << "Duplicate column name 'CodBox'" << false;
        QTest::newRow("no server") << "refused"
                                   << "\tIniciar\t2002\tCan't connect to server on '127.0.0.1'" << true;
    }
    void errorsAreLoggedInTheBkpFolder() {
        QFETCH(QString, server);
        QFETCH(QString, line);
        QFETCH(bool, logged);
        writeFile(programFile(QStringLiteral("sys.txt")),
                  server == QLatin1String("good") ? goodServer() : kRefused);
        start(settings());
        QFile log(m_bkp->filePath(QStringLiteral("retifix-erros.log")));
        // A missing log file reads as empty text, which is what the unlogged row expects.
        const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        QVERIFY2(text.contains(line) == logged, qPrintable(text));
    }

    void serverFiles_data() {
        // Null columns mean no file. The words good and refused become real addresses in
        // serverFiles.
        QTest::addColumn<QString>("programLine"); // null: no sys.txt next to the program
        QTest::addColumn<QString>("bkpLine");     // null: no sys.txt in the bkp folder
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::newRow("next to the program") << "good" << QString() << true << "";
        QTest::newRow("bkp folder") << QString() << "good" << true << "";
        QTest::newRow("program folder wins") << "good"
                                             << "refused" << true << "";
        // Only the program folder's file is read, even when its address is refused and the bkp
        // folder holds a good one.
        QTest::newRow("program folder wins even when wrong") << "refused"
                                                             << "good" << false << kNoConnection;
        QTest::newRow("several lines: first only") << "good\nrefused\n" << QString() << true << "";
        QTest::newRow("windows line end") << "good\r\nrefused" << QString() << true << "";
        // An empty first line fails instead of falling through to the next line.
        QTest::newRow("empty first line") << "\ngood" << QString() << false << kNoConnection;
        QTest::newRow("no file anywhere") << QString() << QString() << false << kNoConfig;
    }
    void serverFiles() {
        QFETCH(QString, programLine);
        QFETCH(QString, bkpLine);
        QFETCH(bool, started);
        QFETCH(QString, message);
        // replace works on the copied argument. For example, "good\nrefused" becomes two address
        // lines.
        auto expand = [this](QString line) {
            return line.replace(QStringLiteral("good"), goodServer())
                .replace(QStringLiteral("refused"), kRefused);
        };
        if (!programLine.isNull())
            writeFile(programFile(QStringLiteral("sys.txt")), expand(programLine));
        if (!bkpLine.isNull())
            writeFile(m_bkp->filePath(QStringLiteral("sys.txt")), expand(bkpLine));
        // Closes the connection the test database opened, so isOpen afterwards reflects only this
        // start.
        db::close();
        QCOMPARE(start(settings()), started);
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(db::connection().isOpen(), started);
    }

    // The first line of banco.txt wins over a defaultDatabase that does not exist, and further
    // lines are ignored.
    void databaseNameFromFirstLineOfBancoTxt() {
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        writeFile(programFile(QStringLiteral("banco.txt")), m_db->name() + QStringLiteral("\nother_db\n"));
        app::Settings s = settings();
        s.defaultDatabase = QStringLiteral("no_such_database");
        QVERIFY(start(s));
        QCOMPARE(db::connection().databaseName(), m_db->name());
        QCOMPARE(m_ui->describe(), QString());
    }

    // The fallback password is tried only after the primary is refused. When both are wrong,
    // kNoConnection is shown.
    void passwords_data() {
        QTest::addColumn<bool>("primaryRight");
        QTest::addColumn<bool>("fallbackRight");
        QTest::addColumn<bool>("started");
        QTest::newRow("primary") << true << false << true;
        QTest::newRow("fallback after a refused primary") << false << true << true;
        QTest::newRow("both refused") << false << false << false;
    }
    void passwords() {
        QFETCH(bool, primaryRight);
        QFETCH(bool, fallbackRight);
        QFETCH(bool, started);
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        app::Settings s = settings();
        s.databasePassword = primaryRight ? m_db->params().password : QStringLiteral("wrong");
        s.fallbackPassword = fallbackRight ? m_db->params().password : QStringLiteral("wrong too");
        QCOMPARE(start(s), started);
        QCOMPARE(m_ui->describe(), started ? QString() : kNoConnection);
    }

    void settingsFile() {
        const QString path = m_program->filePath(QStringLiteral("retifix.ini"));
        // Loading a missing file yields defaults: a built-in fallback password, and a bkp folder
        // that ends in a separator.
        QCOMPARE(app::Settings::load(path).fallbackPassword, QStringLiteral("4061382"));
        QVERIFY(app::Settings::load(path).bkpFolder.endsWith(u'/') ||
                app::Settings::load(path).bkpFolder.endsWith(u'\\'));
        // A written file maps user, password, fallbackPassword and defaultName in [database] and
        // bkp in [paths]. A slash is appended to the folder.
        writeFile(path, QStringLiteral("[database]\nuser=oficina\npassword=segredo\nfallbackPassword=outra\n"
                                       "defaultName=loja2\n[paths]\nbkp=/srv/bkp\n"));
        const app::Settings s = app::Settings::load(path);
        QCOMPARE(s.databaseUser, QStringLiteral("oficina"));
        QCOMPARE(s.databasePassword, QStringLiteral("segredo"));
        QCOMPARE(s.fallbackPassword, QStringLiteral("outra"));
        QCOMPARE(s.defaultDatabase, QStringLiteral("loja2"));
        QCOMPARE(s.bkpFolder, QStringLiteral("/srv/bkp/"));
    }

    // Passwords with characters that ini syntax treats specially must survive a save and a load
    // unchanged.
    void settingsKeepAnyPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("comma") << "ab,cd";
        QTest::newRow("semicolons") << "a;b ;c";
        QTest::newRow("quotes") << "x\"y\"";
        QTest::newRow("backslashes") << "c:\\dir\\";
        QTest::newRow("blanks") << "  a b  ";
        QTest::newRow("equals and hash") << "=a#b=";
        QTest::newRow("empty") << "";
    }
    void settingsKeepAnyPassword() {
        QFETCH(QString, password);
        const QString path = m_program->filePath(QStringLiteral("retifix.ini"));
        app::Settings written = settings();
        written.databasePassword = password;
        // A trailing comma on the fallback checks that a comma is not read as a list separator.
        written.fallbackPassword = password + u',';
        QVERIFY(written.save(path));
        // The saved file must not be readable by group or others.
        QVERIFY(!(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        const app::Settings read = app::Settings::load(path);
        QCOMPARE(read.databasePassword, password);
        QCOMPARE(read.fallbackPassword, password + u',');
        QCOMPARE(read.databaseUser, written.databaseUser);
        QCOMPARE(read.bkpFolder, written.bkpFolder);
    }

    // The relay's secrets live only in the settings file; without a host nothing is sent.
    void mailSettings() {
        const QString path = m_program->filePath(QStringLiteral("retifix.ini"));
        writeFile(path, QStringLiteral("[database]\nuser=oficina\n"));
        const app::Settings none = app::Settings::load(path);
        QCOMPARE(none.mailRelayHost, QString());
        QCOMPARE(none.mailRelayPort, 587);
        QVERIFY(none.mailRelayStartTls);
        writeFile(path, QStringLiteral("[mail]\nrelayHost=127.0.0.1\nrelayPort=2525\nrelayStartTls=false\n"));
        const app::Settings local = app::Settings::load(path);
        QCOMPARE(local.mailRelayPort, 2525);
        QVERIFY(!local.mailRelayStartTls);
        app::Settings written = settings();
        written.mailRelayHost = QStringLiteral("smtp.oficina.test");
        written.mailRelayUser = QStringLiteral("envio@oficina.test");
        written.mailRelayPassword = QStringLiteral("a;b \"c\"");
        written.mailNoReplyAddress = QStringLiteral("naoresponda@oficina.test");
        written.mailSupportAddress = QStringLiteral("suporte@oficina.test");
        QVERIFY(written.save(path));
        const app::Settings read = app::Settings::load(path);
        QCOMPARE(read.mailRelayHost, written.mailRelayHost);
        QCOMPARE(read.mailRelayUser, written.mailRelayUser);
        QCOMPARE(read.mailRelayPassword, written.mailRelayPassword);
        QCOMPARE(read.mailNoReplyAddress, written.mailNoReplyAddress);
        QCOMPARE(read.mailSupportAddress, written.mailSupportAddress);
        QVERIFY(read.mailRelayStartTls);
    }

    // In hand-written lines, blanks around the key and the value are trimmed, a semicolon after
    // blanks starts a comment, a semicolon with no blank before it is kept, surrounding quotes are
    // removed, and a trailing \r is dropped.
    void settingsFilesWrittenByHand_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "password=segredo"
                               << "segredo";
        QTest::newRow("comma") << "password=ab,cd"
                               << "ab,cd";
        QTest::newRow("blanks around") << "password = ab cd  "
                                       << "ab cd";
        QTest::newRow("comment after") << "password=segredo    ; the primary password"
                                       << "segredo";
        QTest::newRow("semicolon inside") << "password=ab;cd"
                                          << "ab;cd";
        QTest::newRow("backslash") << "password=a\\b"
                                   << "a\\b";
        QTest::newRow("quoted") << "password=\"ab,cd ; x\""
                                << "ab,cd ; x";
        QTest::newRow("windows line end") << "password=segredo\r"
                                          << "segredo";
    }
    void settingsFilesWrittenByHand() {
        QFETCH(QString, line);
        QFETCH(QString, password);
        const QString path = m_program->filePath(QStringLiteral("retifix.ini"));
        // Saved by Notepad: a byte-order mark first.
        writeFile(path, QChar(0xFEFF) + QStringLiteral("[database]\nuser=oficina\n; written by hand\n") +
                            line + QStringLiteral("\n[paths]\nbkp=C:\\bkp\\\n"));
        const app::Settings s = app::Settings::load(path);
        QCOMPARE(s.databasePassword, password);
        QCOMPARE(s.databaseUser, QStringLiteral("oficina"));
        // Backslashes in the path stay as written.
        QCOMPARE(s.bkpFolder, QStringLiteral("C:\\bkp\\"));
    }

    // Drops the three columns the start-up upgrade adds. One start restores them, Sequencia with
    // default 0, and a second start, whose alters now fail on existing columns, still succeeds
    // without any message.
    void upgradeAddsColumnsOnceAndQuietly() {
        db::exec(QStringLiteral("alter table cadfunc drop column CodBox"));
        db::exec(QStringLiteral("alter table problemaitens drop column CodBox"));
        db::exec(QStringLiteral("alter table pedido drop column Sequencia"));
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        QVERIFY(start(settings()));
        QVERIFY(columnExists(QStringLiteral("cadfunc"), QStringLiteral("CodBox")));
        QVERIFY(columnExists(QStringLiteral("problemaitens"), QStringLiteral("CodBox")));
        QVERIFY(columnExists(QStringLiteral("pedido"), QStringLiteral("Sequencia")));
        QCOMPARE(db::scalar(QStringLiteral("select column_default from information_schema.columns where "
                                           "table_schema = database() and table_name = 'pedido' and "
                                           "column_name = 'Sequencia'"))
                     .toString(),
                 QStringLiteral("0"));
        // The second start finds the columns there: the alters fail and nobody hears of it.
        QVERIFY(start(settings()));
        QCOMPARE(m_ui->describe(), QString());
    }

    // The column becomes varchar(255) only when it is a narrower varchar. A wider varchar or
    // another type is left as it is.
    void passwordColumnIsWidenedOnlyWhenNarrower_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("older database") << "varchar(50)"
                                        << "varchar(255)";
        QTest::newRow("current") << "varchar(255)"
                                 << "varchar(255)";
        QTest::newRow("wider than ours") << "varchar(400)"
                                         << "varchar(400)";
        QTest::newRow("another kind") << "text"
                                      << "text";
    }
    void passwordColumnIsWidenedOnlyWhenNarrower() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Gives every row a short value so that widening can be seen to keep the data. The rows
        // joined in codusur order make one comparable string.
        db::exec(QStringLiteral("update cadusuario set senha = concat('PLAIN', codusur)"));
        db::exec(QStringLiteral("alter table cadusuario modify senha %1").arg(before));
        const QString passwords =
            QStringLiteral("select group_concat(senha order by codusur) from cadusuario");
        const QString rows = db::scalar(passwords).toString();
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        QVERIFY(start(settings()));
        QCOMPARE(
            db::scalar(QStringLiteral("select column_type from information_schema.columns where table_schema "
                                      "= database() and table_name = 'cadusuario' and column_name = 'senha'"))
                .toString(),
            after);
        QCOMPARE(db::scalar(passwords).toString(), rows);
        QCOMPARE(m_ui->describe(), QString());
    }

    // Start sets user 1's status back to S, but leaves other users, here user 2, as they were.
    void userOneIsActiveAgainAfterEveryConnect() {
        db::exec(QStringLiteral("update cadusuario set status = 'N' where codusur in (1, 2)"));
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        QVERIFY(start(settings()));
        QCOMPARE(db::scalar(QStringLiteral("select status from cadusuario where codusur = 1")).toString(),
                 QStringLiteral("S"));
        QCOMPARE(db::scalar(QStringLiteral("select status from cadusuario where codusur = 2")).toString(),
                 QStringLiteral("N"));
    }

    void userOneIsActiveAgainAfterAReconnect() {
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        QVERIFY(start(settings()));
        db::exec(QStringLiteral("update cadusuario set status = 'N' where codusur = 1"));
        // After the main connection is dropped, the next query runs on a fresh connection and
        // finds user 1 active again.
        dropMainConnection();
        QCOMPARE(db::scalar(QStringLiteral("select status from cadusuario where codusur = 1")).toString(),
                 QStringLiteral("S"));
    }

    // The company row read during start stays loaded in the session's qryEmpresa.
    void companyRowStaysLoaded() {
        writeFile(programFile(QStringLiteral("sys.txt")), goodServer());
        QVERIFY(start(settings()));
        QCOMPARE(core::session().qryEmpresa.value(QStringLiteral("fantasia")).toString(),
                 QStringLiteral("RETÍFICA BOA VIAGEM"));
    }
};

// Creates only a QCoreApplication, since these tests use no widgets.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
