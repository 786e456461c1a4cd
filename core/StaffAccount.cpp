#include "StaffAccount.h"

#include "Connections.h"
#include "Globals.h"
#include "platform/password/Password.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QDateTime>
#include <QSet>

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

UserRole RoleOf(const QString& userType)
{
    const QString t = userType.trimmed();
    if (t.compare(QLatin1String("Admin"), Qt::CaseInsensitive) == 0) return UserRole::Admin;
    if (t.compare(QLatin1String("Superior"), Qt::CaseInsensitive) == 0) return UserRole::Superior;
    return UserRole::Operator;
}

UserRole StaffAccount::role() const { return RoleOf(userType); }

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
// the same wait.
QString keyOf(const QString& loginId) { return loginId.toCaseFolded(); }

QDateTime timeOf(const QVariant& stored)
{
    return QDateTime::fromString(values::FieldText(stored), Qt::ISODateWithMs);
}

// Seconds still to wait after `failures` wrong tries, the last at `last`.
int waitAfter(int failures, const QDateTime& last)
{
    if (failures < FreeTries) return 0;
    const int wait = qMin(LongestWaitSeconds, 1 << qMin(failures - FreeTries, 5));
    // A time that cannot be read, or one ahead of this workstation's clock, waits in full.
    const qint64 passed = last.isValid() ? qMax<qint64>(0, last.msecsTo(ui::now())) : 0;
    const qint64 left = qint64(wait) * 1000 - passed;
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

// The count of a login ID that no account has matters only while it can still
// make a try wait: once its last try lies longer ago than the longest wait it is
// forgotten, and only the newest MaxUnknownIds are kept, so typing made-up IDs
// cannot grow the shared database. (Within that time such an ID waits exactly as
// a known one would.) The count of `key`, the try at hand, is never pushed out.
void forgetUnknownIds(db::Connection& c, const QString& key)
{
    QSet<QString> known;
    for (db::Recordset rs = c.query("SELECT LOGIN_ID FROM STAFF"); !rs.eof(); rs.moveNext())
        known.insert(keyOf(values::FieldText(rs.value(0))));
    const QDateTime now = ui::now();
    QStringList forgotten;
    int kept = 0;
    for (db::Recordset rs = c.query("SELECT LOGIN_ID, LAST_FAILURE FROM LOGINFAIL ORDER BY LAST_FAILURE DESC");
         !rs.eof(); rs.moveNext()) {
        const QString id = values::FieldText(rs.value(0));
        if (known.contains(keyOf(id))) continue;
        const QDateTime last = timeOf(rs.value(1));
        const bool over = !last.isValid() || last.msecsTo(now) > qint64(LongestWaitSeconds) * 1000;
        if (over || (id != key && kept >= MaxUnknownIds - 1)) forgotten << id;
        else if (id != key) ++kept;
    }
    for (const QString& id : forgotten) c.execute("DELETE FROM LOGINFAIL WHERE LOGIN_ID = ?", {id});
}

// What this workstation could not count (a read-only database, one busy past its
// wait) it only reads: the wait already counted still holds.
int waitAsStored(const QString& key)
{
    db::Recordset rs = MainConnection->query("SELECT FAILURES, LAST_FAILURE FROM LOGINFAIL WHERE LOGIN_ID = ?", {key});
    return rs.eof() ? 0 : waitAfter(rs.value("FAILURES").toInt(), timeOf(rs.value("LAST_FAILURE")));
}
}  // namespace

int admit(const QString& loginId)
{
    if (!MainConnection) return 0;
    db::Connection& c = *MainConnection;
    const QString key = keyOf(loginId);
    try {
        db::Transaction t(c);
        forgetUnknownIds(c, key);
        int wait = 0;
        {
            db::Recordset rs = c.query("SELECT FAILURES, LAST_FAILURE FROM LOGINFAIL WHERE LOGIN_ID = ?", {key});
            if (!rs.eof()) wait = waitAfter(rs.value("FAILURES").toInt(), timeOf(rs.value("LAST_FAILURE")));
        }
        if (wait == 0) {
            c.execute("INSERT OR IGNORE INTO LOGINFAIL (LOGIN_ID, FAILURES) VALUES (?, 0)", {key});
            c.execute("UPDATE LOGINFAIL SET FAILURES = FAILURES + 1, LAST_FAILURE = ? WHERE LOGIN_ID = ?",
                      {ui::now().toString(Qt::ISODateWithMs), key});
        }
        t.commit();
        return wait;
    } catch (const db::Error&) {
        return waitAsStored(key);
    }
}

void succeeded(const QString& loginId)
{
    if (!MainConnection) return;
    try {
        MainConnection->execute("DELETE FROM LOGINFAIL WHERE LOGIN_ID = ?", {keyOf(loginId)});
    } catch (const db::Error&) {
        // The count stays; the next right password clears it.
    }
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
    if (const int wait = loginthrottle::admit(loginId); wait > 0) return {std::nullopt, wait};
    // The try is counted already; no lock is held while the password is hashed.
    LoginCheck result{FindStaffByLogin(loginId, password), 0};
    if (result.account) loginthrottle::succeeded(loginId);
    return result;
}

std::optional<StaffAccount> FindStaffByLoginId(const QString& loginId)
{
    if (!MainConnection) return std::nullopt;
    db::Recordset rs = MainConnection->query(
        "SELECT STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE FROM STAFF WHERE LOGIN_ID = ? ORDER BY rowid LIMIT 1",
        {loginId});
    if (rs.eof()) return std::nullopt;
    return fromRow(rs);
}

QList<StaffAccount> StaffAccounts()
{
    QList<StaffAccount> out;
    if (!MainConnection) return out;
    for (db::Recordset rs = MainConnection->query(
             "SELECT STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE FROM STAFF ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        out << fromRow(rs);
    return out;
}

QStringList StaffLoginIds() { return column("SELECT LOGIN_ID FROM STAFF ORDER BY rowid"); }
QStringList StaffNames() { return column("SELECT STAFF_NAME FROM STAFF ORDER BY rowid"); }
