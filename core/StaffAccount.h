#pragma once
// Staff look-ups of the login and the password confirmations. Login ids and staff
// names compare without regard to case (as the database compares text) and reach
// SQL only as parameters; passwords are checked against the stored salted hash.
#include "platform/password/Password.h"

#include <QString>
#include <QStringList>
#include <optional>

// What a user type allows. A type is compared trimmed and without regard to
// letter case; a type that is none of these three (a mistyped "Normal", an empty
// one) gives the least rights, an Operator's.
enum class UserRole { Operator, Superior, Admin };
UserRole RoleOf(const QString& userType);
// The types the staff page stores, spelled so.
inline const QStringList KnownUserTypes{"Admin", "Operator", "Superior"};

struct StaffAccount {
    QString staffId;
    QString staffName;
    QString loginId;
    QString userType;

    // The rights of the account's type (RoleOf).
    UserRole role() const;
    // Makes this account the logged-in user.
    void becomeCurrentUser() const;
};

// The first staff row (table order) with this login id whose password matches.
// A match whose hash was made with fewer rounds than new hashes get is stored
// again with the current rounds.
std::optional<StaffAccount> FindStaffByLogin(const QString& loginId, const QString& password);

// The longest login ID a staff row can have (the staff page, the installer and
// kelvane-mkdb take no more): a longer one belongs to no account, and its try is
// refused before it is counted.
using password::LoginIdLength;

// A login id whose password was typed wrong five times running must wait before
// each further try, longer each time (1, 2, 4 ... up to 30 seconds after the last
// wrong try); a right password resets it. The count lives in the main database, so every workstation and a new start of the
// program share it. Login IDs that an account has and those that none has are
// counted, kept and forgotten by the same rules, so a try tells nothing of which
// IDs exist.
//
// Wrong tries are also counted for all login IDs together: past SiteBudget of them
// in the last SiteWindowMinutes, every further try of any login ID waits as an ID
// past its free tries does (1, 2, 4 ... up to 30 seconds after the last wrong try
// of any ID). So tries of other IDs, which push an ID's count out of the kept ones,
// cost at least the waits that ID would have had: one guesser gets no more tries
// by spreading them over many IDs. A site's clerks mistype far fewer than a
// hundred passwords in ten minutes.
//
// The waits and the ten minutes are measured in the count's own time, not by any
// workstation's clock: each workstation moves it on by what its own clock measured
// since its own last try (LOGINCLOCK keeps how far each clock is off), and it never
// goes back. "The last ten minutes" are the ten minutes of that time before the try
// at hand. A clock a day or a year ahead or behind thus neither makes the others
// wait longer nor lets a try fall out of the window early; a try stored as made
// later than the count's now counts as made now, and ages from then on.
namespace loginthrottle {
inline constexpr int FreeTries = 5;
inline constexpr int LongestWaitSeconds = 30;
inline constexpr int SiteBudget = 100;
inline constexpr int SiteWindowMinutes = 10;
// Login IDs whose counts are kept at most: a count stays until a right password
// clears it or until this many other IDs have been tried since its last try. With
// IDs of at most LoginIdLength characters (90 bytes in UTF-8), a count and a
// time of 23 bytes, LOGINFAIL then holds at most 1,000 rows of at most 121 bytes
// of values each: about 240 KB of the file with the index of its key. The count of
// all IDs (LOGINBUDGET) is one row per minute of the last SiteWindowMinutes, three
// numbers each: at most 10 rows.
inline constexpr int MaxCountedIds = 1000;
// Workstations whose clocks the count keeps (LOGINCLOCK, one short row each): one
// forgotten takes the count's time as it stands at its next try.
inline constexpr int MaxWorkstations = 200;
// Whether a try may go on to the password check. It may when `refusal` is empty:
// the try is then counted as a wrong one already (the check and the count are one
// short write transaction, so workstations trying at once share one wait). Else
// `refusal` says why the password is not checked: the login id must still wait
// `waitSeconds` (for its own tries or for those of all IDs together), it is longer
// than any login id, or the try cannot be counted (a database that cannot be
// written): a try that is not counted is not checked. `countedMinute` is the
// minute of all IDs' count that the try was counted in.
struct Admission {
    int waitSeconds = 0;
    QString refusal;
    qint64 countedMinute = -1;
};
Admission admit(const QString& loginId);
// A right password: the count of the login id is cleared, and the try is taken
// off the count of all IDs again (it was no wrong one).
void succeeded(const QString& loginId, const Admission& counted);
// "Too many wrong passwords for this Login ID ... wait N seconds"
QString waitText(int seconds);
// "Too many wrong passwords ... on this database ... wait N seconds"
QString siteWaitText(int seconds);
}  // namespace loginthrottle

// A login try through the throttle: the account when the password matches, or
// none. `unchecked` holds, to be shown, why the password was not even checked
// (loginthrottle::Admission); `waitSeconds` > 0 when that is the wait.
struct LoginCheck {
    std::optional<StaffAccount> account;
    int waitSeconds = 0;
    QString unchecked;
};
LoginCheck CheckLogin(const QString& loginId, const QString& password);
// The staff row with this login id (login ids are unique).
std::optional<StaffAccount> FindStaffByLoginId(const QString& loginId);
// Every staff row, in table order.
QList<StaffAccount> StaffAccounts();
// Every staff row's LOGIN_ID or STAFF_NAME, in table order.
QStringList StaffLoginIds();
QStringList StaffNames();
