/*
 * Mails one checklist page. It asks for addresses, takes a fresh export path, has the caller's
 * writePdf fill it and reads the bytes into an attachment. It then reloads the company row into
 * the session to sign the message and hands the message to documents::sendMail. Once the path
 * exists, the ExportedFile guard deletes the file on every return, after either failure or
 * success.
 */
#include "checklists/ChecklistMail.h"

#include "core/Session.h"
#include "db/Database.h"
#include "documents/EmailLogic.h"
#include "documents/MailSender.h"
#include "ui/Interaction.h"

#include <QFile>
#include <QSqlQuery>

namespace checklists {

namespace {

// Removes the exported page whatever happens to the message: it was made for this one only.
struct ExportedFile {
    QString path;
    // A destructor runs on each early return, so no exit path has to remember the cleanup; an
    // empty path means nothing was created.
    ~ExportedFile() {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

void failed(const QString& reason) {
    // Every failure in this file is shown through this one error box, prefixed with "ERRO".
    ui::showError(QStringLiteral("ERRO\n\n") + reason);
}

} // namespace

void sendChecklistByMail(const std::function<bool(const QString& path)>& writePdf) {
    const std::optional<QString> typed = ui::interaction().inputText(
        QStringLiteral("Enviar relatório por e-mail"), QStringLiteral("Preencha o(s) e-mail(s) abaixo:"), QString());
    // A cancelled dialog (nullopt) or a text of blanks ends the send before any file is created or
    // any query is run.
    if (!typed || typed->trimmed().isEmpty())
        return;

    QString error;
    // When no path can be made, newExportPath leaves the path empty and writes its reason into
    // error, which is shown next.
    ExportedFile pdf{documents::newExportPath(QStringLiteral("CheckList"), &error)};
    if (pdf.path.isEmpty()) {
        failed(error);
        return;
    }
    // No message here: writePdf has already told the user why it failed.
    if (!writePdf(pdf.path))
        return;
    // Declared after pdf, so this QFile is destroyed, and therefore closed, before ExportedFile
    // removes the path.
    QFile file(pdf.path);
    if (!file.open(QIODevice::ReadOnly)) {
        failed(file.errorString());
        return;
    }

    documents::MailMessage message;
    try {
        // The company row is read again on every send and stored in the session. When the table
        // has no row, an empty record is stored, so every value below becomes an empty string.
        QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
        core::session().qryEmpresa = empresa.next() ? empresa.record() : QSqlRecord();
    } catch (const db::Error& e) {
        failed(e.message());
        return;
    }
    const QSqlRecord& company = core::session().qryEmpresa;
    // Reads from the session copy just stored, not from the local query.
    const auto value = [&company](const char* column) { return company.value(QString::fromLatin1(column)).toString(); };
    message.senderName = value("Fantasia");
    // The typed text may hold several addresses; splitAddresses turns it into the list of
    // recipients.
    message.to = documents::splitAddresses(*typed);
    message.subject = QStringLiteral("Check List de Entrada ");
    message.body = QStringLiteral("Empresa: ") + value("Fantasia") + QStringLiteral("\n\nCNPJ: ") + value("cnpj") +
                   QStringLiteral("\n\nTelefone: ") + value("telefone") +
                   QStringLiteral("\n\n\n\n\n\n* Este e-mail foi enviado automaticamente pelo aplicativo da "
                                  "Corvane.Favor não responder. ");
    message.attachments << documents::MailAttachment{QStringLiteral("CheckList.pdf"), file.readAll()};
    file.close();

    // An empty string means the message went out; anything else is the reason it did not.
    const QString refusal = documents::sendMail(message);
    if (!refusal.isEmpty()) {
        failed(refusal);
        return;
    }
    ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("Relatório enviado com sucesso"),
                              ui::Icon::Information);
}

} // namespace checklists
