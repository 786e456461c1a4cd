#include "StaffAccount.h"
#include "CoreTestSeams.h"

#include "Connections.h"
#include "Globals.h"
#include "platform/password/Password.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QDateTime>
#include <QSysInfo>

namespace {

StaffAccount fromRow(const db::Recordset& rs)
{
    return StaffAccount{values::FieldText(rs.value("STAFF_ID")), values::FieldText(rs.value("STAFF_NAME")),
                        values::FieldText(rs.value("LOGIN_ID")), values::FieldText(rs.value("USERTYPE"))};
}

QStringList firstColumn(const char* sql)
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

// Seconds still to wait at `now` after `failures` wrong tries, the last at `last`.
int waitAfter(int failures, const QDateTime& last, const QDateTime& now)
{
    if (failures < FreeTries) return 0;
    const int wait = qMin(LongestWaitSeconds, 1 << qMin(failures - FreeTries, 5));
    // A time that cannot be read waits in full; none lies ahead of `now` (timeNow).
    const qint64 passed = last.isValid() ? qMax<qint64>(0, last.msecsTo(now)) : 0;
    const qint64 left = qint64(wait) * 1000 - passed;
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

QString& workstationSet()
{
    static QString name;
    return name;
}

QString workstation()
{
    if (!workstationSet().isEmpty()) return workstationSet();
    // The computer's own identity, with its name for one made from a copied image.
    static const QString own = QString::fromLatin1(QSysInfo::machineUniqueId()) + '@' + QSysInfo::machineHostName();
    return own;
}

// The time of the count, in milliseconds: its own time, which every workstation
// moves on by what its own clock measured since its last try, so that only the
// time that passed counts, never the time a clock shows. The count's time is the
// latest any workstation reached (the tries of all of them come one after the
// other, each in its write transaction); a workstation's clock gives how much
// passed since its own last try, through how far the count's time was ahead of
// that clock then. A workstation the count has not met yet, or whose clock went
// back, takes the count's time as it stands: its first try is counted as made
// right after the last one of any workstation. The first try on a database takes
// its workstation's clock. So a clock a year ahead or a day behind moves the
// count's time as one on time does.
qint64 timeNow(db::Connection& c, const QDateTime& clock)
{
    const qint64 mine = clock.toMSecsSinceEpoch();
    const QString me = workstation();
    const QVariant latest = c.scalar("SELECT max(SEEN) FROM LOGINCLOCK");
    qint64 now = mine;
    if (!latest.isNull()) {
        now = latest.toLongLong();
        db::Recordset rs = c.query("SELECT AHEAD, SEEN FROM LOGINCLOCK WHERE WORKSTATION = ?", {me});
        if (!rs.eof()) {
            const qint64 measured = mine + rs.value("AHEAD").toLongLong();
            if (measured >= rs.value("SEEN").toLongLong()) now = qMax(now, measured);
        }
    }
    c.execute("INSERT OR REPLACE INTO LOGINCLOCK (WORKSTATION, AHEAD, SEEN) VALUES (?, ?, ?)", {me, now - mine, now});
    c.execute("DELETE FROM LOGINCLOCK WHERE rowid IN (SELECT rowid FROM LOGINCLOCK ORDER BY SEEN DESC, rowid DESC "
              "LIMIT -1 OFFSET ?)",
              {MaxWorkstations});
    return now;
}

// A try stored as made later than now (by a program that kept no count of its
// own time, or written into the file by hand) counts as made now, and ages from
// now on: it neither waits for ever nor leaves the window's newest minutes.
void nothingAheadOf(db::Connection& c, const QDateTime& now, qint64 minute)
{
    const QString stamp = now.toString(Qt::ISODateWithMs);
    c.execute("UPDATE LOGINFAIL SET LAST_FAILURE = ? WHERE LAST_FAILURE > ?", {stamp, stamp});
    const qint64 ahead = c.scalar("SELECT coalesce(sum(TRIES), 0) FROM LOGINBUDGET WHERE MINUTE > ?", {minute}).toLongLong();
    if (ahead > 0) {
        c.execute("INSERT OR IGNORE INTO LOGINBUDGET (MINUTE, TRIES) VALUES (?, 0)", {minute});
        c.execute("UPDATE LOGINBUDGET SET TRIES = TRIES + ? WHERE MINUTE = ?", {ahead, minute});
    }
    c.execute("DELETE FROM LOGINBUDGET WHERE MINUTE > ?", {minute});
    c.execute("UPDATE LOGINBUDGET SET LAST_TRY = ? WHERE LAST_TRY > ?", {now.toMSecsSinceEpoch(), now.toMSecsSinceEpoch()});
}

// Keeps the counts of the MaxCountedIds login IDs tried last and forgets the
// rest, whether an account has the ID or not; the count of `key`, the try at
// hand, is never pushed out. Only a try that made a new row can have passed the
// bound, and that costs one walk over at most that many short rows.
void keepTheNewest(db::Connection& c, const QString& key)
{
    c.execute("DELETE FROM LOGINFAIL WHERE rowid IN (SELECT rowid FROM LOGINFAIL WHERE LOGIN_ID <> ? "
              "ORDER BY LAST_FAILURE DESC, rowid DESC LIMIT -1 OFFSET ?)",
              {key, MaxCountedIds - 1});
}

// The wait a try of any login ID owes to the wrong tries of all IDs together,
// counted by the minute: once SiteBudget of them fall in the last
// SiteWindowMinutes, each further one raises the wait as an ID's own further
// tries do. `minute` is the try's.
int siteWait(db::Connection& c, qint64 minute, const QDateTime& now)
{
    db::Recordset rs = c.query("SELECT coalesce(sum(TRIES), 0), max(LAST_TRY) FROM LOGINBUDGET WHERE MINUTE > ?",
                               {minute - SiteWindowMinutes});
    const int tries = rs.value(0).toInt();
    if (tries < SiteBudget) return 0;
    return waitAfter(tries - SiteBudget + FreeTries, QDateTime::fromMSecsSinceEpoch(rs.value(1).toLongLong()), now);
}

// Counts a wrong try of any login ID in its minute, and keeps the minutes of the
// window only: at most SiteWindowMinutes rows, whatever the workstations' clocks.
void countForTheSite(db::Connection& c, qint64 minute, const QDateTime& now)
{
    c.execute("INSERT OR IGNORE INTO LOGINBUDGET (MINUTE, TRIES) VALUES (?, 0)", {minute});
    c.execute("UPDATE LOGINBUDGET SET TRIES = TRIES + 1, LAST_TRY = max(coalesce(LAST_TRY, 0), ?) WHERE MINUTE = ?",
              {now.toMSecsSinceEpoch(), minute});
    c.execute("DELETE FROM LOGINBUDGET WHERE MINUTE <= ? OR MINUTE NOT IN "
              "(SELECT MINUTE FROM LOGINBUDGET ORDER BY MINUTE DESC LIMIT ?)",
              {minute - SiteWindowMinutes, SiteWindowMinutes});
}

QString tooLongText()
{
    return QStringLiteral("The Login ID is longer than %1 characters, so no account has it.\n\n"
                          "The password was not checked.")
        .arg(LoginIdLength);
}

QString notCountedText(const QString& reason)
{
    return QStringLiteral("This login cannot be counted, because the database cannot be written:\n%1\n\n"
                          "The password was not checked.")
        .arg(reason);
}

QString pleaseWait(int seconds)
{
    return QStringLiteral("Please wait %1 second%2 and try again.").arg(seconds).arg(seconds == 1 ? "" : "s");
}
}  // namespace

Admission admit(const QString& loginId)
{
    const QString key = keyOf(loginId);
    if (password::loginIdTooLong(loginId) || key.size() > LoginIdLength) return {0, tooLongText()};
    if (!MainConnection) return {};
    db::Connection& c = *MainConnection;
    // A try that is not counted is not checked either: where the count cannot be
    // written (a read-only database or journal, one busy past its wait), every
    // try would otherwise be checked without a wait.
    try {
        db::Transaction t(c);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(timeNow(c, ui::now()));
        const qint64 minute = now.toMSecsSinceEpoch() / 60000;
        nothingAheadOf(c, now, minute);
        int wait = 0;
        {
            db::Recordset rs = c.query("SELECT FAILURES, LAST_FAILURE FROM LOGINFAIL WHERE LOGIN_ID = ?", {key});
            if (!rs.eof()) wait = waitAfter(rs.value("FAILURES").toInt(), timeOf(rs.value("LAST_FAILURE")), now);
        }
        const int forTheSite = siteWait(c, minute, now);
        if (wait == 0 && forTheSite == 0) {
            const bool added =
                c.execute("INSERT OR IGNORE INTO LOGINFAIL (LOGIN_ID, FAILURES) VALUES (?, 0)", {key}) > 0;
            c.execute("UPDATE LOGINFAIL SET FAILURES = FAILURES + 1, LAST_FAILURE = ? WHERE LOGIN_ID = ?",
                      {now.toString(Qt::ISODateWithMs), key});
            if (added) keepTheNewest(c, key);
            countForTheSite(c, minute, now);
        }
        t.commit();
        if (wait > 0 && wait >= forTheSite) return {wait, waitText(wait)};
        if (forTheSite > 0) return {forTheSite, siteWaitText(forTheSite)};
        return {0, {}, minute};
    } catch (const db::Error& e) {
        return {0, notCountedText(e.description())};
    }
}

void setWorkstation(const QString& name) { workstationSet() = name; }

void succeeded(const QString& loginId, const Admission& counted)
{
    if (!MainConnection) return;
    try {
        db::Transaction t(*MainConnection);
        MainConnection->execute("DELETE FROM LOGINFAIL WHERE LOGIN_ID = ?", {keyOf(loginId)});
        MainConnection->execute("UPDATE LOGINBUDGET SET TRIES = TRIES - 1 WHERE MINUTE = ? AND TRIES > 0",
                                {counted.countedMinute});
        t.commit();
    } catch (const db::Error&) {
        // The counts stay; the next right password clears the ID's.
    }
}

QString waitText(int seconds)
{
    return "Too many wrong passwords for this Login ID. " + pleaseWait(seconds);
}

QString siteWaitText(int seconds)
{
    return "Too many wrong passwords were typed on this database, for all Login IDs together. " + pleaseWait(seconds);
}
}  // namespace loginthrottle

LoginCheck CheckLogin(const QString& loginId, const QString& password)
{
    ReopenWhereWritableAgain();
    const loginthrottle::Admission admitted = loginthrottle::admit(loginId);
    if (!admitted.refusal.isEmpty()) return {std::nullopt, admitted.waitSeconds, admitted.refusal};
    // The try is counted already; no lock is held while the password is hashed.
    LoginCheck result{FindStaffByLogin(loginId, password), 0, {}};
    if (result.account) loginthrottle::succeeded(loginId, admitted);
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

QStringList StaffLoginIds() { return firstColumn("SELECT LOGIN_ID FROM STAFF ORDER BY rowid"); }
QStringList StaffNames() { return firstColumn("SELECT STAFF_NAME FROM STAFF ORDER BY rowid"); }
