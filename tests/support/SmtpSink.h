#pragma once

#include "documents/MailSender.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace testing {

// What the test server kept of one message: its envelope, and the message read back by the
// server's own parser (attachments saved to files).
struct ReceivedMail {
    QJsonObject envelope;
    QJsonObject headers;
    QString body;
    QJsonArray attachments; // name, type and the path of its saved file
    // The text of a PDF attachment (pdftotext).
    QString attachmentText(int index) const;
};

// A local mail server for the e-mail tests (aiosmtpd). It offers STARTTLS with a certificate made
// here, which the relay is told to trust: the certificate check of the real client stays on.
// Every message it receives is kept, numbered from 1.
class SmtpSink {
public:
    SmtpSink() = default;
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // False when the server did not come up.
    bool start();
    // The relay that reaches it, with a login whose password holds quotes and blanks.
    const documents::MailRelay& relay() const { return m_relay; }
    // Messages received so far.
    int received() const;
    // Message n (from 1).
    ReceivedMail message(int n);

private:
    QTemporaryDir m_certificates;
    QTemporaryDir m_inbox;
    QTemporaryDir m_parts;
    QProcess m_server;
    documents::MailRelay m_relay;
};

} // namespace testing
