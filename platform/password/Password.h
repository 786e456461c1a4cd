#pragma once
// Staff passwords are kept as salted, slow hashes: "pbkdf2-sha256$ROUNDS$SALT$HASH"
// with a new random salt for every stored password. A hash made with fewer
// rounds than the current count (older installations used 60,000) still verifies
// and is replaced at its owner's next successful login.
#include <QString>

namespace password {

// The rounds a new hash is made with.
inline constexpr int DefaultRounds = 600000;
int rounds();
// Tests set a small count so that a hash does not cost half a second; returns the
// previous count. 0 or less restores the default.
int setRounds(int count);

// Slow hashes worked out so far in this process (made, checked, or spent on a
// login ID that no account has): a check that must not happen shows here.
long long hashesWorkedOut();

// A stored hash with more rounds than this was not made by this program.
inline constexpr int MostRounds = 4 * DefaultRounds;

QString hash(const QString& plain);
QString hashWithRounds(const QString& plain, int count);
bool verify(const QString& plain, const QString& stored);
// Costs what verify() of a new hash costs and matches nothing: a login ID that no
// account has takes as long to refuse as one that has.
void verifyNothing(const QString& plain);
// True when the stored hash was made with fewer rounds than a new one would be.
bool needsUpgrade(const QString& stored);

// Why a password cannot be stored, or "" when it can: an empty password, one of
// blanks only, or one shorter than this opens an account to anyone who tries.
inline constexpr int MinimumLength = 4;
QString problem(const QString& plain);

}  // namespace password
