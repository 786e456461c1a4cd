// README's install commands, taken from its "Installing" section and run as they
// stand, in its order, in a copy of the source tree as a fresh clone has it, from a
// terminal without a display, by an account that is not the super-user (so the
// installation is that account's own, below a home of the test's). The staging
// folder is packed from this build (the suite builds nothing twice): the first
// command gets --no-build and KELVANE_BUILD_DIR, which scripts/make-setup honours.
#include "Machine.h"
#include "UiText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

using installer_test::OtherAccount;
using installer_test::binaryDir;
using installer_test::contents;
using installer_test::sourceDir;

namespace {

// The commands of README's first code block after the paragraph that begins with `lead`.
QStringList commandsAfter(const QString& lead)
{
    const QString readme = QString::fromUtf8(contents(sourceDir() + "/README.md"));
    const qsizetype at = readme.indexOf("\n" + lead);
    if (at < 0) return {};
    QStringList commands;
    bool inBlock = false;
    for (const QString& line : readme.mid(at + 1).split('\n')) {
        if (line.startsWith("    ")) {
            inBlock = true;
            commands << line.trimmed();
        } else if (inBlock) {
            break;
        }
    }
    return commands;
}

// The commands of the first code block of README's "Installing" section, without
// their comments.
QStringList installCommands()
{
    QStringList commands = commandsAfter("## Installing\n");
    for (QString& c : commands) c.remove(QRegularExpression("\\s+#.*$"));
    return commands;
}

// Every name below `folder` (folders ending with "/"), links not followed.
QStringList listed(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        const QFileInfo info = it.fileInfo();
        names << name.mid(folder.size() + 1) + (info.isDir() && !info.isSymLink() ? "/" : "");
    }
    names.sort();
    return names;
}

QStringList without(QStringList names, const QStringList& old)
{
    for (const QString& n : old) names.removeAll(n);
    return names;
}

}  // namespace

class tst_readme : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString clone;
    // Not the super-user, whose installation goes into the computer's own folders.
    const OtherAccount user{64101, 64101, {}};
    QStringList commands;

    // Runs `command` with bash in the clone, from a terminal without a display, with
    // its own home.
    int run(const QString& command, const QString& home, QString* output) { return runAs(user, command, home, output); }
    int runAs(const OtherAccount& account, const QString& command, const QString& home, QString* output)
    {
        // The session's temporary and runtime folders below the home, so that what a
        // run leaves there is seen.
        for (const QString& folder : {home, home + "/tmp", home + "/run"}) {
            QDir().mkpath(folder);
            account.owns(folder, 0700);
        }
        QProcess p;
        QProcessEnvironment env = installer_test::TerminalEnvironment(home);
        env.insert("TMPDIR", home + "/tmp");
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        env.insert("KELVANE_BUILD_DIR", binaryDir());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(clone);
        p.setProcessChannelMode(QProcess::MergedChannels);
        account.runs(p);
        p.start("/bin/bash", {"-c", command});
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
        }
        *output = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // What README says a failure while copying leaves, and its commands removing it.
    void checkFailureWhileCopying(const QString& home, const QStringList& before)
    {
        const QString staging = clone + "/build-release/setup/";
        QString note;
        // The removal program is started, not waited for.
        for (int i = 0; i < 3000 && !(note = QString::fromUtf8(contents(staging + "st6unst.txt"))).endsWith("--\n"); ++i)
            QThread::msleep(10);
        const QStringList started = note.split('\n');
        QVERIFY2(started.size() > 2 && started[0] == "-n", qPrintable(note));
        const QString taken = started[1];
        QVERIFY2(taken.startsWith(home + "/tmp/ST6UNST.LOG."), qPrintable(taken));
        const QStringList made = without(listed(home), before);
        const QStringList desktopFolders = {".config/", ".config/menus/", ".config/menus/applications-merged/",
                                            ".local/", ".local/opt/", ".local/share/", ".local/share/applications/",
                                            ".local/share/desktop-directories/"};
        QStringList expected = desktopFolders;
        expected << ".config/menus/applications-merged/instavo-Kelvane.menu"
                 << ".local/share/applications/Kelvane/"
                 << ".local/share/desktop-directories/instavo-Kelvane.directory" << taken.mid(home.size() + 1);
        QStringList copied;
        for (const QString& name : made)
            if (name.startsWith(".local/opt/Kelvane/")) copied << name;
        QVERIFY(copied.contains(".local/opt/Kelvane/kelvane"));
        QVERIFY(!copied.contains(".local/opt/Kelvane/data/"));
        expected.sort();
        QCOMPARE(without(made, copied), expected);
        // README's commands, then the log and the note.
        const QStringList removal = commandsAfter("**A failure while copying**");
        QCOMPARE(removal.size(), 3);
        QString out;
        const QString all = removal.join(" && ") + " && rm -f -- " + taken + " build-release/setup/st6unst.txt";
        QVERIFY2(run(all, home, &out) == 0, qPrintable(out));
        QCOMPARE(without(listed(home), before), desktopFolders);
        QVERIFY(!QFile::exists(staging + "st6unst.txt"));
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/gcab")) QSKIP("gcab is not installed");
        if (::geteuid() == 0 && !installer_test::reachableByEveryAccount(binaryDir() + "/"))
            QSKIP("the build lies in a folder other accounts cannot enter: the commands run as another account");
        commands = installCommands();
        QCOMPARE(commands, QStringList({"bash scripts/make-setup", "build-release/setup/setup",
                                        "build-release/setup/setup /s LOG < PASSWORD-FILE"}));
        // The clone: the tree without its build folders.
        clone = work.path() + "/clone";
        QVERIFY(QDir().mkpath(clone));
        for (const QString& entry : QDir(sourceDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.startsWith("build") || entry == ".git") continue;
            QProcess cp;
            cp.start("/bin/cp", {"-a", sourceDir() + "/" + entry, clone + "/"});
            QVERIFY(cp.waitForFinished(60000) && cp.exitCode() == 0);
        }
        if (::geteuid() == 0) {
            QProcess own;
            own.start("/bin/chown", {"-R", QString("%1:%2").arg(user.uid).arg(user.gid), work.path()});
            QVERIFY(own.waitForFinished(60000) && own.exitCode() == 0);
        }
        user.owns(work.path(), 0755);
    }

    // The first command stages where the second and third look for the installer.
    void staging_folder_where_README_says()
    {
        QString out;
        QCOMPARE(run(commands[0] + " --no-build", work.path() + "/home-staging", &out), 0);
        QCOMPARE(out.trimmed().split('\n').last(), clone + "/build-release/setup");
        const QString setup = clone + "/" + commands[1];
        QVERIFY(QFileInfo(setup).isExecutable());
        for (const char* f : {"SETUP.LST", "KELVANE1.CAB", "ST6UNST.LOG", "instavo"})
            QVERIFY2(QFile::exists(clone + "/build-release/setup/" + f), f);
    }

    // The silent command as README prints it, without a display: a bad password file
    // or a staging folder without its log ends it with exit code 1, its log saying
    // why, and the home (with the session's temporary folder) as it was; a setup list
    // naming a file its cabinet lacks ends it while copying, leaving what README
    // says, which README's commands remove; then the command as written installs.
    void silent_installation_without_a_display()
    {
        const QString staging = clone + "/build-release/setup/";
        QVERIFY(QFile::exists(staging + "instavo"));
        const QByteArray list = contents(staging + "SETUP.LST");
        struct Case {
            const char* name;
            QByteArray password;  // PASSWORD-FILE
            bool stagingLog;      // ST6UNST.LOG in the staging folder
            bool missingFile;     // a last file line naming a file the cabinet lacks
            int exitCode;
            QString logged;       // in LOG
        };
        const QList<Case> table = {
            {"no password on standard input", "", true, false, 1, instavo::LoadUiText(3009)},
            {"no staging log", "Chosen at setup 7\n", false, false, 1,
             instavo::LoadUiText(451, {"|1", staging + "ST6UNST.LOG"})},
            {"a file its cabinet lacks", "Chosen at setup 7\n", true, true, 1,
             "Cannot find the source file '" + staging + "missing.txt' to install."},
            {"as written", "Chosen at setup 7\n", true, false, 0, "Kelvane Setup was completed successfully."},
        };
        for (const Case& c : table) {
            const QString home = work.path() + "/home-" + QString(c.name).replace(' ', '-');
            QFile::remove(clone + "/LOG");
            QFile pw(clone + "/PASSWORD-FILE");
            QVERIFY(pw.open(QIODevice::WriteOnly | QIODevice::Truncate));
            pw.write(c.password);
            pw.close();
            user.owns(clone + "/PASSWORD-FILE", 0600);
            if (!c.stagingLog) QVERIFY(QFile::rename(staging + "ST6UNST.LOG", staging + "ST6UNST.LOG.kept"));
            if (c.missingFile) {
                QFile l(staging + "SETUP.LST");
                QVERIFY(l.open(QIODevice::Append));
                const qsizetype lines = list.count("\nFile");
                l.write("File" + QByteArray::number(lines + 1) + "=missing.txt,$(AppPath),,,1/1/2020 1:00:00 PM,10,\n");
            }
            QString out;
            QVERIFY(run("true", home, &out) == 0);  // the home as the session has it
            const QStringList before = listed(home);
            const int code = run(commands[2], home, &out);
            if (!c.stagingLog) QVERIFY(QFile::rename(staging + "ST6UNST.LOG.kept", staging + "ST6UNST.LOG"));
            if (c.missingFile) {
                QFile l(staging + "SETUP.LST");
                QVERIFY(l.open(QIODevice::WriteOnly | QIODevice::Truncate) && l.write(list) == list.size());
            }
            QVERIFY2(code == c.exitCode, qPrintable(QString("%1: exit %2\n%3").arg(c.name).arg(code).arg(out)));
            const QString log = QString::fromUtf8(contents(clone + "/LOG"));
            QVERIFY2(log.contains(c.logged), qPrintable(QString(c.name) + ": " + log));
            const QString dest = home + "/.local/opt/Kelvane/";
            QCOMPARE(QFile::exists(dest + "kelvane"), c.exitCode == 0 || c.missingFile);
            QCOMPARE(QFile::exists(dest + "Zorvic.ini"), c.exitCode == 0);
            if (c.exitCode == 0) {
                QVERIFY(log.endsWith("Kelvane Setup was completed successfully.\r\n"));
                QVERIFY(QFile::exists(dest + "data/zorvic2000.mdb"));
                QVERIFY(!log.contains("Chosen at setup 7"));
            } else if (!c.missingFile) {
                // Refused before it changed anything: nothing of it anywhere.
                QCOMPARE(listed(home), before);
                QVERIFY(!QFile::exists(staging + "st6unst.txt"));
            } else {
                checkFailureWhileCopying(home, before);
                if (QTest::currentTestFailed()) return;
            }
        }
    }

    // README's commands that share a user's installation with a staff group, typed by
    // that user (a member of the group): the folder, the databases, their journals
    // and the key as README says, and another member writes both databases.
    void user_installation_shared_with_a_group()
    {
        if (::geteuid() != 0) QSKIP("the accounts and their groups need the super-user");
        const gid_t staff = 64150;
        const OtherAccount installer{user.uid, user.gid, {staff}};
        const OtherAccount clerk{64151, 64151, {staff}};
        const QString home = work.path() + "/home-as-written";
        const QString data = home + "/.local/opt/Kelvane/data/";
        QVERIFY(QFile::exists(data + "zorvic2000.mdb"));
        QStringList commands = commandsAfter("A super-user installation's data folder is the staff group's");
        QCOMPARE(commands.size(), 4);
        commands.replaceInStrings("forwarder", QString::number(staff));
        QString out;
        QVERIFY2(runAs(installer, commands.join(" && ") + " && chmod 711 ~", home, &out) == 0, qPrintable(out));
        const auto modeAndGroup = [](const QString& path) {
            struct stat st {};
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QString("missing");
            return QString("%1 %2").arg(st.st_mode & 07777, 0, 8).arg(st.st_gid);
        };
        QCOMPARE(modeAndGroup(data), QString("2770 %1").arg(staff));
        for (const char* f : {"zorvic2000.mdb", "zorvic2000.mdb-journal", "company.mdb", "company.mdb-journal"})
            QCOMPARE(modeAndGroup(data + f), QString("660 %1").arg(staff));
        QCOMPARE(modeAndGroup(data + "zorvic.key"), QString("640 %1").arg(staff));
        const QString write = "cd " + data + " && key=$(cat zorvic.key) && printf \"PRAGMA key='%s';\\n"
                              "CREATE TABLE clerk2 (x); DROP TABLE clerk2; SELECT count(*) FROM STAFF;\\n\" \"$key\" "
                              "| sqlcipher zorvic2000.mdb && echo 'CREATE TABLE clerk2 (x); DROP TABLE clerk2;' "
                              "| sqlcipher company.mdb";
        QVERIFY2(runAs(clerk, write, work.path() + "/home-clerk", &out) == 0, qPrintable(out));
        QVERIFY2(out.trimmed().endsWith("1"), qPrintable(out));
    }

};

QTEST_MAIN(tst_readme)
#include "tst_readme.moc"
