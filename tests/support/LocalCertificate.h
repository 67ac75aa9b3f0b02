#pragma once

#include <QString>

namespace testing {

// A self-signed certificate for 127.0.0.1 (two days), made with openssl for a local stand-in
// server; false when openssl failed.
bool makeLocalCertificate(const QString& certFile, const QString& keyFile);

} // namespace testing
