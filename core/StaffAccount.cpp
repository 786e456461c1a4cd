#include "StaffAccount.h"

#include "Connections.h"
#include "Globals.h"
#include "platform/password/Password.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QDateTime>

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
    // The rows are read and their statement ended before any hash is worked out:
    // a statement left open holds the file's shared lock, and every workstation's
    // commit would wait out the slow hash.
    struct Candidate {
        StaffAccount account;
        QVariant row;
        QString stored;
    };
    QList<Candidate> candidates;
    {
        db::Recordset rs = MainConnection->query(
            "SELECT rowid, STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE FROM STAFF WHERE LOGIN_ID = ? "
            "ORDER BY rowid",
            {loginId});
        for (; !rs.eof(); rs.moveNext())
            candidates << Candidate{fromRow(rs), rs.value("rowid"), values::FieldText(rs.value("PASSWORD"))};
    }
    std::optional<StaffAccount> account;
    QVariant row;
    QString stored;
    for (const Candidate& c : candidates) {
        stored = c.stored;
        if (!password::verify(password, stored)) continue;
        account = c.account;
        row = c.row;
        break;
    }
    // A login ID that no account has costs one check like any other, so IDs
    // cannot be told apart by how long the refusal takes.
    if (candidates.isEmpty()) password::verifyNothing(password);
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
// The count is kept in the database, per login ID case-folded, so that every window
// that checks a password, every workstation and the next start of the program see
// the same wait. A database that cannot be written (read-only, busy past its wait)
// keeps no count, and the login still goes on.
QString keyOf(const QString& loginId) { return loginId.toCaseFolded(); }

template <typename F>
void writing(F write)
{
    if (!MainConnection) return;
    try {
        write(*MainConnection);
    } catch (const db::Error&) {
    }
}
}  // namespace

int secondsToWait(const QString& loginId)
{
    if (!MainConnection) return 0;
    db::Recordset rs = MainConnection->query("SELECT FAILURES, LAST_FAILURE FROM LOGINFAIL WHERE LOGIN_ID = ?",
                                             {keyOf(loginId)});
    if (rs.eof()) return 0;
    const int failures = rs.value("FAILURES").toInt();
    if (failures < FreeTries) return 0;
    const QDateTime last = QDateTime::fromString(values::FieldText(rs.value("LAST_FAILURE")), Qt::ISODateWithMs);
    const int wait = qMin(LongestWaitSeconds, 1 << qMin(failures - FreeTries, 5));
    // A time that cannot be read, or one ahead of this workstation's clock, waits in full.
    const qint64 passed = last.isValid() ? qMax<qint64>(0, last.msecsTo(ui::now())) : 0;
    const qint64 left = qint64(wait) * 1000 - passed;
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

void failed(const QString& loginId)
{
    writing([&](db::Connection& c) {
        c.execute("INSERT OR IGNORE INTO LOGINFAIL (LOGIN_ID, FAILURES) VALUES (?, 0)", {keyOf(loginId)});
        c.execute("UPDATE LOGINFAIL SET FAILURES = FAILURES + 1, LAST_FAILURE = ? WHERE LOGIN_ID = ?",
                  {ui::now().toString(Qt::ISODateWithMs), keyOf(loginId)});
    });
}

void succeeded(const QString& loginId)
{
    writing([&](db::Connection& c) { c.execute("DELETE FROM LOGINFAIL WHERE LOGIN_ID = ?", {keyOf(loginId)}); });
}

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
