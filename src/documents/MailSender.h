#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Every e-mail of the program leaves through one relay account, whose secrets come from the
// settings file; the branch's own mail settings are only kept for the user to see.
namespace documents {

struct MailRelay {
    QString host;
    int port = 587;
    QString user;
    QString password;
    // Off only for a local test server: with it on, an authenticating client refuses to send
    // its password unless the server switches to TLS first.
    bool startTls = true;
    // A certificate file to check the relay's certificate against instead of the system's ones.
    QString caFile;
    QString noReplyAddress; // the sender of every message (the relay account when empty)
    QString supportAddress; // where answers go when nobody else is named

    QString senderAddress() const { return noReplyAddress.isEmpty() ? user : noReplyAddress; }
};

// Set once at start from the settings file.
void setMailRelay(const MailRelay& relay);
MailRelay mailRelay();

struct MailAttachment {
    QString name; // as the recipient sees it
    QByteArray data;
};

struct MailMessage {
    QString senderName;
    QStringList to;
    QStringList cc;
    QStringList bcc; // only in the envelope, never in the headers
    QStringList replyTo;
    QString subject;
    QString body;
    bool readConfirmation = false;
    QList<MailAttachment> attachments;
};

// The addresses of a typed list, split on ";" and ",", blanks trimmed and empty entries left out.
QStringList splitAddresses(const QString& text);
// The message as it goes to the server: UTF-8 plain text with the attachments in base64,
// priority high, from the relay's sender address under senderName.
QByteArray composeMessage(const MailMessage& message, const MailRelay& relay);
// Sends through the relay, up to three attempts when the connection fails; returns the error
// text, empty once the server accepted the message. Safe to call off the interface thread.
QString sendMail(const MailMessage& message, const MailRelay& relay = mailRelay());
// Whether the relay accepts a connection within a few seconds: the check before a notice is sent.
bool detectarInternet(const MailRelay& relay = mailRelay());

} // namespace documents
