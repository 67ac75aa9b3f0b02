#pragma once

#include "documents/MailSender.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// The company block that closes every message: trade name, (company name,) address, district,
// city, e-mail and phones of the company row.
QStringList companyLines(const QSqlRecord& empresa, bool withCompanyName);
// The company row of the logged-in branch, read now; empty when there is none.
QSqlRecord branchCompany();

// A new file in the backup folder (created when missing) for one exported document: each export
// gets its own name, so a message being sent never carries another document. Empty with *error
// set when the folder or the file can't be made.
QString newExportPath(const QString& title, QString* error);

// The e-mail window without its widgets: its fields, the branch's mail settings and the message
// it sends. The exported document is attached under the document's name, title + ".pdf".
class EmailLogic {
public:
    struct Attachment {
        QString path;
        QString name;
    };

    EmailLogic(const QString& exportPath, const QString& title);

    // Reads the company and the branch's settings and fills subject, text and settings fields.
    void open();

    // "Atualizar Configurações": the branch's settings into the fields, the password never.
    void loadSettings();
    // "Salvar Configurações"; the password only when one was typed.
    void saveSettings();
    // "Restaurar Padrão": the relay's host, user and port from the settings file, no password.
    void restoreDefaults();
    static QStringList providers();
    void applyProvider(const QString& provider);
    void addAttachment(const QString& path);

    // The message "Enviar" sends, every attachment read into it; nullopt with *error when a file
    // can't be read or no recipient was typed.
    std::optional<MailMessage> message(QString* error) const;
    // The exported document is removed once the message was accepted or the window is left.
    void discardExport();

    const QString& exportPath() const { return m_exportPath; }
    const QSqlRecord& company() const { return m_empresa; }
    bool hasStoredPassword() const { return m_hasStoredPassword; }

    // MESAGEM
    QString para;
    QString copia;
    QString copiaOculta;
    QString assunto;
    QString texto;
    // The server tab
    QString smtp;
    QString pop3;
    QString porta;
    QString usuario;
    QString senha; // typed here only; the stored one is never read back
    QString email;
    bool ssl = false;
    bool tls = false;
    // Options
    bool solicitarConfirmacao = true;
    bool enviarTxt = true;
    bool usarThread = false;
    // ANEXOS
    QList<Attachment> anexos;

private:
    QString m_exportPath;
    QString m_title;
    QSqlRecord m_empresa;
    bool m_hasStoredPassword = false;
};

} // namespace documents
