#include "StaffAccount.h"

#include "Globals.h"
#include "Password.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QDateTime>
#include <QHash>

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
    std::optional<StaffAccount> account;
    QVariant row;
    QString stored;
    {
        db::Recordset rs = MainConnection->query(
            "SELECT rowid, STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE FROM STAFF WHERE LOGIN_ID = ? "
            "ORDER BY rowid",
            {loginId});
        for (; !rs.eof() && !account; rs.moveNext()) {
            stored = values::FieldText(rs.value("PASSWORD"));
            if (!password::verify(password, stored)) continue;
            account = fromRow(rs);
            row = rs.value("rowid");
        }
    }
    if (account && password::needsUpgrade(stored)) {
        // The login goes on when the stronger hash cannot be stored now (a
        // read-only or busy database): the next login tries again.
        try {
            MainConnection->execute("UPDATE STAFF SET PASSWORD = ? WHERE rowid = ? AND PASSWORD = ?",
                                    {password::hash(password), row, stored});
        } catch (const db::Error&) {
        }
    }
    return account;
}

namespace loginthrottle {
namespace {
struct Tries {
    int failures = 0;
    QDateTime lastFailure;
};
QHash<QString, Tries>& table()
{
    static QHash<QString, Tries> t;
    return t;
}
QString keyOf(const QString& loginId) { return loginId.toCaseFolded(); }
}  // namespace

int secondsToWait(const QString& loginId)
{
    const auto it = table().constFind(keyOf(loginId));
    if (it == table().constEnd() || it->failures < FreeTries) return 0;
    const int wait = qMin(LongestWaitSeconds, 1 << qMin(it->failures - FreeTries, 5));
    const qint64 passed = it->lastFailure.msecsTo(ui::now());
    const qint64 left = qint64(wait) * 1000 - passed;
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

void failed(const QString& loginId)
{
    Tries& t = table()[keyOf(loginId)];
    ++t.failures;
    t.lastFailure = ui::now();
}

void succeeded(const QString& loginId) { table().remove(keyOf(loginId)); }
void reset() { table().clear(); }

QString waitText(int seconds)
{
    return QStringLiteral("Too many wrong passwords for this Login ID. Please wait %1 second%2 and try again.")
        .arg(seconds)
        .arg(seconds == 1 ? "" : "s");
}
}  // namespace loginthrottle

LoginCheck CheckLogin(const QString& loginId, const QString& password)
{
    if (const int wait = loginthrottle::secondsToWait(loginId); wait > 0) return {std::nullopt, wait};
    LoginCheck result{FindStaffByLogin(loginId, password), 0};
    if (result.account) loginthrottle::succeeded(loginId);
    else loginthrottle::failed(loginId);
    return result;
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
