#pragma once
// Staff passwords are kept as salted, slow hashes: "pbkdf2-sha256$ROUNDS$SALT$HASH"
// with a new random salt for every stored password.
#include <QString>

namespace password {
QString hash(const QString& plain);
bool verify(const QString& plain, const QString& stored);
}
