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
std::optional<StaffAccount> FindStaffByLogin(const QString& loginId, const QString& password);
// The first staff row (table order) with this staff name.
std::optional<StaffAccount> FindStaffByName(const QString& staffName);
// Every staff row's LOGIN_ID or STAFF_NAME, in table order.
QStringList StaffLoginIds();
QStringList StaffNames();

// True when the user type names the given role, letter case ignored.
bool UserTypeIs(const QString& userType, const QString& role);
