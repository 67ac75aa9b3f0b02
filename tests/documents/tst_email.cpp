/*
 * Tests the e-mailing of documents: the TfrmEnvioEmail window sending an exported PDF, EmailLogic
 * building a MailMessage on its own, the mail settings stored in cadparametos, and the
 * cancellation notice. An SmtpSink started once per test object receives every message. Its relay,
 * with a support address added, is installed again in each init, because some tests install a
 * relay whose port nothing listens on. init also records how many messages the sink already holds
 * in m_kept, so receivedSince returns only the current test's messages. Each test gets a fresh
 * database with one company and one settings row, scripted dialogs and a temporary backup folder
 * where exports are written.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "ScriptedInteraction.h"
#include "SmtpSink.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/AvisoCancelamento.h"
#include "documents/EmailLogic.h"
#include "documents/MailSender.h"
#include "documents/TfrmEnvioEmail.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;
using documents::TfrmEnvioEmail;

namespace {

// The dialog describe() reports once the server has accepted a message, in its "caption|kind|text"
// form.
const QString kSuccess = QStringLiteral("Atenção|information|E-mail enviado com sucesso.");
// The window title given to exports and windows. The subject arrives upper-cased and the
// attachment is named after it with ".pdf".
const QString kTitle = QStringLiteral("Impressão de OS");

// Writes a one-page PDF with the text drawn on it, so the attachment's text can be searched. The
// painter is declared after the writer and so is destroyed first, which ends painting before the
// writer closes the file.
void writePdf(const QString& path, const QString& text) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    painter.drawText(QPointF(300, 600), text);
}

// findChild returns null when no child has that name; the tests use the pointer without checking
// it.
template <typename T> T* child(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

} // namespace

class EmailTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<QTemporaryDir> m_bkp;
    SmtpSink m_sink;
    documents::MailRelay m_relay;
    int m_kept = 0; // messages of earlier tests in the inbox

    // The sink's messages are numbered from 1, so this collects numbers m_kept + 1 up to the
    // current count.
    QList<ReceivedMail> receivedSince() {
        QList<ReceivedMail> messages;
        for (int n = m_kept + 1; n <= m_sink.received(); ++n)
            messages << m_sink.message(n);
        return messages;
    }

    // A document exported for the window, as the preview's e-mail button leaves it.
    QString exportDocument() {
        QString error;
        // An empty path means the export could not be created; the error text is not used, and
        // callers check for the empty path.
        const QString path = documents::newExportPath(kTitle, &error);
        if (!path.isEmpty())
            writePdf(path, QStringLiteral("ORDEM 4711 MARIA"));
        return path;
    }

    // Returns null if the window never becomes exposed, which the QVERIFY(window) in each caller
    // turns into a failure.
    std::unique_ptr<TfrmEnvioEmail> openWindow(const QString& path) {
        auto window = std::make_unique<TfrmEnvioEmail>(path, kTitle);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase() {
        // A failed start stops the whole test object, since every test depends on the sink.
        QVERIFY(m_sink.start());
        m_relay = m_sink.relay();
        m_relay.supportAddress = QStringLiteral("suporte@oficina.test");
    }

    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        m_bkp = std::make_unique<QTemporaryDir>();
        startCounterSession();
        core::session().bkpFolder = m_bkp->filePath(QStringLiteral("bkp")) + u'/';
        // Installed again in every init, because cancellationNotice and noticeNeedsCompanyMail
        // install a relay whose port nothing listens on.
        documents::setMailRelay(m_relay);
        m_kept = m_sink.received();
        db::exec(QStringLiteral(
            "insert into cadempresa (codempresa, fantasia, razaosocial, endereco, numero, bairro, cidade, "
            "email, "
            "telefone, telefone2) values (1, 'AUTO CENTRO SÃO JOSÉ', 'SÃO JOSÉ REPAROS LTDA', 'RUA DAS "
            "OFICINAS', "
            "'120', 'CENTRO', 'CAMPINAS', 'contato@autocentro.test', '(19)3232-4545', '(19)99876-5432')"));
        // The stored settings have SSL and TLS both marked S. settingsRoundTrip and
        // restoreDefaults then check how these values change.
        db::exec(
            QStringLiteral("insert into cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail, "
                           "PasswordEmail, HostEmail, SSLEmail, TLSEmail) values (1, 'smtp.antigo.test', "
                           "'25', 'oficina@antigo.test', 'antiga', 'oficina@antigo.test', 'S', 'S')"));
    }
    // Dialogs go first, then the backup folder with any exports left in it, then the database.
    void cleanup() {
        m_ui.reset();
        m_bkp.reset();
        m_db.reset();
    }

    // Addresses in the To field may be separated by ';' or ','. The sink refuses the refused
    // address with a 550 reply, in both direct and thread modes.
    void send_data() {
        QTest::addColumn<bool>("thread");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << false << "Cliente@Exemplo.test; segundo@exemplo.test" << true;
        QTest::newRow("accepted, thread") << true << "Cliente@Exemplo.test, segundo@exemplo.test" << true;
        QTest::newRow("refused") << false << "recusado@exemplo.test" << false;
        QTest::newRow("refused, thread") << true << "recusado@exemplo.test" << false;
    }
    // Success is told only once the server took the message; a refusal keeps the window and its data.
    void send() {
        QFETCH(bool, thread);
        QFETCH(QString, to);
        QFETCH(bool, accepted);
        const QString pdf = exportDocument();
        QVERIFY(!pdf.isEmpty());
        auto window = openWindow(pdf);
        QVERIFY(window);
        child<QLineEdit>(window.get(), QStringLiteral("edtPara"))->setText(to);
        child<QLineEdit>(window.get(), QStringLiteral("edtCC"))
            ->setText(QStringLiteral("copia@exemplo.test"));
        child<QLineEdit>(window.get(), QStringLiteral("edtBCC"))
            ->setText(QStringLiteral("oculta@exemplo.test"));
        child<QCheckBox>(window.get(), QStringLiteral("chkThread"))->setChecked(thread);
        QTest::mouseClick(window->sendButton(), Qt::LeftButton);
        // With the thread box checked, the click returns while sending is still under way. At that
        // point no dialog is shown and the exit button is disabled, and the test waits up to 20 s
        // for sending to end.
        if (thread) {
            QVERIFY(window->sending());
            QCOMPARE(m_ui->describe(), QString());
            QVERIFY(!window->exitButton()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(!window->sending(), 20000);
        }
        // On refusal there is one dialog carrying the server's 550 reply. The window stays open
        // with its fields and the export file intact, and the sink holds nothing new.
        if (!accepted) {
            QCOMPARE(m_ui->shown.size(), 1);
            QCOMPARE(m_ui->shown[0].caption, QStringLiteral("Retifix"));
            QVERIFY2(m_ui->shown[0].text.contains(QStringLiteral("550")), qPrintable(m_ui->shown[0].text));
            QVERIFY(window->isVisible());
            QVERIFY(window->exitButton()->isEnabled());
            QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edtPara"))->text(), to);
            QVERIFY(QFile::exists(pdf));
            QVERIFY(receivedSince().isEmpty());
            return;
        }
        // On success the message is shown, the window closes and the exported PDF is deleted.
        QCOMPARE(m_ui->describe(), kSuccess);
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(pdf));
        const QList<ReceivedMail> received = receivedSince();
        QCOMPARE(received.size(), 1);
        const ReceivedMail& mail = received[0];
        // The envelope sender is the relay's no-reply address, not the stored user, and the sink
        // reports TLS.
        QCOMPARE(mail.envelope.value(QStringLiteral("from")).toString(), m_relay.noReplyAddress);
        QVERIFY(mail.envelope.value(QStringLiteral("tls")).toBool());
        // The envelope lists the To addresses in lower case, then CC, then BCC. Below, BCC is also
        // checked to be missing from the headers.
        QCOMPARE(mail.envelope.value(QStringLiteral("to")).toVariant().toStringList(),
                 QStringList({QStringLiteral("cliente@exemplo.test"), QStringLiteral("segundo@exemplo.test"),
                              QStringLiteral("copia@exemplo.test"), QStringLiteral("oculta@exemplo.test")}));
        const QJsonObject& h = mail.headers;
        // The From name joins the session user's name and the company's trading name, and the
        // address is the relay's no-reply one.
        QCOMPARE(h.value(QStringLiteral("From")).toString(),
                 QStringLiteral("JULIANA - AUTO CENTRO SÃO JOSÉ <naoresponda@oficina.test>"));
        QCOMPARE(h.value(QStringLiteral("Subject")).toString(), QStringLiteral("IMPRESSÃO DE OS"));
        QCOMPARE(h.value(QStringLiteral("Cc")).toString(), QStringLiteral("copia@exemplo.test"));
        QVERIFY(!h.contains(QStringLiteral("Bcc")));
        // Reply-To joins the stored settings address and the company e-mail.
        // Disposition-Notification-To uses the stored address alone.
        QCOMPARE(h.value(QStringLiteral("Reply-To")).toString(),
                 QStringLiteral("oficina@antigo.test, contato@autocentro.test"));
        QCOMPARE(h.value(QStringLiteral("X-Priority")).toString(), QStringLiteral("1"));
        QCOMPARE(h.value(QStringLiteral("Disposition-Notification-To")).toString(),
                 QStringLiteral("oficina@antigo.test"));
        QVERIFY(mail.body.startsWith(QStringLiteral(
            "Olá\n \n \nSegue anexo relatório solicitado em anexo no formato PDF.\n \n \nEmpresa:\n"
            "AUTO CENTRO SÃO JOSÉ\nSÃO JOSÉ REPAROS LTDA\nEndereço: RUA DAS OFICINAS, 120\n")));
        QVERIFY(mail.body.endsWith(QStringLiteral("(19)99876-5432\n \n \nJULIANA")));
        QCOMPARE(mail.attachments.size(), 1);
        const QJsonObject attachment = mail.attachments[0].toObject();
        // The attachment is named after the title, not after the export file's own name.
        QCOMPARE(attachment.value(QStringLiteral("name")).toString(), QStringLiteral("Impressão de OS.pdf"));
        QCOMPARE(attachment.value(QStringLiteral("type")).toString(), QStringLiteral("application/pdf"));
        QVERIFY(mail.attachmentText(0).contains(QStringLiteral("ORDEM 4711 MARIA")));
    }

    // A copy address of five characters is dropped and one of six is kept. With confirmation off,
    // the notification header is absent.
    void copiesAndConfirmation_data() {
        QTest::addColumn<QString>("cc");
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<QString>("ccHeader");
        QTest::newRow("five characters ignored") << "a@b.c" << true << "";
        QTest::newRow("six characters kept") << "ab@c.d" << true << "ab@c.d";
        QTest::newRow("no confirmation") << "" << false << "";
    }
    void copiesAndConfirmation() {
        QFETCH(QString, cc);
        QFETCH(bool, confirmation);
        QFETCH(QString, ccHeader);
        // EmailLogic is used here without a window and with no file; open loads the stored
        // settings before the fields are set.
        documents::EmailLogic logic(QString(), kTitle);
        logic.open();
        logic.para = QStringLiteral("cliente@exemplo.test");
        logic.copia = cc;
        logic.solicitarConfirmacao = confirmation;
        QString error;
        const std::optional<documents::MailMessage> message = logic.message(&error);
        QVERIFY2(message, qPrintable(error));
        // sendMail returns an empty string when the server accepted the message.
        QCOMPARE(documents::sendMail(*message), QString());
        const QList<ReceivedMail> received = receivedSince();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].headers.value(QStringLiteral("Cc")).toString(), ccHeader);
        QCOMPARE(received[0].headers.contains(QStringLiteral("Disposition-Notification-To")), confirmation);
        // The envelope holds the single To address, plus the copy address only when it was kept.
        QCOMPARE(received[0].envelope.value(QStringLiteral("to")).toArray().size(),
                 ccHeader.isEmpty() ? 1 : 2);
    }

    // The window can be left with its exit button or with Escape pressed in a field.
    void exitDeletesExport_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Sair [ESC]") << false;
        QTest::newRow("Esc") << true;
    }
    void exitDeletesExport() {
        QFETCH(bool, escape);
        const QString pdf = exportDocument();
        QVERIFY(QFile::exists(pdf));
        auto window = openWindow(pdf);
        QVERIFY(window);
        // The list's first entry is the export path the window was opened with.
        QCOMPARE(child<QListWidget>(window.get(), QStringLiteral("ListBox1"))->item(0)->text(), pdf);
        if (escape)
            QTest::keyClick(child<QLineEdit>(window.get(), QStringLiteral("edtPara")), Qt::Key_Escape);
        else
            QTest::mouseClick(window->exitButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Leaving the window deletes the export and sends nothing.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(receivedSince().isEmpty());
    }

    // Each export has a file of its own, so a message still being built never takes another one's.
    void exportsNeverShareAFile() {
        const QString first = exportDocument();
        const QString second = exportDocument();
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        // Exports are created under the session's backup folder set in init.
        QVERIFY(first.startsWith(core::session().bkpFolder));
    }

    // The list's first action asks for a file starting from the home folder, and the scripted
    // reply supplies the extra file. After sending, the export is the first attachment and the
    // added file the second, and the added file stays on disk.
    void addedAttachmentIsSent() {
        const QString extra = m_bkp->filePath(QStringLiteral("fotos.txt"));
        QFile file(extra);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("placa ABC1D23");
        file.close();
        auto window = openWindow(exportDocument());
        QVERIFY(window);
        m_ui->reply(ScriptedInteraction::Ask::OpenFile, extra);
        child<QListWidget>(window.get(), QStringLiteral("ListBox1"))->actions().first()->trigger();
        QCOMPARE(m_ui->asked.size(), 1);
        QCOMPARE(m_ui->asked[0].text, QDir::homePath());
        child<QLineEdit>(window.get(), QStringLiteral("edtPara"))
            ->setText(QStringLiteral("cliente@exemplo.test"));
        QTest::mouseClick(window->sendButton(), Qt::LeftButton);
        QCOMPARE(m_ui->describe(), kSuccess);
        QVERIFY(QFile::exists(extra));
        const QList<ReceivedMail> received = receivedSince();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].attachments.size(), 2);
        QCOMPARE(received[0].attachments[1].toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("fotos.txt"));
    }

    // The boxes are not saved (the codes written are D and I), and the stored password is never
    // shown: an empty field keeps it, a typed one replaces it.
    void settingsRoundTrip() {
        auto window = openWindow(QString());
        QVERIFY(window);
        auto* password = child<QLineEdit>(window.get(), QStringLiteral("edPassword"));
        auto* ssl = child<QCheckBox>(window.get(), QStringLiteral("chkSSL"));
        auto* tls = child<QCheckBox>(window.get(), QStringLiteral("chkTLS"));
        // Both boxes load checked from the stored S values, and the password field starts empty.
        QVERIFY(ssl->isChecked() && tls->isChecked());
        QCOMPARE(password->text(), QString());
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edSMTP"))->text(),
                 QStringLiteral("smtp.antigo.test"));
        child<QLineEdit>(window.get(), QStringLiteral("edUserName"))
            ->setText(QStringLiteral(" d'avila@oficina.test "));
        child<QLineEdit>(window.get(), QStringLiteral("edtPorta"))->setText(QStringLiteral("587"));
        const auto storedPassword = [] {
            return db::scalar(QStringLiteral("select PasswordEmail from cadparametos where codfilial=1"))
                .toString();
        };
        QPushButton* save = child<QPushButton>(window.get(), QStringLiteral("btnSalvarConfig"));
        QTest::mouseClick(save, Qt::LeftButton);
        // Saving with an empty password field keeps the stored password.
        QCOMPARE(storedPassword(), QStringLiteral("antiga"));
        password->setText(QStringLiteral("nova'senha"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(storedPassword(), QStringLiteral("nova'senha"));
        // A typed password, apostrophe included, replaces the stored one, and the field is emptied
        // after saving.
        QCOMPARE(password->text(), QString());
        QTest::mouseClick(child<QPushButton>(window.get(), QStringLiteral("btnAtualizar")), Qt::LeftButton);
        QVERIFY(!ssl->isChecked());
        QVERIFY(!tls->isChecked());
        QCOMPARE(password->text(), QString());
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edUserName"))->text(),
                 QStringLiteral("d'avila@oficina.test"));
        QCOMPARE(db::scalar(QStringLiteral(
                                "select concat_ws('|', SSLEmail, TLSEmail, PortaEmail) from cadparametos"))
                     .toString(),
                 QStringLiteral("D|I|587"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // The relay's host, user and port come from the settings file; its password never reaches the table.
    void restoreDefaults() {
        auto window = openWindow(QString());
        QVERIFY(window);
        QTest::mouseClick(child<QPushButton>(window.get(), QStringLiteral("btnRestaurar")), Qt::LeftButton);
        // The user, host, port and SMTP server come from the sink's relay; the stored password is
        // empty, and SSL and TLS become N.
        QCOMPARE(db::scalar(QStringLiteral("select concat_ws('|', UsernameEmail, HostEmail, PasswordEmail, "
                                           "PortaEmail, SMTPMail, SSLEmail, TLSEmail) from cadparametos"))
                     .toString(),
                 QStringLiteral("relay@oficina.test|naoresponda@oficina.test||%1|127.0.0.1|N|N")
                     .arg(m_relay.port));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edSMTP"))->text(),
                 QStringLiteral("127.0.0.1"));
    }

    // The YAHOO preset sets port 465 with SSL on and TLS off. The "none" entry leaves the port as
    // it was.
    void providerPreset() {
        documents::EmailLogic logic(QString(), kTitle);
        logic.open();
        logic.applyProvider(QStringLiteral("YAHOO"));
        QCOMPARE(logic.porta, QStringLiteral("465"));
        QVERIFY(logic.ssl && !logic.tls);
        logic.applyProvider(QStringLiteral("<< NENHUM >>"));
        QCOMPARE(logic.porta, QStringLiteral("465"));
    }

    // The notice is sent either through the working relay or through a relay on a closed port.
    void cancellationNotice_data() {
        QTest::addColumn<bool>("relayUp");
        QTest::newRow("sent") << true;
        QTest::newRow("relay down") << false;
    }
    // A failed notice is kept whole, quotes of the descriptions included, and never stops the caller.
    void cancellationNotice() {
        QFETCH(bool, relayUp);
        // The fixed instant is printed in both the notice heading and its closing "Enviado em"
        // line.
        FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)),
                         QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)));
        // The description holds a double quote and an apostrophe (the apostrophe is doubled in
        // SQL), which must reach the body and the stored row unchanged.
        db::exec(
            QStringLiteral("insert into cadprod (codprod, descricao) values (10, 'PARAFUSO 1/2\" D''AVILA'), "
                           "(11, 'MÃO DE OBRA')"));
        db::exec(QStringLiteral("insert into pedido (numped, codcli, cliente, dtpedido, vlliquido) values "
                                "(4711, 33, 'MARIA D''ÁVILA', '2026-03-01', 1234.5)"));
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, qt, punit, vlliq) values "
                                "(4711, 10, 2, 12.5, 25), (4711, 11, 1.5, 806.3333, 1209.5)"));
        if (!relayUp) {
            // A port that has just been listened on and closed has nothing behind it, so the send
            // fails at connection.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            documents::MailRelay down = m_relay;
            down.port = closed.serverPort();
            closed.close();
            documents::setMailRelay(down);
        }
        const QString body = QStringList{QStringLiteral("Cancelamento de Pedido 05/03/2026 14:30:15"),
                                         QStringLiteral("     "),
                                         QStringLiteral("     "),
                                         QString(61, u'-'),
                                         QStringLiteral("Pedido de: 33 - MARIA D'ÁVILA"),
                                         QStringLiteral("Número   : 4711 de 01/03/2026"),
                                         QStringLiteral("     "),
                                         QStringLiteral("Código   : 10"),
                                         QStringLiteral("Descr.   : PARAFUSO 1/2\" D'AVILA"),
                                         QStringLiteral("Qtde     : 2"),
                                         QStringLiteral("Vl Unit. : 12,50"),
                                         QStringLiteral("Valor    : 25,00"),
                                         QStringLiteral("     "),
                                         QStringLiteral("     "),
                                         QStringLiteral("Código   : 11"),
                                         QStringLiteral("Descr.   : MÃO DE OBRA"),
                                         QStringLiteral("Qtde     : 1,5"),
                                         QStringLiteral("Vl Unit. : 806,33"),
                                         QStringLiteral("Valor    : 1.209,50"),
                                         QStringLiteral("     "),
                                         QStringLiteral("Valor de : R$ 1.234,50"),
                                         QString(61, u'-'),
                                         QStringLiteral(" "),
                                         QStringLiteral("JULIANA"),
                                         QStringLiteral(" "),
                                         QString(),
                                         QStringLiteral("Empresa:"),
                                         QStringLiteral("AUTO CENTRO SÃO JOSÉ"),
                                         QStringLiteral("Endereço: RUA DAS OFICINAS, 120"),
                                         QStringLiteral("Bairro: CENTRO"),
                                         QStringLiteral("Cidade: CAMPINAS"),
                                         QStringLiteral("contato@autocentro.test"),
                                         QStringLiteral("(19)3232-4545"),
                                         QStringLiteral("(19)99876-5432"),
                                         QStringLiteral("Enviado em 05/03/2026 às 14:30:15")}
                                 .join(u'\n');

        // The notice lines are built from order 4711 and then sent to the company's own e-mail.
        documents::enviarAvisoCancelamento(documents::avisoCancelamentoLinhas(4711));

        const QList<ReceivedMail> received = receivedSince();
        const QString stored = db::scalar(QStringLiteral("select concat_ws('|', assunto, destinatario, "
                                                         "Usuario, DataHora is not null) from cademail"))
                                   .toString();
        // When sent, the notice goes only to the company address with no dialog, and no row is
        // kept in cademail.
        if (relayUp) {
            QCOMPARE(m_ui->describe(), QString());
            QCOMPARE(received.size(), 1);
            QCOMPARE(received[0].envelope.value(QStringLiteral("to")).toVariant().toStringList(),
                     QStringList{QStringLiteral("contato@autocentro.test")});
            QCOMPARE(received[0].headers.value(QStringLiteral("Subject")).toString(),
                     QStringLiteral("Cancelamento de Pedido"));
            QCOMPARE(received[0].body, body);
            QCOMPARE(stored, QString());
            return;
        }
        // When sending fails, one dialog starting with "Erro: " is shown and the caller goes on.
        // The subject, recipient, sender name without accents, a timestamp and the full body are
        // kept in cademail.
        QCOMPARE(m_ui->shown.size(), 1);
        QVERIFY2(m_ui->shown[0].text.startsWith(QStringLiteral("Erro: ")), qPrintable(m_ui->shown[0].text));
        QVERIFY(received.isEmpty());
        QCOMPARE(stored,
                 QStringLiteral(
                     "Cancelamento de Pedido|contato@autocentro.test|JULIANA - AUTO CENTRO SAO JOSE|1"));
        QCOMPARE(db::scalar(QStringLiteral("select mensagem from cademail")).toString(), body);
    }

    // A null company e-mail, and one of four characters once trimmed, both skip the notice without
    // a dialog.
    void noticeNeedsCompanyMail_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("none") << "null";
        QTest::newRow("four characters") << "'  a@bc  '";
    }
    void noticeNeedsCompanyMail() {
        QFETCH(QString, email);
        db::exec(QStringLiteral("update cadempresa set email=") + email);
        db::exec(QStringLiteral("insert into pedido (numped, codcli, cliente) values (4712, 33, 'MARIA')"));
        documents::MailRelay down = m_relay;
        down.port = 1; // nothing listens: a send would fail and leave a row
        documents::setMailRelay(down);
        documents::enviarAvisoCancelamento(documents::avisoCancelamentoLinhas(4712));
        QCOMPARE(m_ui->describe(), QString());
        // No row in cademail shows that no send was attempted, since a failed one would have left
        // a row.
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from cademail")).toInt(), 0);
    }

    void relayCheck() {
        // detectarInternet reports true for the sink's relay and false when the port is 1, where
        // nothing listens.
        QVERIFY(documents::detectarInternet(m_relay));
        documents::MailRelay down = m_relay;
        down.port = 1;
        QVERIFY(!documents::detectarInternet(down));
    }
};

// QTEST_MAIN provides the application object the windows need and runs every private slot.
QTEST_MAIN(EmailTest)
#include "tst_email.moc"
