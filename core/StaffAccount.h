#pragma once
// Staff look-ups of the login and the password confirmations. Login ids and staff
// names compare without regard to case (as the database compares text) and reach
// SQL only as parameters; passwords are checked against the stored salted hash.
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

// A login id whose password was typed wrong five times running must wait before
// each further try, longer each time (1, 2, 4 ... up to 30 seconds after the last
// wrong try); a right password resets it. Time comes from the program's clock. The
// count lives in the main database, so every workstation and a new start of the
// program share it.
namespace loginthrottle {
inline constexpr int FreeTries = 5;
inline constexpr int LongestWaitSeconds = 30;
// Counts of login ids that no account has, kept at most.
inline constexpr int MaxUnknownIds = 1000;
// Seconds the login id must still wait before its password may be checked, or 0,
// and then the try is counted as a wrong one: the check and the count are one
// short write transaction, so workstations trying at once share one wait.
int admit(const QString& loginId);
// A right password: the count of the login id is cleared.
void succeeded(const QString& loginId);
// "Too many wrong passwords ... wait N seconds"
QString waitText(int seconds);
}  // namespace loginthrottle

// A login try through the throttle: the account when the password matches, or
// none; `waitSeconds` > 0 when the try was refused unchecked because the login id
// must wait.
struct LoginCheck {
    std::optional<StaffAccount> account;
    int waitSeconds = 0;
};
LoginCheck CheckLogin(const QString& loginId, const QString& password);
// The staff row with this login id (login ids are unique).
std::optional<StaffAccount> FindStaffByLoginId(const QString& loginId);
// Every staff row, in table order.
QList<StaffAccount> StaffAccounts();
// Every staff row's LOGIN_ID or STAFF_NAME, in table order.
QStringList StaffLoginIds();
QStringList StaffNames();
