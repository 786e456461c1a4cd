#include "StaffAccount.h"

#include "Globals.h"
#include "Password.h"
#include "Values.h"

namespace {

StaffAccount fromRow(const db::Recordset& rs)
{
    return StaffAccount{values::FieldText(rs.value("STAFF_ID")), values::FieldText(rs.value("STAFF_NAME")),
                        values::FieldText(rs.value("LOGIN_ID")), values::FieldText(rs.value("USERTYPE"))};
}

QStringList column(const char* sql)
{
    QStringList out;
    if (!MainConnection) return out;
    for (db::Recordset rs = MainConnection->query(sql); !rs.eof(); rs.moveNext())
        out << values::FieldText(rs.value(0));
    return out;
}

}  // namespace

bool UserTypeIs(const QString& userType, const QString& role)
{
    return userType.compare(role, Qt::CaseInsensitive) == 0;
}

bool StaffAccount::isAdmin() const { return UserTypeIs(userType, "Admin"); }
bool StaffAccount::isOperator() const { return UserTypeIs(userType, "Operator"); }

void StaffAccount::becomeCurrentUser() const
{
    CurrentStaffId = staffId;
    CurrentStaffName = staffName;
    CurrentUserType = userType;
    CurrentLoginId = loginId;
}

std::optional<StaffAccount> FindStaffByLogin(const QString& loginId, const QString& password)
{
    if (!MainConnection) return std::nullopt;
    db::Recordset rs = MainConnection->query(
        "SELECT STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE FROM STAFF WHERE LOGIN_ID = ? ORDER BY rowid",
        {loginId});
    for (; !rs.eof(); rs.moveNext())
        if (password::verify(password, values::FieldText(rs.value("PASSWORD")))) return fromRow(rs);
    return std::nullopt;
}

std::optional<StaffAccount> FindStaffByName(const QString& staffName)
{
    if (!MainConnection) return std::nullopt;
    db::Recordset rs = MainConnection->query(
        "SELECT STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE FROM STAFF WHERE STAFF_NAME = ? ORDER BY rowid LIMIT 1",
        {staffName});
    if (rs.eof()) return std::nullopt;
    return fromRow(rs);
}

QStringList StaffLoginIds() { return column("SELECT LOGIN_ID FROM STAFF ORDER BY rowid"); }
QStringList StaffNames() { return column("SELECT STAFF_NAME FROM STAFF ORDER BY rowid"); }
