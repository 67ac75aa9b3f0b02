/*
 * Hashes and checks login passwords with Argon2id from libargon2. It stores the encoded string,
 * which carries the parameters and the salt. The text is lower-cased and UTF-8 encoded the same
 * way before hashing and before verifying.
 */
#include "app/PasswordHash.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <argon2.h>

namespace app::password {

namespace {
// Interactive-login strength (19 MiB, two passes), well under a tenth of a second here.
constexpr uint32_t kTimeCost = 2;
// Memory cost in KiB: 19 × 1024 = 19456, that is 19 MiB.
constexpr uint32_t kMemoryKiB = 19 * 1024;
constexpr uint32_t kParallelism = 1;
constexpr size_t kSaltLength = 16;
constexpr size_t kHashLength = 32;

QByteArray normalised(const QString& text) {
    return text.toLower().toUtf8();
}
} // namespace

QString hash(const QString& plain) {
    const QByteArray secret = normalised(plain);
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    // Each call draws a fresh 16-byte salt from the system generator, so the same password hashes
    // differently every time.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const size_t length =
        argon2_encodedlen(kTimeCost, kMemoryKiB, kParallelism, kSaltLength, kHashLength, Argon2_id);
    // The buffer starts zero-filled, so fromLatin1 on constData stops at the encoded string's
    // terminator.
    QByteArray encoded(static_cast<qsizetype>(length), '\0');
    const int rc = argon2id_hash_encoded(kTimeCost, kMemoryKiB, kParallelism, secret.constData(),
                                         static_cast<size_t>(secret.size()), salt.constData(), kSaltLength,
                                         kHashLength, encoded.data(), length);
    if (rc != ARGON2_OK)
        qFatal("argon2: %s", argon2_error_message(rc));
    return QString::fromLatin1(encoded.constData());
}

bool isHash(const QString& stored) {
    // Only the Argon2id prefix counts as a hash; any other text is taken as a plain password.
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool verify(const QString& stored, const QString& typed) {
    if (!isHash(stored))
        return stored.compare(typed, Qt::CaseInsensitive) == 0;
    const QByteArray encoded = stored.toLatin1();
    const QByteArray secret = normalised(typed);
    // argon2id_verify reads the parameters and salt from the stored string itself.
    return argon2id_verify(encoded.constData(), secret.constData(), static_cast<size_t>(secret.size())) ==
           ARGON2_OK;
}

} // namespace app::password
