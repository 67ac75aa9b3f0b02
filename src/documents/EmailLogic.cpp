/*
 * Holds the e-mail window's state without its widgets: the message fields, the attachments
 * (starting with the exported PDF), the branch's company row and the branch's mail settings. Every
 * settings query is keyed by the session's branch code. open() must run before message(), because
 * it fills the company row that gives the sender name and a reply-to address. loadSettings,
 * saveSettings and restoreDefaults read and write the branch's settings row, and the stored
 * password is never read back into the fields. newExportPath gives each export its own file in the
 * backup folder, and discardExport removes it afterwards.
 */
#include "documents/EmailLogic.h"

#include "core/Session.h"
#include "db/Database.h"
#include "ui/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace documents {

namespace {

// The session's branch code with only its digits kept, as a number. It is the parameter of every
// branch query here.
qlonglong branch() {
    return ui::SoNumeros(core::session().CODFILIAL).toLongLong();
}

QString text(const QSqlRecord& record, const QString& field) {
    return record.value(field).toString();
}

// Runs a query whose single parameter is the branch. It returns an empty record when no row comes
// back, so fields read from it give empty text.
QSqlRecord firstRow(const QString& sql) {
    QSqlQuery query = db::exec(sql, {branch()});
    return query.next() ? query.record() : QSqlRecord();
}

// A known mail provider, with the server host and port that applyProvider fills in.
struct Provider {
    const char* name;
    const char* host;
    const char* port;
};

// The shared host of the Microsoft services takes all four of their names.
constexpr Provider kProviders[] = {
    {"BOL", "smtps.bol.com.br", "587"},         {"GLOBO", "smtp.globo.com", "587"},
    {"GMAIL", "smtp.gmail.com", "587"},         {"HOTMAIL", "smtp-mail.outlook.com", "587"},
    {"LIVE", "smtp-mail.outlook.com", "587"},   {"MSN", "smtp-mail.outlook.com", "587"},
    {"OUTLOOK", "smtp-mail.outlook.com", "587"}, {"UOL", "smtps.uol.com.br", "587"},
    {"YAHOO", "smtp.mail.yahoo.com", "465"},
};

} // namespace

// withCompanyName adds the legal name after the trade name. The e-mail and phone lines are added
// even when empty.
QStringList companyLines(const QSqlRecord& empresa, bool withCompanyName) {
    QStringList lines{QStringLiteral("Empresa:"), text(empresa, QStringLiteral("fantasia"))};
    if (withCompanyName)
        lines << text(empresa, QStringLiteral("razaosocial"));
    lines << QStringLiteral("Endereço: ") + text(empresa, QStringLiteral("endereco")) + QStringLiteral(", ") +
                 text(empresa, QStringLiteral("numero"))
          << QStringLiteral("Bairro: ") + text(empresa, QStringLiteral("bairro"))
          << QStringLiteral("Cidade: ") + text(empresa, QStringLiteral("cidade"))
          << text(empresa, QStringLiteral("email")) << text(empresa, QStringLiteral("telefone"))
          << text(empresa, QStringLiteral("telefone2"));
    return lines;
}

QSqlRecord branchCompany() {
    return firstRow(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa=?"));
}

QString newExportPath(const QString& title, QString* error) {
    const QString folder = core::session().bkpFolder;
    // The backup folder is created with any missing parents. Failure leaves *error set and returns
    // an empty path.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Não foi possível criar a pasta ") + folder;
        return {};
    }
    // The title names the file only as a hint for whoever opens the folder.
    QString stem = title;
    // Anything but word characters, spaces and hyphens becomes an underscore, so a title such as
    // "Pedido: 12" gives the stem "Pedido_ 12".
    stem.replace(QRegularExpression(QStringLiteral("[^\\w -]")), QStringLiteral("_"));
    // QTemporaryFile replaces the six X with characters that make the name unique in the folder,
    // and opening it creates the file.
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral("-XXXXXX.pdf")));
    // The file is kept after the QTemporaryFile goes out of scope; otherwise it would be deleted
    // on return.
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = QStringLiteral("Não foi possível gravar o arquivo ") + file.fileTemplate() +
                 QStringLiteral(": ") + file.errorString();
        return {};
    }
    return file.fileName();
}

// The export, when there is one, is the first attachment. It is named after the title, not its
// unique file name.
EmailLogic::EmailLogic(const QString& exportPath, const QString& title)
    : m_exportPath(exportPath), m_title(title) {
    if (!exportPath.isEmpty())
        anexos << Attachment{exportPath, title + QStringLiteral(".pdf")};
}

void EmailLogic::open() {
    // The company row is kept for message(), which takes the sender name and a reply-to address
    // from it.
    m_empresa = branchCompany();
    assunto = m_title.toUpper();
    QStringList lines{QStringLiteral("Olá"),
                      QStringLiteral(" "),
                      QStringLiteral(" "),
                      QStringLiteral("Segue anexo relatório solicitado em anexo no formato PDF."),
                      QStringLiteral(" "),
                      QStringLiteral(" ")};
    lines << companyLines(m_empresa, true);
    texto = lines.join(u'\n');
    loadSettings();
}

void EmailLogic::loadSettings() {
    const QSqlRecord row = firstRow(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial=?"));
    smtp = text(row, QStringLiteral("SMTPMail"));
    pop3 = text(row, QStringLiteral("POPMail"));
    porta = text(row, QStringLiteral("PortaEmail"));
    usuario = text(row, QStringLiteral("UsernameEmail"));
    email = text(row, QStringLiteral("HostEmail"));
    // The stored password is only tested for presence. senha is cleared, so the field shows
    // nothing.
    senha.clear();
    m_hasStoredPassword = !text(row, QStringLiteral("PasswordEmail")).isEmpty();
    // Crossed on purpose: the "SSL" box follows the TLS code and the "TLS" box the SSL code.
    ssl = text(row, QStringLiteral("TLSEmail")) == u"S";
    tls = text(row, QStringLiteral("SSLEmail")) == u"S";
}

void EmailLogic::saveSettings() {
    // The authentication choice stays at "DAFAULT" (D) and the TLS type at "IMPLICITO" (I).
    QString sql = QStringLiteral("UPDATE cadparametos SET UsernameEmail=?, PortaEmail=?, SSLEmail='D', "
                                 "HostEmail=?, SMTPMail=?, POPMail=?, TLSEmail='I'");
    // Values follow the placeholders in order. The typed password goes after pop3, and the branch
    // always goes last for the WHERE clause.
    QVariantList values{usuario.trimmed(), porta.trimmed(), email.trimmed(), smtp.trimmed(), pop3.trimmed()};
    if (!senha.trimmed().isEmpty()) {
        sql += QStringLiteral(", PasswordEmail=?");
        values << senha.trimmed();
    }
    db::exec(sql + QStringLiteral(" WHERE codfilial=?"), values << branch());
    // An empty or blank password leaves the stored one and the flag as they were.
    if (!senha.trimmed().isEmpty())
        m_hasStoredPassword = true;
    senha.clear();
}

void EmailLogic::restoreDefaults() {
    const MailRelay relay = mailRelay();
    // The relay's password lives in the settings file only; a provider's old one goes with its account.
    db::exec(QStringLiteral("UPDATE cadparametos SET UsernameEmail=?, HostEmail=?, PasswordEmail='', "
                            "PortaEmail=?, SMTPMail=?, SSLEmail='N', TLSEmail='N' WHERE codfilial=?"),
             {relay.user, relay.senderAddress(), QString::number(relay.port), relay.host, branch()});
    // Reloading shows what was just written, with the password flag now false.
    loadSettings();
}

QStringList EmailLogic::providers() {
    // The first entry stands for no provider; applyProvider finds no match for it and changes
    // nothing.
    QStringList names{QStringLiteral("<< NENHUM >>")};
    for (const Provider& provider : kProviders)
        names << QString::fromLatin1(provider.name);
    return names;
}

void EmailLogic::applyProvider(const QString& name) {
    for (const Provider& provider : kProviders) {
        if (name == QLatin1String(provider.name)) {
            smtp = QString::fromLatin1(provider.host);
            porta = QString::fromLatin1(provider.port);
            // Every known provider switches the SSL box on and the TLS box off. An unknown name
            // leaves all four fields as they were.
            ssl = true;
            tls = false;
        }
    }
}

void EmailLogic::addAttachment(const QString& path) {
    anexos << Attachment{path, QFileInfo(path).fileName()};
}

std::optional<MailMessage> EmailLogic::message(QString* error) const {
    MailMessage mail;
    mail.subject = assunto;
    mail.senderName = core::session().USUARIO + QStringLiteral(" - ") + text(m_empresa, QStringLiteral("fantasia"));
    // Recipients are lowercased before splitting, and none after splitting refuses the message.
    mail.to = splitAddresses(para.toLower());
    if (mail.to.isEmpty()) {
        *error = QStringLiteral("Informe o destinatário.");
        return std::nullopt;
    }
    // Copy fields of five characters or fewer are ignored.
    if (copia.size() > 5)
        mail.cc = splitAddresses(copia);
    if (copiaOculta.size() > 5)
        mail.bcc = splitAddresses(copiaOculta);
    // The relay sends as its own account; answers go to the address the branch gave.
    if (!email.trimmed().isEmpty())
        mail.replyTo << email.trimmed();
    const QString companyMail = text(m_empresa, QStringLiteral("email")).trimmed();
    // The company address is added when it is longer than ten characters and not already listed in
    // any letter case, so an address equal to the settings one is not listed twice.
    if (companyMail.size() > 10 && !mail.replyTo.contains(companyMail, Qt::CaseInsensitive))
        mail.replyTo << companyMail;
    // The relay's support address is the last resort, used only when neither the settings nor the
    // company give one.
    if (mail.replyTo.isEmpty() && !mailRelay().supportAddress.isEmpty())
        mail.replyTo << mailRelay().supportAddress;
    mail.readConfirmation = solicitarConfirmacao;
    QStringList body;
    // The typed text goes in only when enviarTxt is set; the user name always closes the body
    // after two blank lines.
    if (enviarTxt)
        body << texto;
    body << QStringLiteral(" ") << QStringLiteral(" ") << core::session().USUARIO;
    mail.body = body.join(u'\n');
    // Each attachment is read whole into memory. The first unreadable one ends the call without a
    // message.
    for (const Attachment& anexo : anexos) {
        QFile file(anexo.path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Não foi possível ler o anexo ") + anexo.path + QStringLiteral(": ") +
                     file.errorString();
            return std::nullopt;
        }
        mail.attachments << MailAttachment{anexo.name, file.readAll()};
    }
    return mail;
}

void EmailLogic::discardExport() {
    // A file already gone (removed by hand) leaves nothing to do.
    if (!m_exportPath.isEmpty())
        QFile::remove(m_exportPath);
}

} // namespace documents
