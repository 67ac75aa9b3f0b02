/*
 * Runs openssl req to write a self-signed certificate and its key, and reports whether the command
 * finished cleanly.
 */
#include "LocalCertificate.h"

#include <QProcess>

namespace testing {

bool makeLocalCertificate(const QString& certFile, const QString& keyFile) {
    QProcess openssl;
    // Output is discarded, so a failure shows only as the false result.
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile});
    // False on a 30-second timeout, a crash, a nonzero exit, or openssl not starting at all.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

} // namespace testing
