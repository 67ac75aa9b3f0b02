/*
 * Runs a Python SMTP sink script as a child process that stores each received message in an inbox
 * folder, and reads those messages back through the same script. start makes a certificate,
 * launches the server and takes its port from the first line the server prints. message(n) reads
 * n.json as the envelope, then asks the script to parse n.eml, with the parts saved into a second
 * temporary folder.
 */
#include "SmtpSink.h"

#include "LocalCertificate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace testing {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

} // namespace

QString ReceivedMail::attachmentText(int index) const {
    QProcess text;
    // With "-" as its output file, pdftotext writes the text to standard output; a timeout or a
    // failed run gives an empty string.
    text.start(
        QStringLiteral("pdftotext"),
        {attachments.at(index).toObject().value(QStringLiteral("path")).toString(), QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

SmtpSink::~SmtpSink() {
    m_server.kill();
    m_server.waitForFinished();
}

bool SmtpSink::start() {
    const QString cert = m_certificates.filePath(QStringLiteral("cert.pem"));
    const QString key = m_certificates.filePath(QStringLiteral("key.pem"));
    if (!makeLocalCertificate(cert, key))
        return false;
    m_server.start(kPython, {QStringLiteral(SMTP_SINK), QStringLiteral("serve"), m_inbox.path(), cert, key});
    // The server's first output line is its port; no output within ten seconds counts as a failed
    // start.
    if (!m_server.waitForReadyRead(10000))
        return false;
    m_relay.host = QStringLiteral("127.0.0.1");
    m_relay.port = m_server.readLine().trimmed().toInt();
    m_relay.user = QStringLiteral("relay@oficina.test");
    m_relay.password = QStringLiteral("s3nh@ 'x");
    m_relay.caFile = cert;
    m_relay.noReplyAddress = QStringLiteral("naoresponda@oficina.test");
    // A first line that is not a number parses to 0, which also reports failure.
    return m_relay.port > 0;
}

int SmtpSink::received() const {
    return int(QDir(m_inbox.path()).entryList({QStringLiteral("*.eml")}).size());
}

ReceivedMail SmtpSink::message(int n) {
    ReceivedMail mail;
    QFile envelope(m_inbox.filePath(QStringLiteral("%1.json").arg(n)));
    if (envelope.open(QIODevice::ReadOnly))
        mail.envelope = QJsonDocument::fromJson(envelope.readAll()).object();
    QProcess show;
    show.start(kPython, {QStringLiteral(SMTP_SINK), QStringLiteral("show"),
                         m_inbox.filePath(QStringLiteral("%1.eml").arg(n)), m_parts.path()});
    // A failed parse still returns the envelope, with headers, body and attachments left empty.
    if (!show.waitForFinished(30000) || show.exitCode() != 0)
        return mail;
    const QJsonObject shown = QJsonDocument::fromJson(show.readAllStandardOutput()).object();
    mail.headers = shown.value(QStringLiteral("headers")).toObject();
    mail.body = shown.value(QStringLiteral("body")).toString();
    mail.attachments = shown.value(QStringLiteral("attachments")).toArray();
    return mail;
}

} // namespace testing
