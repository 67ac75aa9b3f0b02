/*
 * Builds e-mail and sends it through one SMTP relay with libcurl. The relay lives in a global
 * guarded by a mutex; setMailRelay fills it and mailRelay copies it out. composeMessage turns a
 * MailMessage into multipart MIME text, with helpers for encoded words, quoted names and folded
 * address lists. sendMail composes the text once and hands it to sendOnce, which streams it
 * through readUpload and is retried only after line failures. detectarInternet only opens a TCP
 * connection to the relay.
 */
#include "documents/MailSender.h"

#include <QDateTime>
#include <QMutex>
#include <QTcpSocket>
#include <QUrl>
#include <QUuid>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace documents {

namespace {

// relayLock guards every read and write of installedRelay, so a copy taken on another thread is
// never half-written.
QMutex relayLock;
MailRelay installedRelay;

// Attempts per message, libcurl's connect and whole-transfer limits in seconds, and the wait of
// the TCP probe in milliseconds.
constexpr int kAttempts = 3;
constexpr long kConnectSeconds = 5;
constexpr long kTransferSeconds = 60;
constexpr int kProbeMilliseconds = 3000;

// Only printable ASCII from 0x20 to 0x7e passes; a tab or a line break also sends the text through
// encodedWords.
bool isPlainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters, cut between characters, never inside one.
QByteArray encodedWords(const QString& text) {
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        // A surrogate pair is taken as one character, so a chunk never splits it.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const QByteArray bytes = character.toUtf8();
        // 45 bytes of UTF-8 make 60 base64 characters, which with the 12 of "=?UTF-8?B?" and "?="
        // stay within 75.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // The words are joined by CRLF and a blank, which folds the header across lines.
    return words.join("\r\n ");
}

QByteArray headerText(const QString& text) {
    return isPlainAscii(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray displayName(const QString& name) {
    if (!isPlainAscii(name))
        return encodedWords(name);
    QString quoted = name;
    // Backslashes are escaped before quotes, or the backslashes added for the quotes would be
    // doubled.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

QByteArray addressList(const QStringList& addresses) {
    QList<QByteArray> parts;
    for (const QString& address : addresses)
        parts << address.toUtf8();
    // Addresses go out as typed, one per folded line.
    return parts.join(",\r\n ");
}

// Base64 in lines of 76 characters, as mail servers expect.
QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Every line ends in CRLF, the last one too; empty data gives nothing.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + "\r\n";
    return lines;
}

QByteArray contentType(const QString& name) {
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return "application/pdf";
    if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return "text/plain";
    if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
        name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive))
        return "image/jpeg";
    if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return "image/png";
    return "application/octet-stream";
}

// The read cursor for readUpload; data points at the message that sendMail holds for the whole
// transfer.
struct Upload {
    const QByteArray* data;
    qsizetype sent = 0;
};

// libcurl calls this until it returns 0: each call copies up to size * count bytes from the cursor
// and moves the cursor on.
size_t readUpload(char* buffer, size_t size, size_t count, void* userdata) {
    auto* upload = static_cast<Upload*>(userdata);
    const size_t left = size_t(upload->data->size() - upload->sent);
    const size_t now = std::min(left, size * count);
    std::memcpy(buffer, upload->data->constData() + upload->sent, now);
    upload->sent += qsizetype(now);
    return now;
}

// Failures of the line, not answers of the server: only these are worth another attempt.
bool connectionFailed(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

// *answer: the server's last reply code, 0 when it never answered.
QString sendOnce(const MailMessage& message, const QByteArray& content, const MailRelay& relay, CURLcode* code,
                 long* answer) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        *code = CURLE_FAILED_INIT;
        return QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT));
    }
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(relay.host).arg(relay.port).toUtf8();
    const QByteArray user = relay.user.toUtf8();
    const QByteArray password = relay.password.toUtf8();
    const QByteArray caFile = relay.caFile.toUtf8();
    const QByteArray from = '<' + relay.senderAddress().toUtf8() + '>';
    curl_slist* recipients = nullptr;
    // The envelope holds To, Cc and Bcc; Bcc appears nowhere else.
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& address : *list)
            recipients = curl_slist_append(recipients, ('<' + address.toUtf8() + '>').constData());
    Upload upload{&content};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // libcurl raises no signals, as is needed when it runs on a thread other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferSeconds);
    if (!relay.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    // A password never crosses the line in clear: with a user the server must take STARTTLS.
    const long tls = !relay.startTls ? CURLUSESSL_NONE : relay.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL;
    // With startTls off there is no STARTTLS; without a user TLS is used if the server offers it;
    // with a user it is required.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
    if (!relay.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);

    *code = curl_easy_perform(curl);
    // answer gets the last reply code, or 0 when none came, and is read before cleanup frees the
    // handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, answer);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (*code == CURLE_OK)
        return {};
    // libcurl's detailed message when it wrote one, otherwise the generic text for the code.
    return error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(*code));
}

} // namespace

void setMailRelay(const MailRelay& relay) {
    QMutexLocker lock(&relayLock);
    installedRelay = relay;
}

MailRelay mailRelay() {
    QMutexLocker lock(&relayLock);
    return installedRelay;
}

QStringList splitAddresses(const QString& text) {
    QStringList addresses;
    // "a@x; b@y,, " gives "a@x" and "b@y".
    for (const QString& part : QString(text).replace(u';', u',').split(u','))
        if (!part.trimmed().isEmpty())
            addresses << part.trimmed();
    return addresses;
}

QByteArray composeMessage(const MailMessage& message, const MailRelay& relay) {
    // A fresh UUID gives each message its own boundary.
    const QByteArray boundary = "=_retifix_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray sender = relay.senderAddress().toUtf8();
    QByteArray mail;
    mail += "From: " + displayName(message.senderName) + " <" + sender + ">\r\n";
    if (!message.to.isEmpty())
        mail += "To: " + addressList(message.to) + "\r\n";
    if (!message.cc.isEmpty())
        mail += "Cc: " + addressList(message.cc) + "\r\n";
    if (!message.replyTo.isEmpty())
        mail += "Reply-To: " + addressList(message.replyTo) + "\r\n";
    mail += "Subject: " + headerText(message.subject) + "\r\n";
    mail += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // The domain of the Message-ID is the part of the sender after '@'; with no '@' the whole
    // sender is used.
    mail += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
            sender.mid(sender.indexOf('@') + 1) + ">\r\n";
    mail += "MIME-Version: 1.0\r\nX-Priority: 1\r\nImportance: High\r\n";
    if (message.readConfirmation)
        mail += "Disposition-Notification-To: " +
                (message.replyTo.isEmpty() ? sender : message.replyTo.first().toUtf8()) + "\r\n";
    mail += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";

    QString body = message.body;
    // CRLF is first turned into LF, so existing CRLFs do not become CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    mail += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\n" +
            base64Lines(body.toUtf8());
    for (const MailAttachment& attachment : message.attachments) {
        const QByteArray percent = QUrl::toPercentEncoding(attachment.name);
        // The name appears twice: in Content-Type as plain text or encoded words, and in
        // Content-Disposition percent-encoded as UTF-8.
        mail += "--" + boundary + "\r\nContent-Type: " + contentType(attachment.name) + "; name=\"" +
                headerText(attachment.name) + "\"\r\nContent-Disposition: attachment; filename*=UTF-8''" +
                percent + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(attachment.data);
    }
    mail += "--" + boundary + "--\r\n";
    return mail;
}

QString sendMail(const MailMessage& message, const MailRelay& relay) {
    static std::once_flag curlReady;
    // curl_global_init must run once before any handle is made; call_once keeps it to a single
    // call across threads.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (relay.host.isEmpty())
        return QStringLiteral("Servidor de e-mail não configurado.");
    // The text is composed once, so every attempt sends the same Message-ID, date and boundary.
    const QByteArray content = composeMessage(message, relay);
    QString error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        CURLcode code = CURLE_OK;
        long answer = 0;
        // The loop ends on success, on a failure that is not a line failure, or on a 5xx answer;
        // after three line failures the last error text is returned.
        error = sendOnce(message, content, relay, &code, &answer);
        // A refusal (5xx: no such mailbox, wrong password) would only be refused again.
        if (error.isEmpty() || !connectionFailed(code) || answer / 100 == 5)
            break;
    }
    return error;
}

bool detectarInternet(const MailRelay& relay) {
    if (relay.host.isEmpty())
        return false;
    QTcpSocket socket;
    // Only a TCP connection is tried, with no SMTP exchange, and the call blocks for up to three
    // seconds.
    socket.connectToHost(relay.host, quint16(relay.port));
    return socket.waitForConnected(kProbeMilliseconds);
}

} // namespace documents
