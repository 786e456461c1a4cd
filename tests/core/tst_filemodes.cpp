// The rights of what an installation keeps: the files that kelvane-mkdb makes for
// a demo installation, those the program writes when it starts and prints to the
// spool file, and an older installation whose files others could read. None is
// open to the other users of the computer (at most rw-r----- in rwxr-x---).
#include "ActingAccount.h"
#include "FileRights.h"
#include "PlantedNodes.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/CoreTestSeams.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/StaffAccount.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "platform/disk/DiskTestSeams.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>

void register_core();

namespace {

using filerights::modeOf;
using filerights::tooOpen;
using filerights::Untouched;

// Writes a file of the owner's only, as a careful administrator makes a key file.
QString writePrivate(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The file given to the account `uid` and its own group, with `mode`.
bool ownedAs(const QString& path, uid_t uid, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    return ::lchown(p.constData(), uid, uid) == 0 && ::chmod(p.constData(), mode) == 0;
}

struct Mkdb {
    int exitCode = -1;
    QString output;
};

Mkdb runMkdb(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/db/kelvane-mkdb", args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// One "File" print of one command to temp.tmp in the program folder.
bool printToSpoolFile()
{
    TecRow tec;
    tec.output = "temp.tmp";
    OutputState out(labels::ProgramTalk());
    if (!OpenPrinterOutput(out, tec, false)) return false;
    QString text = "{PC000;0100,0100,1,1,A,00,B|}";
    const bool sent = SendPrinterData(out, text);
    ClosePrinterPort(out);
    return sent;
}

}  // namespace

class tst_filemodes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        register_core();
        // A usual login shell's mask: everything the tools keep private they must
        // make private themselves.
        ::umask(022);
    }

    void demoInstallationIsNotForOthers()
    {
        QTemporaryDir tmp;
        const QString data = tmp.filePath("share/kelvane-demo");
        const QString key = writePrivate(tmp.filePath("zorvic.key"), "demo-key\n");
        const Mkdb made = runMkdb({data, key, "--admin-login", "admin", "--demo"}, "demo\n");
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        QVERIFY(QFile::exists(data + "/zorvic2000.mdb") && QFile::exists(data + "/company.mdb"));
        QVERIFY2(tooOpen(tmp.filePath("share")).isEmpty(), qPrintable(tooOpen(tmp.filePath("share")).join('\n')));
        QVERIFY(modeOf(tmp.filePath("share")) == 0750);
        QVERIFY(modeOf(data + "/zorvic2000.mdb") == 0640);

        // The program starts on it and prints to its spool file; an old spool file
        // that others could read is shut to them before anything is written.
        const QString program = tmp.filePath("program/");
        QDir().mkpath(program);
        QFile ini(program + "Zorvic.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[CONFIG]\r\nSERVER_PATH=" + data + "/\r\nKEY_FILE=" + key + "\r\n").toUtf8());
        ini.close();
        QFile old(program + "temp.tmp");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier job");
        old.close();
        QFile::setPermissions(old.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ui::setProgramFolder(program);
        ResetSharedState();
        ScriptedPrompter p;
        QVERIFY(Main());
        windows::unload("frmLicense");
        QVERIFY(printToSpoolFile());
        QVERIFY(p.shown().isEmpty());
        QVERIFY2(modeOf(program + "temp.tmp") == 0640, qPrintable(QString::number(modeOf(program + "temp.tmp"), 8)));
        QVERIFY2(tooOpen(data).isEmpty(), qPrintable(tooOpen(data).join('\n')));
        MainConnection.reset();
        CompanyConnection.reset();
        ui::setProgramFolder(QString());
        ::umask(022);  // the program's start made the mask its own
    }

    // The administrator's password never comes from the command line, and one that
    // opens the account to anyone is refused; nothing is made then.
    void mkdbPasswordInput_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard input") << QStringList() << QByteArray("s3cret-pw\n") << 0 << "";
        QTest::newRow("a file") << QStringList{"--admin-password-file", "FILE"} << QByteArray() << 0 << "";
        QTest::newRow("standard input named") << QStringList{"--admin-password-file", "-"} << QByteArray("s3cret-pw\n")
                                              << 0 << "";
        QTest::newRow("on the command line") << QStringList{"--admin-password", "s3cret-pw"} << QByteArray()
                                             << 2 << "not taken on the command line";
        QTest::newRow("blank") << QStringList() << QByteArray("   \n") << 1 << "The password must not be empty!";
        QTest::newRow("nothing") << QStringList() << QByteArray() << 1 << "The password must not be empty!";
        QTest::newRow("short") << QStringList() << QByteArray("abc\n") << 1
                               << "The password must be at least 4 characters long!";
    }
    void mkdbPasswordInput()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString key = writePrivate(tmp.filePath("k.key"), "some-key\n");
        extra.replaceInStrings(QRegularExpression("^FILE$"), writePrivate(tmp.filePath("pw"), "s3cret-pw\n"));
        const QString data = tmp.filePath("data");
        const Mkdb made = runMkdb(QStringList{data, key} + extra, input);
        QVERIFY2(made.exitCode == exitCode, qPrintable(made.output));
        QVERIFY2(made.output.contains(message), qPrintable(made.output));
        QVERIFY(!made.output.contains("s3cret-pw"));
        QCOMPARE(QFile::exists(data + "/zorvic2000.mdb"), exitCode == 0);
        if (exitCode != 0) return;
        // The administrator signs in with that password.
        auto main = db::Connection::open(data + "/zorvic2000.mdb", "some-key");
        MainConnection = main;
        QVERIFY(FindStaffByLogin("admin", "s3cret-pw").has_value());
        MainConnection.reset();
    }

    // The administrator's login ID is held to what the login window takes: a longer
    // one is refused, saying the limit, and nothing is made; the longest it takes
    // logs in.
    void mkdbLoginIdLength_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("as long as the login takes") << QString(LoginIdLength, QChar(0x00E9)) << 0;
        QTest::newRow("one character more") << QString(LoginIdLength + 1, 'a') << 1;
        QTest::newRow("far longer") << QString(5000, 'a') << 1;
    }
    void mkdbLoginIdLength()
    {
        QFETCH(QString, loginId);
        QFETCH(int, exitCode);
        QTemporaryDir tmp;
        const QString key = writePrivate(tmp.filePath("k.key"), "some-key\n");
        const QString data = tmp.filePath("data");
        const Mkdb made = runMkdb({data, key, "--admin-login", loginId}, "s3cret-pw\n");
        QVERIFY2(made.exitCode == exitCode, qPrintable(made.output));
        QCOMPARE(QFile::exists(data + "/zorvic2000.mdb") || QFile::exists(data + "/company.mdb"), exitCode == 0);
        if (exitCode != 0) {
            QVERIFY2(made.output.contains("The Login ID must be at most 30 characters long!"), qPrintable(made.output));
            return;
        }
        auto main = db::Connection::open(data + "/zorvic2000.mdb", "some-key");
        MainConnection = main;
        QVERIFY(FindStaffByLogin(loginId, "s3cret-pw").has_value());
        MainConnection.reset();
    }

    // A link planted under the spool file's name: the job's bytes go into a new
    // temp.tmp of the program's, and the link's target keeps its bytes and its mode.
    void plantedSpoolLinkIsNotWrittenThrough()
    {
        TestInstallation inst;
        const QString target = inst.path("someone-elses.txt");
        writePrivate(target, "not yours");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(QFile::link(target, inst.programFolder() + "temp.tmp"));
        ScriptedPrompter p;
        QVERIFY(printToSpoolFile());
        QVERIFY(p.shown().isEmpty());
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not yours"));
        QCOMPARE(modeOf(target), mode_t(0604));
        const QFileInfo spool(inst.programFolder() + "temp.tmp");
        QVERIFY(!spool.isSymLink() && spool.isFile());
        QFile written(spool.filePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("{PC000;0100,0100,1,1,A,00,B|}"));
        QCOMPARE(modeOf(spool.filePath()), mode_t(0640));
        QCOMPARE(QDir(inst.programFolder()).entryList({"temp.tmp.*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // On an installation for every user (the owner 41000 and its staff group share
    // the data folder), a member (41001) replaced a database by a link, or by a
    // named pipe. Whoever starts the program next (the owner, another member or the
    // super-user), the start ends with the message that names the file, and what
    // the link names (a file of the owner's that others may read, a set-user-ID
    // program of the super-user's, another database) keeps its mode, its owner and
    // its bytes, with no journal made beside it.
    void aDatabaseReplacedByALinkEndsTheStart_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<uint>("starter");
        for (const char* database : {"zorvic2000.mdb", "company.mdb"})
            for (const char* planted : {"a link to a file of the owner", "a link to a set-user-ID file of the super-user",
                                        "a link to another database", "a named pipe"})
                for (const auto& [starter, who] : {std::pair<uint, const char*>{41000, "the owner"},
                                                   {41001, "a member"}, {0, "the super-user"}})
                    QTest::addRow("%s, %s, %s's start", database, planted, who)
                        << QString(database) << QString(planted) << starter;
    }
    void aDatabaseReplacedByALinkEndsTheStart()
    {
        QFETCH(QString, database);
        QFETCH(QString, planted);
        QFETCH(uint, starter);
        if (!ActingAccount::possible()) QSKIP("the owner's and a member's start take the super-user");
        // The program's start makes the creation mask its own.
        const auto mask = qScopeGuard([] { ::umask(022); });
        constexpr uid_t Owner = 41000, Member = 41001;
        TestInstallation inst(false);
        QVERIFY(::chmod(QFile::encodeName(inst.path("")).constData(), 0755) == 0);
        if (!ActingAccount::reachableByEveryAccount(inst.programFolder()))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        // The installation as an installation for every user leaves it.
        QVERIFY(ownedAs(inst.databaseFolder(), Owner, 02770));
        for (const QString& f : QDir(inst.databaseFolder()).entryList(QDir::Files))
            QVERIFY(ownedAs(inst.databaseFolder() + f, Owner, 0660));
        QVERIFY(ownedAs(inst.programFolder(), Owner, 0750));
        for (const QString& f : QDir(inst.programFolder()).entryList(QDir::Files))
            QVERIFY(ownedAs(inst.programFolder() + f, Owner, 0640));

        const QString name = inst.databaseFolder() + database;
        QString target;
        if (planted == "a link to another database") {
            target = inst.path("another.mdb");
            auto c = db::Connection::open(target, database == "company.mdb" ? QByteArray() : QByteArray(TestInstallation::Key),
                                          db::Connection::Mode::Create);
            c->execute("CREATE TABLE kept (a)");
            c->execute("INSERT INTO kept VALUES (1)");
            c.reset();
            QFile::remove(target + "-journal");
            QVERIFY(ownedAs(target, Owner, 0644));
        } else if (planted != "a named pipe") {
            const bool setUserId = planted.contains("set-user-ID");
            target = inst.path(setUserId ? "tool" : "notes.txt");
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            QVERIFY(ownedAs(target, setUserId ? 0 : Owner, setUserId ? 04755 : 0644));
        }
        const Untouched before = Untouched::of(target);
        QVERIFY(QFile::remove(name));
        if (target.isEmpty()) {
            const QString made = planted::make(name, planted::Node::Pipe, 0644, Member, Member);
            QVERIFY2(made.isEmpty(), qPrintable(made));
        } else {
            QVERIFY(QFile::link(target, name));
            QVERIFY(::lchown(QFile::encodeName(name).constData(), Member, Member) == 0);
        }

        ScriptedPrompter p;
        p.expect((target.isEmpty()
                      ? "The file " + name + " is a named pipe, not a file of a database: it belongs to 41001, group "
                        "41001. It was not opened, and nothing was written to the database. Remove it and try again: "
                        + filemodes::mendTool() + " --remove-planted " + name
                      : "The file " + name + " is a symbolic link to " + target + ". The files of a database are never "
                        "opened through a link, so nothing was written through it. Remove the link and try again: "
                        + filemodes::mendTool() + " --remove-planted " + name)
                 + "\nConnect to database faild");
        bool started = true;
        {
            std::optional<ActingAccount> as;
            if (starter) as.emplace(starter, starter, std::vector<gid_t>{Owner, starter});
            QVERIFY(!as || as->acts());
            const planted::PipeWatch watch(name);
            started = Main();
            QVERIFY2(!watch.waited(), "the start waited on the pipe");
        }
        if (!target.isEmpty()) {
            QVERIFY(Untouched::of(target) == before);
            QVERIFY(!QFileInfo::exists(target + "-journal"));
        }
        QVERIFY(!started);
        QVERIFY2(p.done() && p.shown().size() == 1, qPrintable(p.texts().join(" | ")));
        QVERIFY(!MainConnection && !CompanyConnection);
    }

    // An installation made before: the program's start shuts its databases and
    // their folder to others and keeps the group's rights, so it goes on sharing them.
    void olderInstallationIsTightenedAtStart()
    {
        TestInstallation inst(false);
        QFile::setPermissions(inst.databaseFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                         | QFile::ExeOther);
        for (const char* f : {"zorvic2000.mdb", "company.mdb"})
            QFile::setPermissions(inst.databaseFolder() + f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                 | QFile::WriteGroup | QFile::ReadOther);
        ScriptedPrompter p;
        QVERIFY(Main());
        windows::unload("frmLicense");
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(modeOf(inst.databaseFolder() + "zorvic2000.mdb"), mode_t(0660));
        QCOMPARE(modeOf(inst.databaseFolder() + "company.mdb"), mode_t(0660));
        QCOMPARE(modeOf(inst.databaseFolder()), mode_t(0750));
        QVERIFY(MainConnection->scalar("SELECT COUNT(*) FROM STAFF").toInt() >= 1);
    }

    // A member's program started on a main database it could only read. Once the
    // database is the group's to write, the program opens it again before its next
    // write; where that is refused (here the key, which the member may no longer
    // read), the write says so in the refusal's own words, not by the database's
    // rights, which no longer stop it. Its command followed, the next write goes.
    void aRefusedOpenAgainIsWhatTheNextWriteTells()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a member takes the super-user");
        filemodes::setMendTool(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/db/kelvane-mkdb");
        const auto mask = qScopeGuard([] { ::umask(022); });
        constexpr uid_t Owner = 41000, Member = 41001;
        TestInstallation inst(false);
        QVERIFY(::chmod(QFile::encodeName(inst.path("")).constData(), 0755) == 0);
        if (!ActingAccount::reachableByEveryAccount(inst.programFolder()))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        const auto own = [](const QString& path, mode_t mode) { return ownedAs(path, Owner, mode); };
        const QString database = inst.databaseFolder() + "zorvic2000.mdb";
        const QString key = inst.programFolder() + "zorvic.key";
        QVERIFY(own(inst.databaseFolder(), 02770));
        for (const QString& f : QDir(inst.databaseFolder()).entryList(QDir::Files))
            QVERIFY(own(inst.databaseFolder() + f, 0660));
        QVERIFY(own(database, 0640));
        QVERIFY(own(inst.programFolder(), 0750));
        for (const QString& f : QDir(inst.programFolder()).entryList(QDir::Files))
            QVERIFY(own(inst.programFolder() + f, 0640));

        const ActingAccount member(Member, Member, {Owner, Member}, 077);
        QVERIFY(member.acts());
        ScriptedPrompter p;
        QVERIFY(Main());
        windows::unload("frmLicense");
        {
            const ActingAccount::SuperUser root;
            QVERIFY(own(database, 0660) && own(key, 0600));
        }
        const auto write = [] {
            try {
                ReopenWhereWritableAgain();
                MainConnection->execute("CREATE TABLE probe (a)");
            } catch (const db::Error& e) {
                return e.description();
            }
            return QString();
        };
        const QString told = write();
        const QString mend = "sudo " + filemodes::mendTool() + " --mend 41000 640 " + key;
        QCOMPARE(told, "The database key file " + key + " cannot be read by the account 41001: it belongs to 41000, "
                       "group 41000, mode 0600. To let the group 41000 read it: " + mend);
        {
            const ActingAccount::SuperUser root;
            QProcess sh;
            sh.start("/bin/sh", {"-c", told.section(": ", -1).remove("sudo ")});
            QVERIFY(sh.waitForFinished(30000) && sh.exitCode() == 0);
        }
        QCOMPARE(write(), QString());
        QVERIFY(MainConnection->scalar("SELECT COUNT(*) FROM probe").toInt() == 0);
        MainConnection.reset();
        CompanyConnection.reset();
    }
};

QTEST_MAIN(tst_filemodes)
#include "tst_filemodes.moc"
