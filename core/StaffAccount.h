#pragma once
// Staff look-ups of the login and the password confirmations. Login ids and staff
// names compare without regard to case (as the database compares text) and reach
// SQL only as parameters; passwords are checked against the stored salted hash.
#include <QString>
#include <QStringList>
#include <optional>

struct StaffAccount {
    QString staffId;
    QString staffName;
    QString loginId;
    QString userType;

    bool isAdmin() const;     // "Admin" in any letter case
    bool isOperator() const;  // "Operator" in any letter case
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
// count lives in the main database, so a new start of the program keeps the wait.
namespace loginthrottle {
inline constexpr int FreeTries = 5;
inline constexpr int LongestWaitSeconds = 30;
// Seconds the login id must still wait before its password is checked; 0: none.
int secondsToWait(const QString& loginId);
void failed(const QString& loginId);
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
// The first staff row (table order) with this staff name.
std::optional<StaffAccount> FindStaffByName(const QString& staffName);
// Every staff row's LOGIN_ID or STAFF_NAME, in table order.
QStringList StaffLoginIds();
QStringList StaffNames();

// True when the user type names the given role, letter case ignored.
bool UserTypeIs(const QString& userType, const QString& role);
