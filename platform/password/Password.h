#pragma once
// Staff passwords are kept as salted, slow hashes: "pbkdf2-sha256$ROUNDS$SALT$HASH"
// with a new random salt for every stored password. A hash made with fewer
// rounds than the current count (older installations used 60,000) still verifies
// and is replaced at its owner's next successful login.
#include <QString>
#include <functional>

namespace password {

// The rounds a new hash is made with.
inline constexpr int DefaultRounds = 600000;

// A stored hash with more rounds than this was not made by this program.
inline constexpr int MostRounds = 4 * DefaultRounds;

QString hash(const QString& plain);
QString hashWithRounds(const QString& plain, int count);
bool verify(const QString& plain, const QString& stored);
// Costs what verify() of a new hash costs and matches nothing: a login ID that no
// account has takes as long to refuse as one that has. verify() of a stored value
// that is none of our hashes costs the same, so such a row is not told apart either.
void verifyNothing(const QString& plain);
// True when the stored hash was made with fewer rounds than a new one would be.
bool needsUpgrade(const QString& stored);

// Why a password cannot be stored, or "" when it can: an empty password, one of
// blanks only, or one shorter than this opens an account to anyone who tries.
inline constexpr int MinimumLength = 4;
QString problem(const QString& plain);

// The longest login ID an account can have: the login window takes no longer one
// (counted in UTF-16 code units, as the program's text boxes count). Every place
// that makes an account holds its login ID to it.
inline constexpr int LoginIdLength = 30;
bool loginIdTooLong(const QString& loginId);
// Why a login ID cannot be given to an account ("The Login ID must be at most 30
// characters long!"), or "" when it can. Blank IDs are each caller's own text.
QString loginIdProblem(const QString& loginId);

}  // namespace password
