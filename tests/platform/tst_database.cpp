#include "platform/db/Database.h"
#include "ActingAccount.h"
#include "FileRights.h"
#include "PlantedNodes.h"
#include "QueryPlans.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"
#include "platform/db/DbTestSeams.h"
#include "platform/disk/DiskTestSeams.h"
#include "platform/disk/PlantedFiles.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using filerights::Untouched;

QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        return e.description();
    }
    return QString();
}

// The database folder of an installation for every user: the installing account
// 41000 and its group own it and the database (0660, its journal not made yet);
// the clerks 41001 and 41002 are members of that group, each with a primary group
// of its own.
struct SharedFolder {
    static constexpr uid_t Owner = 41000;
    static constexpr gid_t Staff = 41000;
    QTemporaryDir top;
    QString folder, database;
    explicit SharedFolder(mode_t folderMode = 02770, const QString& name = "zorvic2000.mdb",
                          const QByteArray& key = "secret")
    {
        ::chmod(QFile::encodeName(top.path()).constData(), 0755);
        folder = top.path() + "/data";
        database = folder + "/" + name;
        QDir().mkpath(folder);
        {
            auto c = db::Connection::open(database, key, db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (a)");
            c->execute("INSERT INTO t VALUES (1)");
        }
        QFile::remove(database + "-journal");
        for (const QString& p : {folder, database}) {
            [[maybe_unused]] const int r = ::chown(QFile::encodeName(p).constData(), Owner, Staff);
        }
        ::chmod(QFile::encodeName(folder).constData(), folderMode);
        ::chmod(QFile::encodeName(database).constData(), 0660);
    }
};

// What a clerk of that group does: writes a row, or says why not.
QString clerkWrites(uid_t clerk, const QString& database, const QString& journalMode = "TRUNCATE")
{
    const ActingAccount as(clerk, clerk, {SharedFolder::Staff, gid_t(clerk)}, 077);
    if (!as.acts()) return "not acting as " + QString::number(clerk);
    return failureOf([&] {
        auto c = db::Connection::open(database, "secret");
        c->execute("PRAGMA journal_mode = " + journalMode);
        c->execute("INSERT INTO t VALUES (?)", {int(clerk)});
    });
}

struct Rights {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    static Rights of(const QString& path)
    {
        struct stat st{};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return {st.st_uid, st.st_gid, st.st_mode & 07777};
    }
    bool operator==(const Rights&) const = default;
};

}  // namespace

namespace QTest {
template <>
inline char* toString(const Rights& r)
{
    return qstrdup(QString("%1:%2 %3").arg(r.uid).arg(r.gid).arg(r.mode, 4, 8, QChar('0')).toLatin1().constData());
}
}  // namespace QTest

// The message for a link under a database's name, with the command that removes it
// (`sudo` where the account may not take the name out of its folder).
QString linkTold(const QString& link, const QString& target, bool sudo = false)
{
    return "The file " + link + " is a symbolic link" + (target.isEmpty() ? QString() : " to " + target)
           + ". The files of a database are never opened through a link, so nothing was written through it. "
             "Remove the link and try again: " + (sudo ? "sudo " : "") + filemodes::mendTool() + " --remove-planted "
           + link;
}

// Runs a command a message proposes, as it stands, without its "sudo" (the test is
// the super-user): its exit code.
int runAsPrinted(const QString& command)
{
    QProcess sh;
    sh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sh.start("/bin/sh", {"-c", QString(command).remove(QRegularExpression("(^|(?<= ))sudo "))});
    if (!sh.waitForFinished(30000)) return -1;
    return sh.exitStatus() == QProcess::NormalExit ? sh.exitCode() : -1;
}

class tst_database : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    // The commands the messages propose name the tool as built here.
    void initTestCase() { filemodes::setMendTool(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/db/kelvane-mkdb"); }

    // A link planted under the name of a file the engine makes beside a database
    // (the journal in each rollback mode, the WAL and its shared memory) is never
    // followed, for the encrypted database as for the plain ones: the work is refused
    // with a message that names the link, the file the link names keeps its bytes,
    // its mode and its owner (the database belongs to another user, whose rights a
    // super-user's journal takes), and the database keeps its rows.
    void linksBesideADatabaseAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("journalMode");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("dangling");  // the link names nothing
        for (const QByteArray& key : {QByteArray("secret"), QByteArray()}) {
            const char* which = key.isEmpty() ? "plain" : "encrypted";
            for (const char* mode : {"DELETE", "TRUNCATE", "PERSIST"})
                QTest::addRow("%s, journal in %s mode", which, mode) << "-journal" << mode << key << false;
            QTest::addRow("%s, journal naming nothing", which) << "-journal" << "TRUNCATE" << key << true;
            QTest::addRow("%s, WAL", which) << "-wal" << "WAL" << key << false;
            QTest::addRow("%s, shared memory", which) << "-shm" << "WAL" << key << false;
        }
    }
    void linksBesideADatabaseAreNeverFollowed()
    {
        QFETCH(QString, side);
        QFETCH(QString, journalMode);
        QFETCH(QByteArray, key);
        QFETCH(bool, dangling);
        QTemporaryDir folder;
        const QString path = folder.filePath("zorvic2000.mdb");
        {
            auto c = db::Connection::open(path, key, db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (a)");
            c->execute("INSERT INTO t VALUES (1)");
        }
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0 || ::geteuid() != 0);
        const QString target = folder.filePath("private.txt");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("another member's own file");
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        if (dangling) QFile::remove(target);
        const Untouched before = Untouched::of(target);
        // The journal the first connection kept (it is truncated, not removed) goes
        // first, as a member who may write into the folder could remove it.
        QFile::remove(path + side);
        QVERIFY(QFile::link(target, path + side));

        const QString message = failureOf([&] {
            auto c = db::Connection::open(path, key);
            c->execute("PRAGMA journal_mode = " + journalMode);
            c->execute("INSERT INTO t VALUES (2)");
            c->scalar("SELECT count(*) FROM t");
        });
        QCOMPARE(message, linkTold(path + side, target));
        QVERIFY(Untouched::of(target) == before);
        QCOMPARE(QFileInfo::exists(target), !dangling);
        QVERIFY(QFileInfo(path + side).isSymLink());

        QVERIFY(QFile::remove(path + side));
        auto c = db::Connection::open(path, key);
        QCOMPARE(c->scalar("SELECT min(a) FROM t").toInt(), 1);
    }

    // In a database folder a staff group shares, a file the engine makes beside the
    // database (the journal, or the WAL and its shared memory) takes the database's
    // group and mode, whichever member makes it, whatever that member's primary
    // group and creation mask (077), in a set-group-ID folder as in one made before
    // folders were: the other member writes after it, and both rows are kept.
    void sideFilesTakeTheDatabasesGroupAndMode_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("journalMode");
        QTest::addColumn<QStringList>("sides");
        for (const int folderMode : {02770, 0770}) {
            const char* folder = folderMode & 02000 ? "set-group-ID folder" : "plain folder";
            QTest::addRow("%s, journal", folder) << folderMode << "TRUNCATE" << QStringList{"-journal"};
            QTest::addRow("%s, WAL", folder) << folderMode << "WAL" << QStringList{"-wal", "-shm"};
        }
    }
    void sideFilesTakeTheDatabasesGroupAndMode()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, journalMode);
        QFETCH(QStringList, sides);
        if (!ActingAccount::possible()) QSKIP("acting as two clerks takes the super-user");
        SharedFolder shared{mode_t(folderMode)};
        if (!ActingAccount::reachableByEveryAccount(shared.folder))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        QStringList made;
        {
            const ActingAccount as(41001, 41001, {SharedFolder::Staff, 41001}, 077);
            QVERIFY(as.acts());
            auto c = db::Connection::open(shared.database, "secret");
            c->execute("PRAGMA journal_mode = " + journalMode);
            c->execute("INSERT INTO t VALUES (2)");
            // The WAL and its shared memory go with the last connection: seen while open.
            for (const QString& side : sides) {
                const Rights r = Rights::of(shared.database + side);
                QCOMPARE(r, (Rights{41001, SharedFolder::Staff, 0660}));
            }
        }
        QCOMPARE(clerkWrites(41002, shared.database, journalMode), QString());
        QCOMPARE(db::Connection::open(shared.database, "secret")->scalar("SELECT group_concat(a) FROM t").toString(),
                 QString("1,2,41002"));
    }

    // A file of the database that a member may not write, or may not make, is named
    // with its owner, group and mode and the commands that let the group write it,
    // in place of the engine's "disk I/O error" or "unable to open database file";
    // nothing is written, the rows stay, and the commands, run as they stand, let the
    // member write.
    void aFileTheMemberCannotWriteIsNamedWithItsMend()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        struct Case {
            const char* name;
            const char* file;  // beside the database, or "" for the database itself
            uid_t uid;
            gid_t gid;
            mode_t mode;
            mode_t folderMode;
            const char* said;  // %1 the file, %2 its folder
        };
        const QString writable = "The file %1 cannot be written by this account: it belongs to ";
        const QString told = " Nothing was written to the database. To let the staff group's members ";
        const QList<Case> table = {
            {"another member's journal, 0600", "-journal", 41002, 41002, 0600, 02770,
             "41002, group 41002, mode 0600.|write it: sudo TOOL --mend 41000 660 %1"},
            {"the journal an installation left, 0640", "-journal", 41000, 41000, 0640, 02770,
             "41000, group 41000, mode 0640.|write it: sudo TOOL --mend 41000 660 %1"},
            {"a journal of another member's primary group", "-journal", 41002, 41002, 0660, 0770,
             "41002, group 41002, mode 0660.|write it: sudo TOOL --mend 41000 660 %1"},
            {"the database, read-only to the group", "", 41000, 41000, 0640, 02770,
             "41000, group 41000, mode 0640.|write it: sudo TOOL --mend 41000 660 %1"},
            {"a folder the group may not write", nullptr, 0, 0, 0, 02750, nullptr},
        };
        for (const Case& c : table) {
            SharedFolder shared{c.folderMode};
            if (!ActingAccount::reachableByEveryAccount(shared.folder))
                QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
            QString expected;
            const QString journal = shared.database + "-journal";
            if (!c.file) {
                expected = "The file " + journal + " cannot be made by this account: its folder " + shared.folder
                           + " belongs to 41000, group 41000, mode 2750." + told + "make it: sudo " + filemodes::mendTool()
                           + " --mend-folder 41000 2770 " + shared.folder;
            } else {
                const QString file = shared.database + c.file;
                if (*c.file) QFile(file).open(QIODevice::WriteOnly);
                QVERIFY(::chown(QFile::encodeName(file).constData(), c.uid, c.gid) == 0);
                QVERIFY(::chmod(QFile::encodeName(file).constData(), c.mode) == 0);
                const QStringList said = QString(c.said).arg(file).replace("TOOL", filemodes::mendTool()).split('|');
                expected = writable.arg(file) + said[0] + told + said[1];
            }
            const QString refused = clerkWrites(41001, shared.database);
            QVERIFY2(refused == expected, qPrintable(QString(c.name) + ":\n" + refused + "\n" + expected));
            QCOMPARE(db::Connection::open(shared.database, "secret")->scalar("SELECT count(*) FROM t").toInt(), 1);
            QCOMPARE(runAsPrinted(refused.section(": ", -1)), 0);
            QVERIFY2(clerkWrites(41001, shared.database).isEmpty(), c.name);
            QCOMPARE(Rights::of(journal).gid, SharedFolder::Staff);
        }
    }

    // The commands a message proposes run as printed whatever the names hold
    // (blanks, quotes, a dollar sign, a back-quote): the mend lets the member write,
    // and the tool gives no file more for others than it has.
    void theProposedCommandsRunAsPrinted()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        SharedFolder shared{02770, "it's a $HOME `id` \"base\".mdb"};
        if (!ActingAccount::reachableByEveryAccount(shared.folder))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        QVERIFY(::chmod(QFile::encodeName(shared.database).constData(), 0640) == 0);
        const QString refused = clerkWrites(41001, shared.database);
        QVERIFY2(refused.contains(" --mend 41000 660 '"), qPrintable(refused));
        const QString word = filemodes::shellWord(shared.database);
        QCOMPARE(runAsPrinted(filemodes::mendTool() + " --mend 41000 666 " + word), 1);
        QCOMPARE(Rights::of(shared.database).mode, mode_t(0640));
        QCOMPARE(runAsPrinted(refused.section(": ", -1)), 0);
        QCOMPARE(clerkWrites(41001, shared.database), QString());
        QCOMPARE(Rights::of(shared.database + "-journal"), (Rights{41001, SharedFolder::Staff, 0660}));
    }

    // A member who swaps a file of the database folder for a link and back: the
    // engine's open for writing meets the link, and its open for reading, which it
    // tries next, would find the file back in place; or the database itself stands
    // as a link while a connection that has it open writes. The work is refused,
    // naming the link as its cause (not the file's rights, nor "attempt to write a
    // readonly database"), the file the link named is untouched, and once the swap
    // is over the same work goes through. The swap is made at the very opens it
    // aims at, through the engine's open watch, so every run meets it alike.
    void aSwapForALinkAndBackIsToldAsTheLink_data()
    {
        QTest::addColumn<QString>("watched");  // the file whose open for writing sets the swap off,
                                               // "none": swapped before the work, back after it
        QTest::addColumn<QString>("side");     // the file swapped: "" the database itself
        QTest::newRow("the database, as it is opened") << "" << "";
        QTest::newRow("the database, while a connection that has it open writes") << "none" << "";
        QTest::newRow("the journal, as it is opened") << "-journal" << "-journal";
    }
    void aSwapForALinkAndBackIsToldAsTheLink()
    {
        QFETCH(QString, watched);
        QFETCH(QString, side);
        QTemporaryDir folder;
        const QString path = folder.filePath("zorvic2000.mdb");
        const QString swapped = path + side;
        auto owner = db::Connection::open(path, "secret", db::Connection::Mode::Create);
        owner->execute("CREATE TABLE t (a)");
        owner->execute("INSERT INTO t VALUES (1)");  // the journal stays, cut to nothing
        QVERIFY(QFileInfo(path + "-journal").isFile());
        const QString target = folder.filePath("private.txt");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("another member's own file");
        }
        const Untouched before = Untouched::of(target);
        const QByteArray name = QFile::encodeName(swapped);
        const QByteArray away = name + ".away";
        int swaps = 0;
        bool linked = false;
        const auto swap = [&] {
            linked = ::rename(name.constData(), away.constData()) == 0
                     && ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
            ++swaps;
        };
        const auto swapBack = [&] {
            linked = !(::unlink(name.constData()) == 0 && ::rename(away.constData(), name.constData()) == 0);
        };
        const db::OpenWatch previous = db::setOpenWatch([&](const char* opened, int flags, bool done) {
            if (QFile::encodeName(path + watched) != opened) return;
            if (!done && !linked && swaps == 0 && (flags & O_ACCMODE) != O_RDONLY) swap();
            else if (done && linked) swapBack();
        });
        const auto unwatch = qScopeGuard([&] { db::setOpenWatch(previous); });
        db::ConnectionPtr c = watched.isEmpty() ? nullptr : db::Connection::open(path, "secret");
        if (watched == "none") swap();
        const QString message = failureOf([&] {
            if (!c) c = db::Connection::open(path, "secret");
            c->execute("INSERT INTO t VALUES (2)");
        });
        if (linked) swapBack();
        QCOMPARE(swaps, 1);
        QVERIFY(!linked && QFileInfo(swapped).isFile() && !QFileInfo(swapped).isSymLink());
        QCOMPARE(message, linkTold(swapped, target));
        QVERIFY(Untouched::of(target) == before);
        if (!c) c = db::Connection::open(path, "secret");
        c->execute("INSERT INTO t VALUES (3)");
        QCOMPARE(owner->scalar("SELECT group_concat(a) FROM t").toString(), QString("1,3"));
    }

    // A database the clerk could only read when its connection was opened: once the
    // clerk may write it, the connection says so and, opened again in its place,
    // writes, unless it holds tables of its own that a new handle would not have.
    // An open again that was refused is what the next write tells.
    void aConnectionOpenedForReadingOnlyIsOpenedAgainOnceWritable()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        SharedFolder shared;
        if (!ActingAccount::reachableByEveryAccount(shared.folder))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        QVERIFY(::chmod(QFile::encodeName(shared.database).constData(), 0640) == 0);
        const ActingAccount clerk(41001, 41001, {SharedFolder::Staff, 41001}, 077);
        QVERIFY(clerk.acts());
        auto c = db::Connection::open(shared.database, "secret");
        QVERIFY(!failureOf([&] { c->execute("INSERT INTO t VALUES (2)"); }).isEmpty());
        QVERIFY(!c->readOnlyButWritableNow());
        {
            const ActingAccount::SuperUser root;
            QVERIFY(::chmod(QFile::encodeName(shared.database).constData(), 0660) == 0);
        }
        QVERIFY(c->readOnlyButWritableNow());
        c->execute("CREATE TEMP TABLE shown (a)");
        QVERIFY(!c->readOnlyButWritableNow());
        c->execute("DROP TABLE shown");
        QVERIFY(c->readOnlyButWritableNow());
        // Refused (here by a key that is not the database's), the write that needed
        // it gives the refusal's words, not the rights the file no longer has.
        const QString refused = failureOf([&] { c->reopen("not the key"); });
        QVERIFY(!refused.isEmpty());
        QCOMPARE(failureOf([&] { c->execute("INSERT INTO t VALUES (2)"); }), refused);
        QVERIFY(c->readOnlyButWritableNow());
        c->reopen("secret");
        QVERIFY(!c->readOnlyButWritableNow());
        c->execute("INSERT INTO t VALUES (3)");
        QCOMPARE(c->scalar("SELECT group_concat(a) FROM t").toString(), QString("1,3"));
    }

    // The advice given to a member who may only read the database, followed by the
    // super-user after the member put something else under the name: a link to a
    // file of the super-user's alone, or a second name of that file. The command
    // never reaches that file (its owner, mode and bytes stay), and says what it
    // left. The member's next write, after the connection was opened again,
    // names the link as a link with what it names (not as a file of the member's,
    // mode 0777), and the command it proposes, followed as the super-user,
    // removes the link alone. With the database back, the first advice followed
    // lets the member write.
    void theAdviceFollowedAsTheSuperUserNeverReachesWhatAMemberPlanted()
    {
        if (!ActingAccount::possible()) QSKIP("following the advice as the super-user takes the super-user");
        SharedFolder shared;
        if (!ActingAccount::reachableByEveryAccount(shared.folder))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        const QByteArray database = QFile::encodeName(shared.database);
        QVERIFY(::chmod(database.constData(), 0640) == 0);
        const QString rootsOwn = shared.top.filePath("roots-own");
        {
            QFile f(rootsOwn);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the super-user's own bytes");
        }
        QVERIFY(::chown(QFile::encodeName(rootsOwn).constData(), 0, 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(rootsOwn).constData(), 0600) == 0);
        const Untouched before = Untouched::of(rootsOwn);
        const QByteArray away = database + ".away";
        const auto rootsOwnKept = [&] {
            const ActingAccount::SuperUser root;
            return Untouched::of(rootsOwn) == before;
        };

        const ActingAccount clerk(41001, 41001, {SharedFolder::Staff, 41001}, 077);
        QVERIFY(clerk.acts());
        auto c = db::Connection::open(shared.database, "secret");
        const QString advised = failureOf([&] { c->execute("INSERT INTO t VALUES (2)"); });
        const QString mend = "sudo " + filemodes::mendTool() + " --mend 41000 660 " + shared.database;
        QVERIFY2(advised.endsWith(": " + mend), qPrintable(advised));

        // A second name of the super-user's file.
        {
            const ActingAccount::SuperUser root;
            QVERIFY(::rename(database.constData(), away.constData()) == 0);
            QVERIFY(::link(QFile::encodeName(rootsOwn).constData(), database.constData()) == 0);
            QVERIFY(runAsPrinted(mend) != 0);
            QVERIFY(rootsOwnKept());
            QVERIFY(::unlink(database.constData()) == 0);
        }
        // A link to it, put there by the member.
        QVERIFY(::symlink(QFile::encodeName(rootsOwn).constData(), database.constData()) == 0);
        {
            const ActingAccount::SuperUser root;
            QVERIFY(runAsPrinted(mend) != 0);
        }
        QVERIFY(rootsOwnKept());
        // Told as the link it is, before the connection is opened again as after.
        QCOMPARE(failureOf([&] { c->execute("INSERT INTO t VALUES (2)"); }), linkTold(shared.database, rootsOwn));
        QVERIFY(c->readOnlyButWritableNow());
        QCOMPARE(failureOf([&] { c->reopen("secret"); }), linkTold(shared.database, rootsOwn));
        const QString told = failureOf([&] { c->execute("INSERT INTO t VALUES (2)"); });
        QCOMPARE(told, linkTold(shared.database, rootsOwn));
        {
            const ActingAccount::SuperUser root;
            QCOMPARE(runAsPrinted(told.section(": ", -1)), 0);
        }
        QVERIFY(!QFileInfo::exists(shared.database) && !QFileInfo(shared.database).isSymLink());
        QVERIFY(rootsOwnKept());

        QVERIFY(::rename(away.constData(), database.constData()) == 0);
        {
            const ActingAccount::SuperUser root;
            QCOMPARE(runAsPrinted(mend), 0);
        }
        QVERIFY(Rights::of(shared.database) == (Rights{SharedFolder::Owner, SharedFolder::Staff, 0660}));
        QVERIFY(c->readOnlyButWritableNow());
        c->reopen("secret");
        c->execute("INSERT INTO t VALUES (3)");
        QCOMPARE(c->scalar("SELECT group_concat(a) FROM t").toString(), QString("1,3"));
        QVERIFY(rootsOwnKept());
    }

    // The database moved away or replaced while it is opened, or while a connection
    // has it open, at the very moment each open or write meets it: every refusal
    // says so (never only "unable to open database file", nor blames the file's
    // rights when the file was back for the engine's second open, for reading),
    // and once it is back the same work goes through.
    void aDatabaseMovedOrReplacedIsToldSo_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("opening");  // the refusal comes at the open, not at a write
        QTest::newRow("moved away as it is opened for writing, back before its open for reading")
            << "back at once" << true;
        QTest::newRow("moved away as it is opened, back after the work") << "back after" << true;
        QTest::newRow("a link as its name is resolved, gone as the link is read") << "link gone" << true;
        QTest::newRow("a link as its name is resolved, the file again as the link is read") << "link back" << true;
        QTest::newRow("moved away while a connection has it open") << "moved while open" << false;
        QTest::newRow("replaced by a copy while a connection has it open") << "replaced while open" << false;
        QTest::newRow("moved away as its mode is looked at for the journal, back as the journal opens")
            << "journal" << false;
    }
    void aDatabaseMovedOrReplacedIsToldSo()
    {
        QFETCH(QString, when);
        QFETCH(bool, opening);
        QTemporaryDir folder;
        const QString path = folder.filePath("zorvic2000.mdb");
        {
            auto made = db::Connection::open(path, "secret", db::Connection::Mode::Create);
            made->execute("CREATE TABLE t (a)");
            made->execute("INSERT INTO t VALUES (1)");
        }
        const QByteArray name = QFile::encodeName(path);
        const QByteArray away = name + ".away";
        const QByteArray target = QFile::encodeName(folder.filePath("private.txt"));
        QFile(QFile::decodeName(target)).open(QIODevice::WriteOnly);
        bool moved = false;
        int moves = 0;
        const auto moveAway = [&] {
            moved = ::rename(name.constData(), away.constData()) == 0;
            ++moves;
        };
        const auto moveBack = [&] {
            if (moved) {
                QFile::remove(path);
                moved = ::rename(away.constData(), name.constData()) != 0;
            }
        };
        db::ConnectionPtr c;  // the connection that has it open, once opened
        // The engine's looks at the database's name as a connection writes, counted;
        // the last before the journal opens is where the journal's mode is taken.
        int stats = 0, statBeforeJournal = 0, moveAt = 0;
        const db::OpenWatch previousOpen = db::setOpenWatch([&](const char* opened, int flags, bool done) {
            if (when == "journal" && name + "-journal" == opened && !done) {
                if (!moveAt && !statBeforeJournal) statBeforeJournal = stats;
                moveBack();
            }
            if (name != opened || !when.startsWith("back")) return;
            if (!done && moves == 0 && (flags & O_ACCMODE) != O_RDONLY) moveAway();
            else if (done && when == "back at once") moveBack();
        });
        const db::LookWatch previousLook = db::setLookWatch([&](const char* looked, const char* call) {
            if (name != looked) return;
            const QByteArray how(call);
            if (when.startsWith("link") && how == "lstat" && moves == 0) {
                moveAway();
                QVERIFY(::symlink(target.constData(), name.constData()) == 0);
            } else if (when.startsWith("link") && how == "readlink" && moved) {
                QVERIFY(::unlink(name.constData()) == 0);
                if (when == "link back") moveBack();
            } else if (when == "journal" && how == "stat" && ++stats == moveAt) {
                moveAway();
            }
        });
        const auto unwatch = qScopeGuard([&] {
            db::setOpenWatch(previousOpen);
            db::setLookWatch(previousLook);
        });
        if (!opening) c = db::Connection::open(path, "secret");
        if (when == "journal") {
            // The same write as the one refused, twice: the second is counted.
            for (int i = 0; i < 2; ++i) {
                stats = statBeforeJournal = 0;
                c->execute("INSERT INTO t VALUES (2)");
                c->execute("DELETE FROM t WHERE a = 2");
            }
            QVERIFY(statBeforeJournal > 0);
            stats = 0;
            moveAt = statBeforeJournal;
        }
        if (when.endsWith("while open")) {
            moveAway();
            if (when == "replaced while open") QVERIFY(QFile::copy(QFile::decodeName(away), path));
        }
        const QString message = failureOf([&] {
            if (!c) c = db::Connection::open(path, "secret");
            c->execute("INSERT INTO t VALUES (2)");
        });
        moveBack();
        QCOMPARE(moves, 1);
        QVERIFY(!moved);
        QCOMPARE(message, "The database " + path + " was moved or replaced while the program "
                              + (opening ? "opened it, so nothing was read from or written to it."
                                         : "had it open, so nothing was written to it.")
                              + " Put the database back under its name and try again.");
        c = db::Connection::open(path, "secret");
        c->execute("INSERT INTO t VALUES (3)");
        QCOMPARE(c->scalar("SELECT group_concat(a) FROM t").toString(), QString("1,3"));
    }

    // A database to be made is not made through a link standing under its name,
    // whether the link names a file (left as it was) or nothing yet (not made).
    void aDatabaseIsNotMadeThroughALink()
    {
        QTemporaryDir folder;
        const QString other = folder.filePath("other.db");
        db::Connection::open(other, {}, db::Connection::Mode::Create)->execute("CREATE TABLE kept (a)");
        const Untouched before = Untouched::of(other);
        const QString nowhere = folder.filePath("nowhere.db");
        for (const QString& target : {other, nowhere}) {
            const QString link = folder.filePath("zorvic2000.mdb");
            QFile::remove(link);
            QVERIFY(QFile::link(target, link));
            const QString refused = failureOf([&] { db::Connection::open(link, "secret", db::Connection::Mode::Create); });
            QCOMPARE(refused, linkTold(link, target));
        }
        QVERIFY(Untouched::of(other) == before);
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    // A database whose own name is a link (a member who may write into the shared
    // folder replaced the file by one) is refused before the engine opens anything,
    // whatever the link names: a file of the installation's owner, a set-user-ID
    // program of the super-user, or another database the engine would gladly have
    // written into. The file it names keeps its bytes, mode and owner, and no
    // journal is made beside it.
    void aDatabaseNamedByALinkIsNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("target");
        for (const auto& [name, key] : {std::pair<QString, QByteArray>{"zorvic2000.mdb", "secret"},
                                         std::pair<QString, QByteArray>{"company.mdb", {}}})
            for (const char* target : {"a file of the owner", "a set-user-ID file of the super-user", "another database"})
                QTest::addRow("%s, a link to %s", qPrintable(name), target) << name << key << QString(target);
    }
    void aDatabaseNamedByALinkIsNotOpened()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, key);
        QFETCH(QString, target);
        QTemporaryDir folder;
        const QString other = folder.filePath("elsewhere/" + name);
        QDir().mkpath(folder.filePath("elsewhere"));
        if (target == "another database") {
            auto c = db::Connection::open(other, key, db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (a)");
            c->execute("INSERT INTO t VALUES (1)");
        } else {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
        }
        const bool setUserId = target.startsWith("a set-user-ID");
        QVERIFY(::chmod(QFile::encodeName(other).constData(), setUserId ? 04755 : 0644) == 0);
        if (!setUserId && ::geteuid() == 0) QVERIFY(::chown(QFile::encodeName(other).constData(), 41000, 41000) == 0);
        QFile::remove(other + "-journal");
        const Untouched before = Untouched::of(other);
        const QString link = folder.filePath(name);
        QVERIFY(QFile::link(other, link));

        const QString refused = failureOf([&] {
            auto c = db::Connection::open(link, key);
            c->execute("INSERT INTO t VALUES (2)");
        });
        QCOMPARE(refused, linkTold(link, other));
        QVERIFY(Untouched::of(other) == before);
        QVERIFY(!QFileInfo::exists(other + "-journal"));
        QVERIFY(!QFileInfo::exists(link + "-journal"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A named pipe, a socket or a device node put under the name of a database or
    // of a file the engine keeps beside it is refused at once, named with what it
    // is, whose it is and the command that removes it, for the encrypted database
    // as for the plain one, for the owner's program and for another member's (a
    // pipe of a third member's, which the member may read but not write: the
    // engine's fallback open for reading would wait for a writer for good). The
    // program never waits on it, nothing is written, and once it is removed as the
    // message says, the same write goes through and the rows are kept.
    void aFileOfADatabaseThatIsNoFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("journalMode");
        QTest::addColumn<int>("node");
        QTest::addColumn<bool>("member");
        const QList<std::pair<QString, QString>> sides{
            {"", "TRUNCATE"}, {"-journal", "TRUNCATE"}, {"-wal", "WAL"}, {"-shm", "WAL"}};
        for (const auto& [name, key] : {std::pair<QString, QByteArray>{"zorvic2000.mdb", "secret"},
                                         std::pair<QString, QByteArray>{"company.mdb", {}}})
            for (const auto& [side, mode] : sides)
                for (const planted::Node node : {planted::Node::Pipe, planted::Node::Socket, planted::Node::Device})
                    for (const bool member : {false, true})
                        QTest::addRow("%s%s, %s, %s's program", qPrintable(name), qPrintable(side),
                                      planted::nameOf(node), member ? "a member" : "the owner")
                            << name << key << side << mode << int(node) << member;
    }
    void aFileOfADatabaseThatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, key);
        QFETCH(QString, side);
        QFETCH(QString, journalMode);
        QFETCH(int, node);
        QFETCH(bool, member);
        const auto kind = planted::Node(node);
        if (!ActingAccount::possible()) QSKIP("a device node and acting as a member take the super-user");
        SharedFolder shared{02770, name, key};
        if (!ActingAccount::reachableByEveryAccount(shared.folder))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        const QString file = shared.database + side;
        const QString kept = shared.database + ".kept";
        if (side.isEmpty()) QVERIFY(QFile::rename(shared.database, kept));
        QFile::remove(file);
        // The program is the owner's (41000) or a member's (41001); the pipe or
        // socket the owner's own or a third member's, readable by the others; a
        // device is the super-user's.
        const uid_t actor = member ? 41001 : SharedFolder::Owner;
        const uid_t owner = kind == planted::Node::Device ? 0 : member ? 41002 : actor;
        const QString made = planted::make(file, kind, kind == planted::Node::Device ? 0666 : 0644, owner, owner);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const auto work = [&] {
            const ActingAccount as(actor, actor, {SharedFolder::Staff, gid_t(actor)}, 077);
            if (!as.acts()) return "not acting as " + QString::number(actor);
            return failureOf([&] {
                auto c = db::Connection::open(shared.database, key);
                c->execute("PRAGMA journal_mode = " + journalMode);
                c->execute("INSERT INTO t VALUES (2)");
                c->scalar("SELECT count(*) FROM t");
            });
        };
        QString refused;
        {
            const planted::PipeWatch watch(file);
            refused = work();
            QVERIFY2(!watch.waited(), "the program waited on the pipe");
        }
        const QString whose = owner == 0 ? "root, group root" : QString("%1, group %1").arg(owner);
        QCOMPARE(refused, "The file " + file + " is a " + planted::nameOf(kind) + ", not a file of a database: it "
                          "belongs to " + whose + ". It was not opened, and nothing was written to the database. "
                          "Remove it and try again: " + filemodes::mendTool() + " --remove-planted " + file);
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode));
        if (side.isEmpty()) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::rename(kept, shared.database));
        } else {
            QProcess mend;
            mend.start("/bin/sh", {"-c", refused.section(": ", -1)});
            QVERIFY(mend.waitForFinished(30000) && mend.exitCode() == 0);
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(work(), QString());
        }
        QCOMPARE(db::Connection::open(shared.database, key)->scalar("SELECT count(*) FROM t").toInt(),
                 side.isEmpty() ? 1 : 2);
    }

    void encryptedFileNeedsItsKey()
    {
        const QString p = dir.filePath("enc.db");
        {
            auto c = db::Connection::open(p, "secret", db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (a TEXT)");
            c->execute("INSERT INTO t VALUES (?)", {"hello"});
        }
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("hello"));  // encrypted on disk
        QCOMPARE(db::Connection::open(p, "secret")->scalar("SELECT a FROM t").toString(), QString("hello"));
        try {
            db::Connection::open(p, "wrong");
            QFAIL("a wrong key opened the database");
        } catch (const db::Error& e) {
            QVERIFY(!e.description().isEmpty());
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection::open(p));  // no key at all
    }
    void missingFileIsNotCreated()
    {
        const QString p = dir.filePath("missing.db");
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection::open(p));
        QVERIFY(!QFile::exists(p));
    }
    void parametersFieldsAndNulls()
    {
        auto c = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (Name TEXT COLLATE NOCASE, N INTEGER, X REAL, B BLOB)");
        const QString evil = "O'Brien'); DROP TABLE t; --";
        c->execute("INSERT INTO t VALUES (?, ?, ?, ?)", {evil, 5, 1.5, QByteArray("\x00\x01", 2)});
        c->execute("INSERT INTO t VALUES (?, ?, ?, ?)", {QVariant(), QVariant(), QVariant(), QVariant()});
        db::Recordset rs = c->query("SELECT * FROM t WHERE name = ? OR name IS NULL ORDER BY rowid", {evil.toUpper()});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value("NAME").toString(), evil);  // field names ignore case, text compares without case
        QCOMPARE(rs.value("n").toLongLong(), 5LL);
        QCOMPARE(rs.value("x").toDouble(), 1.5);
        QCOMPARE(rs.value("b").toByteArray(), QByteArray("\x00\x01", 2));
        rs.moveNext();
        QVERIFY(rs.isNull("Name"));
        QCOMPARE(db::text(rs.value("N")), QString());
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.value("Name"));
        QVERIFY_THROWS_EXCEPTION(db::Error, c->execute("INSERT INTO t (Name) VALUES (?)", {}));
    }
    void transactionRollsBackUnlessCommitted()
    {
        auto c = db::Connection::open(dir.filePath("tx.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (a INTEGER)");
        {
            db::Transaction t(*c);
            c->execute("INSERT INTO t VALUES (1)");
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 0);
        {
            db::Transaction t(*c);
            c->execute("INSERT INTO t VALUES (1)");
            t.commit();
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 1);
    }
    void lockedFileReportsBusy()
    {
        const QString p = dir.filePath("lock.db");
        auto a = db::Connection::open(p, {}, db::Connection::Mode::Create, 100);
        a->execute("CREATE TABLE t (a INTEGER)");
        auto b = db::Connection::open(p, {}, db::Connection::Mode::OpenExisting, 100);
        a->begin();
        a->execute("INSERT INTO t VALUES (1)");
        try {
            b->execute("INSERT INTO t VALUES (2)");
            QFAIL("a locked database accepted a write");
        } catch (const db::Error& e) {
            QVERIFY2(e.description().contains("locked"), qPrintable(e.description()));
        }
        a->rollback();
        b->execute("INSERT INTO t VALUES (2)");
    }
    // A read scope reads one state of the file under one shared lock, which other
    // workstations' commits wait for; it lets go before a box waits for the user,
    // at a write of its own (committed at once, as outside the scope) and at the
    // start of a write transaction, and inside a write transaction it is nothing.
    void readScopeLetsGoBeforeAnythingWaits()
    {
        const QString p = dir.filePath("scope.db");
        auto a = db::Connection::open(p, {}, db::Connection::Mode::Create, 50);
        a->execute("CREATE TABLE t (a INTEGER)");
        auto b = db::Connection::open(p, {}, db::Connection::Mode::OpenExisting, 50);
        const auto othersCanCommit = [&] {
            try {
                b->execute("INSERT INTO t VALUES (9)");
                return true;
            } catch (const db::Error&) {
                return false;
            }
        };
        const ui::Prompter before = ui::setPrompter([](const ui::Box&) { return ui::Answer::Ok; });
        const auto restore = qScopeGuard([&] { ui::setPrompter(before); });

        struct Ending {
            const char* name;
            std::function<void(db::ReadScope&)> end;
            bool writtenAtOnce;  // a's own write is seen by the other connection
        };
        const QList<Ending> endings{
            {"a box", [](db::ReadScope&) { ui::MsgBox("A question"); }, false},
            {"a write of its own", [&](db::ReadScope&) { a->execute("INSERT INTO t VALUES (1)"); }, true},
            {"a write transaction", [&](db::ReadScope&) { a->begin(); a->execute("INSERT INTO t VALUES (1)"); a->commit(); }, true},
            {"release", [](db::ReadScope& r) { r.release(); }, false},
        };
        for (const Ending& e : endings) {
            const qint64 rows = b->scalar("SELECT COUNT(*) FROM t").toLongLong();
            db::ReadScope reads(*a);
            QVERIFY2(reads.open() && !a->inTransaction(), e.name);
            QCOMPARE(a->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows);
            QVERIFY2(!othersCanCommit(), e.name);  // the shared lock is held
            QCOMPARE(a->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows);
            e.end(reads);
            QVERIFY2(!reads.open(), e.name);
            QCOMPARE(b->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows + (e.writtenAtOnce ? 1 : 0));
            QVERIFY2(othersCanCommit(), e.name);
        }
        // Inside a write transaction the scope leaves the transaction alone.
        a->begin();
        {
            db::ReadScope reads(*a);
            QVERIFY(!reads.open());
            a->execute("INSERT INTO t VALUES (2)");
        }
        QVERIFY(a->inTransaction());
        a->rollback();
        QCOMPARE(a->scalar("SELECT COUNT(*) FROM t WHERE a = 2").toInt(), 0);
    }
    // A trial works on the rows under the write lock and leaves the file as it
    // was (another connection reads the old rows, and nothing of it is left after
    // the trial, a failed one included); its recorded changes, made again on the
    // same rows, give the same rows without their look-ups; a change committed by
    // another connection in between shows in the data version, the connection's
    // own commits do not.
    void trialChangesAreMadeAgainOnTheSameRows()
    {
        const QString p = dir.filePath("trial.db");
        auto c = db::Connection::open(p, "key", db::Connection::Mode::Create, 100);
        c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a INTEGER, b TEXT)");
        c->execute("INSERT INTO t (a, b) VALUES (1, 'one')");
        auto other = db::Connection::open(p, "key", db::Connection::Mode::OpenExisting, 100);
        const auto rows = [](db::Connection& k) {
            QStringList out;
            for (const QVariantList& r : k.query("SELECT id, a, b FROM t ORDER BY id").readAll())
                out << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString();
            return out;
        };
        const QStringList before = rows(*c);
        db::Changes made;
        qint64 version = 0;
        QStringList inTrial;
        {
            db::TrialTransaction trial(*c);
            db::ChangeRecorder recorder(*c);
            // What the changes depend on is read while they are made.
            const int next = c->scalar("SELECT MAX(a) FROM t").toInt() + 1;
            c->execute("INSERT INTO t (a, b) VALUES (?, ?)", {next, "two"});
            c->execute("SAVEPOINT inner");
            c->execute("UPDATE t SET b = 'dropped' WHERE a = 1");
            c->execute("ROLLBACK TO inner");
            c->execute("RELEASE inner");
            c->execute("UPDATE t SET a = a + ? WHERE id = ?", {10, c->lastInsertId()});
            inTrial = rows(*c);
            QCOMPARE(rows(*other), before);  // nothing reached the file
            QVERIFY_THROWS_EXCEPTION(db::Error, other->execute("INSERT INTO t (a) VALUES (9)"));  // the lock is held
            version = c->dataVersion();
            made = recorder.changes();
        }
        QCOMPARE(rows(*c), before);
        QCOMPARE(c->scalar("PRAGMA main.journal_mode").toString(), QString("truncate"));
        QVERIFY(made.complete);
        QCOMPARE(made.statements.size(), 6);  // the look-up is not among them

        // The connection's own commit leaves the version; made again, the same rows.
        c->execute("CREATE TABLE note (x)");
        QCOMPARE(c->dataVersion(), version);
        {
            db::Transaction t(*c);
            c->apply(made);
            t.commit();
        }
        QCOMPARE(rows(*c), inTrial);
        QCOMPARE(rows(*other), inTrial);

        // Another connection's commit changes the version.
        other->execute("INSERT INTO t (a) VALUES (5)");
        c->begin();
        QVERIFY(c->dataVersion() != version);
        c->rollback();

        // A change made through a script is not recorded: the record says so.
        {
            db::ChangeRecorder recorder(*c);
            c->executeScript("DELETE FROM note;");
            QVERIFY(!recorder.changes().complete);
            QVERIFY_THROWS_EXCEPTION(db::Error, c->apply(recorder.changes()));
        }
        // A trial that fails part way leaves nothing either.
        try {
            db::TrialTransaction trial(*c);
            c->execute("DELETE FROM t");
            c->execute("INSERT INTO missing VALUES (1)");
        } catch (const db::Error&) {
        }
        QCOMPARE(rows(*other).size(), 3);
        QVERIFY(!c->inTransaction());
    }
    // What a connection read of a large encrypted file stays in its page cache (a
    // year's history of lookups is read from the file once, not decrypted again for
    // every job): a table of some 14 MB read twice reads no page from the file the
    // second time. With the library's own cache of 2 MB every page was read again.
    void pageCacheHoldsALargeWorkingSet()
    {
        const QString p = dir.filePath("large.db");
        {
            auto c = db::Connection::open(p, "secret", db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (k TEXT, v TEXT)");
            c->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                       "INSERT INTO t SELECT printf('%08d', i), hex(randomblob(50)) FROM n");
        }
        auto c = db::Connection::open(p, "secret");
        const auto pagesReadBy = [&] {
            const PageReads reads(*c);
            c->scalar("SELECT SUM(length(v)) FROM t");
            return reads.count();
        };
        db::ReadScope scope(*c);  // one read transaction: nobody else changes the file meanwhile
        QVERIFY2(pagesReadBy() > 12000, "the table is smaller than the test needs");
        QCOMPARE(pagesReadBy(), 0);
    }
    void statementsArePreparedOnceAndReused()
    {
        auto c = db::Connection::open(dir.filePath("cache.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (a INTEGER, b TEXT)");
        const int before = c->prepareCount();
        for (int i = 0; i < 50; ++i) c->execute("INSERT INTO t VALUES (?, ?)", {i, QString::number(i)});
        for (int i = 0; i < 50; ++i)
            QCOMPARE(c->scalar("SELECT b FROM t WHERE a = ?", {i}).toString(), QString::number(i));
        QCOMPARE(c->prepareCount() - before, 2);

        // Two open record sets of one text each read their own rows.
        db::Recordset first = c->query("SELECT a FROM t WHERE a >= ? ORDER BY a", {10});
        db::Recordset second = c->query("SELECT a FROM t WHERE a >= ? ORDER BY a", {40});
        first.moveNext();
        QCOMPARE(first.value(0).toInt(), 11);
        QCOMPARE(second.value(0).toInt(), 40);

        // A statement given back half read holds no lock: another connection can write.
        { db::Recordset half = c->query("SELECT a FROM t ORDER BY a"); QVERIFY(!half.eof()); }
        first = c->query("SELECT 1");
        second = c->query("SELECT 1");
        auto other = db::Connection::open(dir.filePath("cache.db"), {}, db::Connection::Mode::OpenExisting, 100);
        other->execute("DELETE FROM t WHERE a = 0");

        // A kept statement follows a changed table, and a failed bind leaves it usable.
        c->execute("ALTER TABLE t ADD COLUMN c TEXT DEFAULT 'x'");
        db::Recordset all = c->query("SELECT * FROM t WHERE a = ?", {1});
        QCOMPARE(all.fieldCount(), 3);
        QCOMPARE(all.value("c").toString(), QString("x"));
        QVERIFY_THROWS_EXCEPTION(db::Error, c->scalar("SELECT b FROM t WHERE a = ?", {}));
        QCOMPARE(c->scalar("SELECT b FROM t WHERE a = ?", {7}).toString(), QString("7"));

        // A record set outliving its connection still closes cleanly.
        db::Recordset orphan = c->query("SELECT a FROM t");
        c.reset();
    }
    void modelShowsQuery()
    {
        auto c = db::Connection::open(dir.filePath("m.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (Code TEXT, Name TEXT)");
        c->execute("INSERT INTO t VALUES ('160', 'CX'), ('618', 'SQ')");
        db::QueryModel m(c, "SELECT * FROM t WHERE Code <> ? ORDER BY Code", {"x"});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(m.value(1, "name").toString(), QString("SQ"));
    }
    // A long query shows at once: the count and the first page are read when it
    // runs, another page when it is shown, and no statement stays open between
    // reads (another connection can write meanwhile).
    void modelReadsPagesAsTheyAreShown()
    {
        auto c = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE q (ID INTEGER PRIMARY KEY, HAWB TEXT)");
        c->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                   "INSERT INTO q (HAWB) SELECT 'H-' || i FROM n");
        db::QueryModel m(c, "SELECT HAWB, ID FROM q WHERE ID > ? ORDER BY ID DESC", {0});
        QCOMPARE(m.rowCount(), 10000);
        QVERIFY2(m.rowsRead() <= 256, qPrintable(QString::number(m.rowsRead())));
        QCOMPARE(m.index(0, 0).data().toString(), QString("H-10000"));
        QCOMPARE(m.value(9999, "hawb").toString(), QString("H-1"));
        QCOMPARE(m.index(5000, 1).data().toLongLong(), 5000LL);
        QVERIFY2(m.rowsRead() <= 3 * 256, qPrintable(QString::number(m.rowsRead())));
        auto other = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::OpenExisting, 0);
        QCOMPARE(other->execute("UPDATE q SET HAWB = 'changed' WHERE ID = 1"), 1);
        m.refresh();
        QCOMPARE(m.value(9999, "HAWB").toString(), QString("changed"));
    }
};

QTEST_GUILESS_MAIN(tst_database)
#include "tst_database.moc"
