#pragma once

#include <QString>

namespace app {

// Passwords are kept as salted Argon2id strings. Letter case never mattered to the
// login, so the text is lower-cased before hashing and before checking.
namespace password {

QString hash(const QString& plain);
bool isHash(const QString& stored);
// True when the typed text matches the stored value; a stored value that is not a
// hash yet is compared as plain text, ignoring case (rows from before hashing).
bool verify(const QString& stored, const QString& typed);

} // namespace password
} // namespace app
