// Kelvane installed on a new computer from start to end: the staging folder that
// scripts/make-setup builds from this build, installed into a temporary root
// (folders, mount points and registry of its own) silently and through the dialogs,
// and the installations that fail and hand over to the removal program.
#include "InstallerFixture.h"
#include "PipePrinter.h"
#include "platform/ui/UiTestSeams.h"

#include "CabinetKit.h"
#include "Machine.h"
#include "ComponentRegistration.h"
#include "FileInstall.h"
#include "SetupList.h"
#include "frmCopy.h"
#include "InstallationRunner.h"
#include "frmInstavo.h"
#include "platform/db/Database.h"
#include "platform/password/Password.h"
#include "platform/ui/Ui.h"
#include "../support/WaitUntil.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace instavo;
using installer_test::InstallerFixture;
using installer_test::OtherAccount;
using installer_test::binaryDir;
using installer_test::contents;
using installer_test::sourceDir;

namespace {

bool run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromUtf8(p.readAll());
    return ok;
}

// A new computer: its own folders, menus, mount point and registry below a
// temporary root, and a copy of the staging folder; the end runs as for a user.
struct Computer : InstallerFixture {
    QString staging = path("staging/");
    QString silentLog = path("silent.log");
    QString dest = path("opt/Kelvane/");

    explicit Computer(const QString& master)
    {
        setEndHandler({});
        ResetFileInstallation();
        useTemporaryMenus();
        folders.windows = staging;
        QVERIFY(run("/bin/cp", {"-a", master, staging}));
        basInstavo = InstallerState{};
    }
    ~Computer() { setCopyStatusView({}); }

    QStringList arguments(bool silent) const
    {
        QStringList a{staging, staging + "ST6UNST.LOG", staging + "st6unst"};
        return silent ? QStringList{"/s", silentLog} + a : a;
    }
    int install(bool silent)
    {
        frmInstavo main;
        try {
            InstallationRunner().run(arguments(silent));
        } catch (const InstallEnded& e) {
            return e.exitCode();
        }
        return -1;
    }
    // The delivered setup list's entry, in the menu of every user of the installation.
    QString menuEntry() const { return folders.programsCommon + "Kelvane/Kelvane.desktop"; }
    QString silentText() const { return QString::fromUtf8(read(silentLog)); }
    // Every file of the staging folder with its bytes, but the removal stand-in's record.
    QMap<QString, QByteArray> stagingFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(staging).entryList(QDir::Files | QDir::Hidden))
            if (name != "st6unst.txt") files[name] = read(staging + name);
        return files;
    }
    // A run that failed before it changed anything: no destination folder, no
    // removal program (whose question the silent log would hold), and the staging
    // folder as it was.
    void checkLeftAsFound(const QMap<QString, QByteArray>& staged) const
    {
        QVERIFY2(!QFileInfo::exists(dest), qPrintable(dest));
        QVERIFY2(!silentText().contains(LoadUiText(2014)), qPrintable(silentText()));
        QVERIFY(!QFile::exists(staging + "st6unst.txt"));
        QVERIFY(stagingFiles() == staged);
    }
    QList<QStringList> removalCalls() const
    {
        QList<QStringList> calls;
        QStringList current;
        for (const QString& line : QString::fromUtf8(read(staging + "st6unst.txt")).split('\n', Qt::SkipEmptyParts)) {
            if (line == "--") {
                calls << current;
                current.clear();
            } else {
                current << line;
            }
        }
        return calls;
    }
    // The file lines of the staging folder's list, as the installer reads them.
    QList<FileLineRecord> fileLines()
    {
        basInstavo.SetupListPath = staging + "SETUP.LST";
        QList<FileLineRecord> lines;
        FileLineRecord r;
        for (int n = 1; ReadFileLine("Instavo Files", n, r); ++n) lines << r;
        return lines;
    }
    QString registryText(const QString& key, const QString& name)
    {
        HKEY k = 0;
        QString v;
        if (!OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, key, &k)) return "(no key)";
        if (!ReadRegistryText(k, name, &v)) v = "(no value)";
        CloseRegistryKey(k);
        return v;
    }
};

// Standard input of this process holds `text` while it lives, as the silent
// installation's caller would give the administrator's password.
struct StandardInput {
    int saved = -1;
    explicit StandardInput(const QByteArray& text)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        if (::write(fds[1], text.constData(), size_t(text.size())) != text.size()) qWarning("short write");
        ::close(fds[1]);
        saved = ::dup(STDIN_FILENO);
        ::dup2(fds[0], STDIN_FILENO);
        ::close(fds[0]);
    }
    ~StandardInput()
    {
        if (saved < 0) return;
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
    }
};

constexpr const char* ChosenPassword = "Chosen at setup 7";

// The passwords the first administrator may not have, with the staff window's words.
struct RefusedPassword {
    const char* name;
    QString typed;
    QString refusal;
};
QList<RefusedPassword> refusedPasswords()
{
    const QString tooShort = "The password must be at least 4 characters long!";
    return {{"one character", "x", tooShort},
            {"three characters", "abc", tooShort},
            {"blanks", "      ", "The password must not be empty!"}};
}

// A runner of the installer's dialogs that goes on through the welcome, the
// start and the program group, and hands the first administrator's box to `fill`.
ui::ModalRunner throughToTheAdministratorBox(std::function<void(QDialog*)> fill)
{
    return [fill](QDialog* d) {
        auto click = [d](const char* name) { d->findChild<QPushButton*>(name)->click(); };
        if (d->objectName() == "frmWelcome") click("cmdOK");
        else if (d->objectName() == "frmBegin") click("cmdInstall");
        else if (d->objectName() == "frmGroup") click("cmdContinue");
        if (d->objectName() == "frmAdmin") fill(d);
        return 0;
    };
}

// Whether the installed database's account `loginId` opens with `plain`.
bool storedPasswordOpens(const QString& data, const QString& loginId, const QString& plain)
{
    QByteArray key = contents(data + "zorvic.key");
    while (key.endsWith('\n')) key.chop(1);
    auto main = db::Connection::open(data + "zorvic2000.mdb", key);
    const QString stored = main->scalar("SELECT PASSWORD FROM STAFF WHERE LOGIN_ID = ?", {loginId}).toString();
    return password::verify(plain, stored);
}

// The Exec line of a desktop entry as the menu starts it: program and arguments.
QStringList execLine(const QString& desktopEntry)
{
    for (const QString& line : QString::fromUtf8(contents(desktopEntry)).split('\n'))
        if (line.startsWith("Exec=")) return QProcess::splitCommand(line.mid(5));
    return {};
}

// A virtual X display of its own; empty when Xvfb is missing.
struct VirtualDisplay {
    QProcess x;
    QString name;
    VirtualDisplay()
    {
        if (!QFile::exists("/usr/bin/Xvfb")) return;
        x.start("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (WaitUntil(
                [&] {
                    x.waitForReadyRead(100);
                    return x.canReadLine();
                },
                10000))
            name = ':' + QString::fromUtf8(x.readLine()).trimmed();
    }
    ~VirtualDisplay()
    {
        x.terminate();
        x.waitForFinished(5000);
    }
    // The first window whose name matches `pattern`, "" while there is none.
    QString window(const QString& pattern) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name);
        p.setProcessEnvironment(env);
        p.start("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", pattern});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).value(0);
    }
    bool xdotool(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name);
        p.setProcessEnvironment(env);
        p.start("/usr/bin/xdotool", args);
        return p.waitForFinished(20000) && p.exitCode() == 0;
    }
};

}  // namespace

class tst_install : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString master;     // the staging folder make-setup built
    QString cabinet;    // its cabinet, taken apart by gcab: the bytes each file must have

    // Every file line's file in place with the cabinet's bytes; the program runnable.
    void checkInstalled(Computer& pc, const QString& dest)
    {
        basInstavo.DestDir = dest;
        const QList<FileLineRecord> lines = pc.fileLines();
        QVERIFY(lines.size() > 10);
        for (const FileLineRecord& l : lines) {
            QVERIFY2(l.DestFolder.startsWith(dest), qPrintable(l.DestFolder));
            const QByteArray want = contents(cabinet + l.SourceName);
            QVERIFY2(!want.isEmpty() || l.FileSize == 0, qPrintable(l.SourceName));
            QVERIFY2(contents(l.DestFolder + l.DestName) == want, qPrintable(l.DestFolder + l.DestName));
        }
        QCOMPARE(contents(dest + "kelvane"), contents(binaryDir() + "/app/kelvane"));
        QCOMPARE(contents(dest + "PalvexReport.INI"),
                 contents(sourceDir() + "/reports/delivered/PalvexReport.INI"));
        QCOMPARE(contents(dest + "db/templates/master.tec"), contents(sourceDir() + "/db/templates/master.tec"));
        for (const char* program : {"kelvane", "kelvane-mkdb", "kelvane-sheet-reader"})
            QCOMPARE(installer_test::modeOf(dest + program), 0755);
        QCOMPARE(installer_test::modeOf(dest + "PalvexReport.INI"), 0644);
    }

    // The user: OK on the welcome, the folder changed to `chosen` in the begin dialog
    // (when `change`) or in the folder dialog the flow opens, the group as proposed.
    ui::ModalRunner scriptedUser(const QString& chosen, bool change, QStringList& shown)
    {
        return ui::setModalRunner([=, &shown](QDialog* d) {
            shown << d->objectName();
            auto click = [d](const char* name) { d->findChild<QPushButton*>(name)->click(); };
            if (d->objectName() == "frmWelcome") {
                click("cmdOK");
            } else if (d->objectName() == "frmBegin") {
                if (change) click("cmdChDir");  // opens frmPath through this runner
                click("cmdInstall");
            } else if (d->objectName() == "frmPath") {
                d->findChild<QLineEdit*>("txtPath")->setText(chosen);
                click("cmdOK");
            } else if (d->objectName() == "frmGroup") {
                click("cmdContinue");
            } else if (d->objectName() == "frmAdmin") {
                d->findChild<QLineEdit*>("txtLogin")->setText("keeper");
                d->findChild<QLineEdit*>("txtPassword")->setText(ChosenPassword);
                d->findChild<QLineEdit*>("txtConfirm")->setText(ChosenPassword);
                click("cmdOK");
            }
            return 0;
        });
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/gcab")) QSKIP("gcab is not installed");
        master = work.path() + "/staging/";
        QString out;
        QVERIFY2(run("/bin/bash", {sourceDir() + "/scripts/make-setup", "--no-build", binaryDir(), master}, &out),
                 qPrintable(out));
        for (const char* f : {"SETUP.LST", "KELVANE1.CAB", "ST6UNST.LOG", "instavo", "setup", "st6unst"})
            QVERIFY2(QFile::exists(master + f), f);
        QCOMPARE(contents(master + "ST6UNST.LOG"), QByteArray());
        cabinet = work.path() + "/cabinet/";
        QDir().mkpath(cabinet);
        QVERIFY(run("/usr/bin/gcab", {"-x", "-C", cabinet, master + "KELVANE1.CAB"}, &out));
    }

    void delivered_setup_list()
    {
        Computer pc(master);
        const QString list = pc.staging + "SETUP.LST";
        QCOMPARE(ReadSetupListValue(list, "Setup", "Title"), QString("Kelvane"));
        QCOMPARE(ReadSetupListValue(list, "Setup", "AppExe"), QString("kelvane"));
        QCOMPARE(ReadSetupListValue(list, "Setup", "DefaultDir"), QString("$(ProgramFiles)\\Kelvane"));
        QCOMPARE(ReadSetupListValue(list, "Bootstrap", "CabFile"), QString("KELVANE1.CAB"));
        QCOMPARE(ReadSetupListValue(list, "IconGroups", "Group0"), QString("Kelvane"));
        // Every member of the cabinet has its line, and every line its member.
        basInstavo.DestDir = pc.dest;
        QStringList listed, packed = QDir(cabinet).entryList(QDir::Files);
        for (const FileLineRecord& l : pc.fileLines()) listed << l.SourceName;
        listed.sort();
        packed.sort();
        QCOMPARE(listed, packed);
        for (const char* f : {"kelvane", "kelvane-mkdb", "kelvane-sheet-reader", "PalvexReport.INI", "10-core.sql",
                              "90-rows.sql", "master.tec", "userrpt.ini", "palvex.ico"})
            QVERIFY2(listed.contains(f), f);
    }

    void silent_installation_from_start_to_end()
    {
        Computer pc(master);
        const QMap<QString, QByteArray> staged = pc.stagingFiles();
        {
            StandardInput password(QByteArray(ChosenPassword) + "\n");
            QCOMPARE(pc.install(true), 0);
        }
        QVERIFY(pc.boxes.isEmpty());
        checkInstalled(pc, pc.dest);

        // The shortcut: a valid desktop entry in the program group, starting the program.
        const QString entry = pc.menuEntry();
        QVERIFY(QFile::exists(entry));
        QProcess validate;
        validate.start("/usr/bin/desktop-file-validate", {entry});
        QVERIFY(validate.waitForFinished(10000));
        QCOMPARE(validate.exitCode(), 0);
        const QString desktop = QString::fromUtf8(pc.read(entry));
        QVERIFY2(desktop.contains("\nExec=" + pc.dest + "kelvane\n"), qPrintable(desktop));
        // with the program's picture, installed beside it
        QVERIFY2(desktop.contains("\nIcon=" + pc.dest + "kelvane.svg\n"), qPrintable(desktop));
        QCOMPARE(contents(pc.dest + "kelvane.svg"), contents(sourceDir() + "/app/kelvane.svg"));

        // The uninstall log in the destination, every action committed in order.
        const auto entries = pc.logEntries(pc.dest + "IVUNINST.LOG");
        QStringList actions, files;
        QStringList open;
        for (const auto& e : entries) {
            QVERIFY2(e.kind != toolkit::LogEntry::Abort && e.kind != toolkit::LogEntry::Heading,
                     qPrintable(e.key + ' ' + e.data + e.text));
            if (e.kind == toolkit::LogEntry::Action) {
                open << e.key + ' ' + e.data;
                actions << e.key;
                if (e.key == "PrivateFile") files << e.data;
            } else if (e.kind == toolkit::LogEntry::Commit) {
                QCOMPARE(e.key + ' ' + e.data, open.takeLast());
            }
        }
        QVERIFY(open.isEmpty());
        QStringList expectedFiles;
        basInstavo.DestDir = pc.dest;
        for (const FileLineRecord& l : pc.fileLines()) expectedFiles << '"' + l.DestFolder + l.DestName + '"';
        QCOMPARE(files, expectedFiles);
        QCOMPARE(actions.first(), QString("CreateDir"));
        QCOMPARE(entries.first().data, '"' + pc.dest.chopped(1) + '"');
        const int lastFile = int(actions.lastIndexOf("PrivateFile"));
        const int link = int(actions.indexOf("ShellLink"));
        QVERIFY(link > lastFile);
        QVERIFY(actions.indexOf("RegKey", link) > link);  // the App Paths entry after the shortcuts

        // Our registry: the removal entry and the program's path.
        const QString uninstall = GetCurrentVersionKey() + "\\Uninstall\\IVUNINST #1";
        QCOMPARE(pc.registryText(uninstall, "DisplayName"), QString("Kelvane"));
        QCOMPARE(pc.registryText(uninstall, "UninstallString"),
                 pc.staging + "st6unst -n \"" + pc.dest + "IVUNINST.LOG\"  ");
        QCOMPARE(pc.registryText(GetCurrentVersionKey() + "\\App Paths\\kelvane", ""), pc.dest + "kelvane");

        // The silent log, the staging folder as it was found, and no removal program.
        const QString silent = pc.silentText();
        QVERIFY(silent.startsWith("Kelvane Setup\r\n\r\n"));
        QVERIFY(silent.endsWith("Kelvane Setup was completed successfully.\r\n"));
        QVERIFY(pc.stagingFiles() == staged);
        QVERIFY(pc.removalCalls().isEmpty());

        // What the program needs to start, made by the installation: the key file and
        // the databases in a folder of the owner's, and Zorvic.ini naming them. An
        // installation for every user (made by the super-user) shares the folder with
        // the owner's group: set-group-ID, and every file in it the group's to write
        // but the key, which is only read; a user's own keeps them for that user.
        const QString data = pc.dest + "data/";
        const bool shared = ::geteuid() == 0;
        QCOMPARE(installer_test::modeOf(data.chopped(1)), shared ? 02770 : 0750);
        QStringList inData = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(inData, QStringList({"company.mdb", "company.mdb-journal", "zorvic.key", "zorvic2000.mdb",
                                      "zorvic2000.mdb-journal"}));
        for (const QString& f : inData)
            QVERIFY2(installer_test::modeOf(data + f) == (f == "zorvic.key" || !shared ? 0640 : 0660), qPrintable(f));
        QCOMPARE(installer_test::modeOf(pc.dest + "Zorvic.ini"), 0640);
        QCOMPARE(contents(pc.dest + "Zorvic.ini"),
                 ("[CONFIG]\r\nSERVER_PATH=" + data + "\r\nKEY_FILE=" + data + "zorvic.key\r\n").toUtf8());
        QVERIFY(!silent.contains(ChosenPassword));

        // The installed program, started as its menu entry starts it, opens both databases.
        QProcess kelvane;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("KELVANE_SHEET_READER");
        kelvane.setProcessEnvironment(env);
        const QStringList exec = execLine(entry);
        QCOMPARE(exec, QStringList{pc.dest + "kelvane"});
        kelvane.start(exec.first(), exec.mid(1));
        QVERIFY(kelvane.waitForStarted(10000));
        // Both databases stay open for the whole run once the start has succeeded.
        const QString fds = "/proc/" + QString::number(kelvane.processId()) + "/fd";
        const bool connected = WaitUntil(
            [&] {
                bool main = false, company = false;
                for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                    const QString target = QFile::symLinkTarget(fds + '/' + fd);
                    main |= target == data + "zorvic2000.mdb";
                    company |= target == data + "company.mdb";
                }
                return main && company;
            },
            20000, 100);
        const bool running = kelvane.state() == QProcess::Running;
        kelvane.kill();
        kelvane.waitForFinished(5000);
        QVERIFY2(connected && running, kelvane.readAll().constData());

        // Installing again from the same staging folder over it keeps the databases
        // and asks for no password; its uninstall log holds its own actions only.
        const QByteArray settings = contents(pc.dest + "Zorvic.ini");
        const QByteArray database = contents(data + "zorvic2000.mdb");
        basInstavo = InstallerState{};
        QFile::remove(pc.silentLog);
        {
            StandardInput none("");
            QCOMPARE(pc.install(true), 0);
        }
        QCOMPARE(contents(pc.dest + "Zorvic.ini"), settings);
        QCOMPARE(contents(data + "zorvic2000.mdb"), database);
        QVERIFY(pc.silentText().endsWith("Kelvane Setup was completed successfully.\r\n"));
        int copiedAgain = 0;
        for (const auto& e : pc.logEntries(pc.dest + "IVUNINST.000"))
            if (e.kind == toolkit::LogEntry::Action && e.key == "PrivateFile") ++copiedAgain;
        QCOMPARE(copiedAgain, int(expectedFiles.size()));
        QVERIFY(pc.stagingFiles() == staged);
    }

    // A silent installation without a password on standard input copies nothing,
    // makes nothing and says why.
    // Where the menu entry goes on this desktop: a super-user installation is for every
    // account of the computer (the machine-wide menu below the root), a user's for that
    // user (the menu below their home), and neither writes into the other's menu.
    void menu_entry_for_every_user_of_the_installation()
    {
        struct Case {
            const char* name;
            bool superUser;
            QString entry, menu, directory;  // below the temporary root or home
        };
        const QList<Case> table = {
            {"super-user", true, "root/usr/local/share/applications/Kelvane/Kelvane.desktop",
             "root/etc/xdg/menus/applications-merged/instavo-Kelvane.menu",
             "root/usr/local/share/desktop-directories/instavo-Kelvane.directory"},
            {"user", false, "home/.local/share/applications/Kelvane/Kelvane.desktop",
             "home/.config/menus/applications-merged/instavo-Kelvane.menu",
             "home/.local/share/desktop-directories/instavo-Kelvane.directory"},
        };
        const auto restore = [](const char* name, const std::optional<QByteArray>& value) {
            value ? qputenv(name, *value) : qunsetenv(name);
        };
        const auto saved = [](const char* name) {
            return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        };
        const std::optional<QByteArray> dataHome = saved("XDG_DATA_HOME"), configHome = saved("XDG_CONFIG_HOME");
        for (const Case& t : table) {
            Computer pc(master);
            qputenv("XDG_DATA_HOME", QFile::encodeName(pc.path("home/.local/share")));
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(pc.path("home/.config")));
            const shell::DesktopFolders desktop(t.superUser, pc.path("root"));
            for (const bool common : {false, true}) {
                (common ? pc.folders.programsCommon : pc.folders.programsPrivate) = desktop.programsFolder(common);
                (common ? pc.folders.menusCommon : pc.folders.menusPrivate) = desktop.menusFolder(common);
                (common ? pc.folders.directoriesCommon : pc.folders.directoriesPrivate)
                    = desktop.menuDirectoriesFolder(common);
            }
            int code;
            {
                StandardInput password(QByteArray(ChosenPassword) + "\n");
                code = pc.install(true);
            }
            restore("XDG_DATA_HOME", dataHome);
            restore("XDG_CONFIG_HOME", configHome);
            QCOMPARE(code, 0);
            QStringList made;
            for (const char* top : {"root", "home"})
                for (QDirIterator it(pc.path(top), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                     it.hasNext();)
                    made << it.next().mid(pc.path("").size());
            made.sort();
            QStringList expected{t.entry, t.menu, t.directory};
            expected.sort();
            QCOMPARE(made, expected);
            QVERIFY2(pc.read(pc.path(t.entry)).contains("\nExec=" + pc.dest.toUtf8() + "kelvane\n"), t.name);
        }
    }

    // An installation for every user, made through sudo by the account 41000 under
    // the creation mask 077, and nothing more done than adding the clerks to its
    // group: the clerks 41001 and 41002 of its group (each of its own primary group)
    // print one after the other right after it, and again with the journals removed
    // and made anew by each in turn, every print recorded. They print the first house
    // label to the file and to a parallel port's stand-in, temp.tmp standing in a folder of their own
    // in their runtime folder, since the program folder is not theirs to write. A
    // clerk whose runtime folder is not theirs prints through the cache folder; one
    // who can write neither, or whose runtime folder holds a link in its place, is told
    // why, nothing is written through the link, and nothing of that print is recorded.
    void every_clerk_of_an_installation_for_every_user_prints()
    {
#ifndef STAFF_PRINT
        QSKIP("built without the clerk's program");
#else
        if (::geteuid() != 0) QSKIP("an installation for every user is made by the super-user");
        if (!installer_test::reachableByEveryAccount(STAFF_PRINT))
            QSKIP("the build lies in a folder other accounts cannot enter: a clerk cannot start its program");
        Computer pc(master);
        if (!installer_test::reachableByEveryAccount(pc.tmp.path()))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        {
            // Made under the strictest creation mask: the rights are the installer's.
            const installer_test::EnvironmentValue uid("SUDO_UID", "41000"), gid("SUDO_GID", "41000");
            StandardInput password(QByteArray(ChosenPassword) + "\n");
            const mode_t mask = ::umask(077);
            const int exitCode = pc.install(true);
            ::umask(mask);
            QCOMPARE(exitCode, 0);
        }
        const QString data = pc.dest + "data/";
        QCOMPARE(installer_test::ownerOf(pc.dest + "kelvane"), 0);
        // The way to the program folder is open to every account, as /opt is.
        for (const QString& f : {pc.tmp.path(), pc.path("opt")}) QVERIFY(::chmod(QFile::encodeName(f), 0755) == 0);
        QCOMPARE(installer_test::modeOf(pc.dest.chopped(1)), 0755);
        // The data folder and all in it are the installing user's and that user's
        // group's; the folder is set-group-ID and the group may write every file in
        // it but the key. Nothing more is done for the staff than README says: each
        // clerk is a member of the group 41000, with a primary group of its own.
        const auto rights = [](const QString& f) {
            struct stat st {};
            ::lstat(QFile::encodeName(f).constData(), &st);
            return QString("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 4, 8, QChar('0'));
        };
        QCOMPARE(rights(data), QString("41000:41000 2770"));
        const QStringList databases{"zorvic2000.mdb", "zorvic2000.mdb-journal", "company.mdb", "company.mdb-journal"};
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 QStringList({"company.mdb", "company.mdb-journal", "zorvic.key", "zorvic2000.mdb",
                              "zorvic2000.mdb-journal"}));
        for (const QString& f : databases) QVERIFY2(rights(data + f) == "41000:41000 0660", qPrintable(f + rights(data + f)));
        QCOMPARE(rights(data + "zorvic.key"), QString("41000:41000 0640"));
        // The administrator's reference data, as Modify DataBase enters it.
        {
            QByteArray key = contents(data + "zorvic.key");
            while (key.endsWith('\n')) key.chop(1);
            auto main = db::Connection::open(data + "zorvic2000.mdb", key);
            main->execute("INSERT INTO DEST (DEST, L_NAME) VALUES ('HKG', 'HONG KONG'), ('FRA', 'FRANKFURT')");
            main->execute("UPDATE tbl_Setting SET SetatPrinting = 0");
            db::Connection::open(data + "company.mdb")->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('PACIFIC CARGO LTD')");
        }
        // Lpt1 of the computer: a device every account may write.
        const QString lpt = pc.path("lp0");
        PipePrinter printer(lpt, 0666);
        QFile ini(pc.dest + "Zorvic.ini");
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("[DEVICES]\r\nLPT1=" + QFile::encodeName(lpt) + "\r\n");
        ini.close();

        struct Clerk {
            uid_t uid;
            const char* runtime;  // "own", "not own" (another account's), or "" (none)
            bool homeWritable;
            bool linkPlanted;     // a link to a folder elsewhere in the place of runtime/kelvane
            const char* spool;    // where temp.tmp stands, below the temporary root
            const char* outputs;
            bool journalsRemoved = false;  // by hand before this print: this clerk makes them anew
        };
        // The two clerks print one after the other right after the installation, then
        // with the journals removed and made anew by each in turn, in both orders.
        const QList<Clerk> clerks = {
            {41001, "own", true, false, "run-41001/kelvane/temp.tmp", "Temp.tmp,Lpt1"},
            {41002, "own", true, false, "run-41002/kelvane/temp.tmp", "Temp.tmp,Lpt1"},
            {41001, "own", true, false, "run-41001/kelvane/temp.tmp", "Temp.tmp", true},
            {41002, "own", true, false, "run-41002/kelvane/temp.tmp", "Temp.tmp"},
            {41002, "own", true, false, "run-41002/kelvane/temp.tmp", "Temp.tmp", true},
            {41001, "own", true, false, "run-41001/kelvane/temp.tmp", "Temp.tmp"},
            {41003, "not own", true, false, "home-41003/.cache/kelvane/temp.tmp", "Temp.tmp"},
            {41004, "", false, false, "", "Temp.tmp"},
            {41005, "own", true, true, "", "Temp.tmp"},
        };
        QString madeAnewBy;
        for (const Clerk& c : clerks) {
            const QString who = QString::number(c.uid);
            if (c.journalsRemoved) {
                for (const QString& f : databases)
                    if (f.endsWith("-journal")) QFile::remove(data + f);
                madeAnewBy = who;
            }
            const OtherAccount clerk{c.uid, c.uid, {41000}};
            const QString home = pc.path("home-" + who), runtime = pc.path("run-" + who);
            QDir().mkpath(home);
            QVERIFY(c.homeWritable ? clerk.owns(home, 0700) : ::chmod(QFile::encodeName(home), 0755) == 0);
            QProcessEnvironment env = installer_test::TerminalEnvironment(home);
            if (*c.runtime) {
                QDir().mkpath(runtime);
                QVERIFY(QString(c.runtime) == "own" ? clerk.owns(runtime, 0700)
                                                    : ::chmod(QFile::encodeName(runtime), 0700) == 0);
                env.insert("XDG_RUNTIME_DIR", runtime);
            }
            const QString elsewhere = pc.path("elsewhere-" + who);
            if (c.linkPlanted) {
                QDir().mkpath(elsewhere);
                QVERIFY(clerk.owns(elsewhere, 0755));
                QVERIFY(QFile::link(elsewhere, runtime + "/kelvane"));
            }
            const QString spool = *c.spool ? pc.path(c.spool) : QString();
            QString refusal;
            if (spool.isEmpty())
                refusal = c.linkPlanted ? "Cannot create " + runtime + "/kelvane/temp.tmp: " + runtime + "/kelvane is not a folder"
                                        : "Cannot create " + home + "/.cache/kelvane/temp.tmp: Permission denied";
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("KELVANE_STAFF_PROGRAM", pc.dest);
            env.insert("KELVANE_STAFF_PASSWORD", ChosenPassword);
            env.insert("KELVANE_STAFF_OUTPUTS", c.outputs);
            env.insert("KELVANE_STAFF_HOUSE", "KVR-" + who);
            env.insert("KELVANE_STAFF_REFUSAL", refusal);
            QProcess print;
            print.setProcessEnvironment(env);
            print.setProcessChannelMode(QProcess::MergedChannels);
            clerk.runs(print);
            printer.clear();
            print.start(STAFF_PRINT, {});
            QVERIFY(print.waitForFinished(120000));
            const QString said = QString::fromUtf8(print.readAll());
            QVERIFY2(print.exitStatus() == QProcess::NormalExit && print.exitCode() == 0, qPrintable(said));
            QVERIFY2(!QFile::exists(pc.dest + "temp.tmp"), qPrintable(who));
            // A journal made anew is its maker's, the group's to write.
            QVERIFY(QFile::exists(data + "zorvic2000.mdb-journal"));
            for (const QString& f : databases)
                if (f.endsWith("-journal") && QFile::exists(data + f))
                    QVERIFY2(rights(data + f).endsWith(":41000 0660"), qPrintable(who + ' ' + f + ' ' + rights(data + f)));
            if (who == madeAnewBy)
                QVERIFY2(rights(data + "zorvic2000.mdb-journal").startsWith(who + ':'), qPrintable(who));
            if (spool.isEmpty()) {
                QVERIFY2(said.contains("printed Temp.tmp: "), qPrintable(said));
                QVERIFY(!QFile::exists(home + "/.cache/kelvane"));
                if (c.linkPlanted) {
                    QVERIFY(QFileInfo(runtime + "/kelvane").isSymLink());
                    QCOMPARE(installer_test::modeOf(elsewhere), 0755);
                    QVERIFY(QDir(elsewhere).isEmpty());
                }
                continue;
            }
            // The file print: the label in the clerk's own temp.tmp, and the status
            // line says where it is.
            QVERIFY2(said.contains("printed Temp.tmp: Printed: 2 labels to Temp.tmp (" + spool + ")"), qPrintable(said));
            const QString kept = "spool Temp.tmp: owner " + who + ", mode 640 in 700, ";
            const qsizetype at = said.indexOf(kept);
            QVERIFY2(at >= 0, qPrintable(said));
            const QByteArray label = QByteArray::fromHex(said.mid(at + kept.size()).section('\n', 0, 0).toLatin1());
            QVERIFY2(label.contains("KVR-" + who.toUtf8()) && label.contains("{XS;I,0002,"), label.constData());
            QVERIFY2(!QFile::exists(spool), "the program removes temp.tmp as it ends");
            if (!QString(c.outputs).contains("Lpt1")) continue;
            // The parallel port: the same label through the spool file, whole.
            QVERIFY2(said.contains("printed Lpt1: Printed: 2 labels to Lpt1"), qPrintable(said));
            QVERIFY2(said.contains("spool Lpt1: owner " + who + ", mode 640 in 700, " + label.toHex()), qPrintable(said));
            QCOMPARE(printer.received(), label);
        }
        QByteArray key = contents(data + "zorvic.key");
        while (key.endsWith('\n')) key.chop(1);
        auto main = db::Connection::open(data + "zorvic2000.mdb", key);
        QCOMPARE(main->scalar("SELECT group_concat(HAWB, ' ') FROM (SELECT HAWB FROM PRINTREC ORDER BY rowid)").toString(),
                 QString("KVR-41001 KVR-41001 KVR-41002 KVR-41002 KVR-41001 KVR-41002 KVR-41002 KVR-41001 KVR-41003"));
#endif
    }

    void silent_installation_needs_a_password()
    {
        Computer pc(master);
        const auto staged = pc.stagingFiles();
        StandardInput none("");
        QCOMPARE(pc.install(true), 1);
        QVERIFY2(pc.silentText().contains(LoadUiText(3009)), qPrintable(pc.silentText()));
        pc.checkLeftAsFound(staged);
    }

    // The first administrator's password is held to the staff window's rule on the
    // silent road: a refused one ends the run before anything is copied, with the
    // reason in the silent log; a long one is taken whole.
    void silent_installation_holds_the_password_rule()
    {
        for (const RefusedPassword& r : refusedPasswords()) {
            Computer pc(master);
            StandardInput password(r.typed.toUtf8() + "\n");
            QCOMPARE(pc.install(true), 1);
            QVERIFY2(pc.silentText().contains(r.refusal + "\r\n"), r.name);
            QVERIFY2(pc.boxes.isEmpty(), r.name);
            QVERIFY2(!QFile::exists(pc.dest + "kelvane") && !QFile::exists(pc.dest + "data"), r.name);
        }
        Computer pc(master);
        const QString longOne = QString(10000, 'k');
        {
            StandardInput password(longOne.toUtf8() + "\n");
            QCOMPARE(pc.install(true), 0);
        }
        QVERIFY(storedPasswordOpens(pc.dest + "data/", "admin", longOne));
        QVERIFY(!storedPasswordOpens(pc.dest + "data/", "admin", longOne.left(4095)));
    }

    // The same rule in the dialog: each refused password is told in a box and the
    // dialog stays; what it accepts is the administrator's password.
    void first_administrator_dialog_holds_the_password_rule()
    {
        Computer pc(master);
        QStringList refusedShown;
        const QString longOne = QString(10000, 'd');
        // Nothing typed at all (the silent road tells that with its own text).
        const QList<RefusedPassword> emptyOne = {{"empty", "", "The password must not be empty!"}};
        ui::ModalRunner old = ui::setModalRunner(throughToTheAdministratorBox([&](QDialog* d) {
            auto click = [d](const char* name) { d->findChild<QPushButton*>(name)->click(); };
            auto* typed = d->findChild<QLineEdit*>("txtPassword");
            auto* again = d->findChild<QLineEdit*>("txtConfirm");
            for (const RefusedPassword& r : refusedPasswords() + emptyOne) {
                typed->setText(r.typed);
                again->setText(r.typed);
                const qsizetype before = pc.boxes.size();
                click("cmdOK");
                if (pc.boxes.size() == before + 1 && d->result() != QDialog::Accepted)
                    refusedShown << pc.boxes.last().prompt;
            }
            typed->setText(longOne);
            again->setText(longOne);
            click("cmdOK");
        }));
        const int exitCode = pc.install(false);
        ui::setModalRunner(old);
        QCOMPARE(exitCode, 0);
        QStringList wanted;
        for (const RefusedPassword& r : refusedPasswords() + emptyOne) wanted << r.refusal;
        QCOMPARE(refusedShown, wanted);
        QVERIFY(storedPasswordOpens(pc.dest + "data/", "admin", longOne));
    }

    // A login ID longer than the login window takes is refused in the dialog,
    // saying the limit, and the dialog stays; one of the longest length the login
    // takes becomes the administrator's. (The silent road always makes "admin".)
    void first_administrator_dialog_holds_the_login_id_length()
    {
        Computer pc(master);
        const QString longest(password::LoginIdLength, QChar(0x00E9));
        QStringList shown;
        ui::ModalRunner old = ui::setModalRunner(throughToTheAdministratorBox([&](QDialog* d) {
            auto* login = d->findChild<QLineEdit*>("txtLogin");
            for (const char* box : {"txtPassword", "txtConfirm"}) d->findChild<QLineEdit*>(box)->setText(ChosenPassword);
            for (const QString& typed : {longest + "x", " " + longest + "x "}) {
                login->setText(typed);
                const qsizetype before = pc.boxes.size();
                d->findChild<QPushButton*>("cmdOK")->click();
                if (pc.boxes.size() == before + 1 && d->result() != QDialog::Accepted)
                    shown << pc.boxes.last().prompt;
            }
            login->setText(" " + longest + " ");
            d->findChild<QPushButton*>("cmdOK")->click();
        }));
        const int exitCode = pc.install(false);
        ui::setModalRunner(old);
        QCOMPARE(exitCode, 0);
        const QString refusal = "The Login ID must be at most 30 characters long!";
        QCOMPARE(shown, QStringList({refusal, refusal}));
        QVERIFY(storedPasswordOpens(pc.dest + "data/", longest, ChosenPassword));
    }

    // Every folder and file the installation makes has the mode the installation
    // gives it, whatever the creation mask of the user who runs it: under 000 nothing
    // is left open for others to write, under 077 nobody is shut out of the program.
    void modes_do_not_depend_on_the_creation_mask()
    {
        const auto installedUnder = [this](mode_t mask) {
            const mode_t before = ::umask(mask);
            Computer pc(master);
            {
                StandardInput password(QByteArray(ChosenPassword) + "\n");
                const int exitCode = pc.install(true);
                ::umask(before);
                if (exitCode != 0) return QMap<QString, int>{{"exit code", exitCode}};
            }
            // What the installation made below the computer's root: not the staging
            // folder nor the folders the fixture made.
            const QStringList fixtures{"home", "home/applications", "Windows", "System", "Fonts", "opt", "tmp"};
            const QString root = pc.path("");
            QMap<QString, int> modes;
            QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = path.mid(root.size());
                if (relative.startsWith("staging") || fixtures.contains(relative)) continue;
                modes[relative] = installer_test::modeOf(path);
            }
            return modes;
        };
        const QMap<QString, int> usual = installedUnder(022);
        QCOMPARE(usual.value("opt/Kelvane"), 0755);
        QCOMPARE(usual.value("opt/Kelvane/db"), 0755);
        QCOMPARE(usual.value("opt/Kelvane/kelvane"), 0755);
        QCOMPARE(usual.value("opt/Kelvane/PalvexReport.INI"), 0644);
        const bool shared = ::geteuid() == 0;  // an installation for every user
        QCOMPARE(usual.value("opt/Kelvane/data"), shared ? 02770 : 0750);
        for (const char* f : {"zorvic2000.mdb", "zorvic2000.mdb-journal", "company.mdb", "company.mdb-journal"})
            QVERIFY2(usual.value(QString("opt/Kelvane/data/") + f) == (shared ? 0660 : 0640), f);
        QCOMPARE(usual.value("opt/Kelvane/data/zorvic.key"), 0640);
        QCOMPARE(usual.value("usr/applications/Kelvane"), 0755);
        QCOMPARE(usual.value("usr/applications/Kelvane/Kelvane.desktop"), 0644);
        QCOMPARE(usual.value("silent.log"), 0644);
        for (const mode_t mask : {mode_t(0), mode_t(077)}) {
            const QMap<QString, int> modes = installedUnder(mask);
            QCOMPARE(modes.keys(), usual.keys());
            for (auto it = usual.cbegin(); it != usual.cend(); ++it)
                QVERIFY2(modes.value(it.key()) == it.value(),
                         qPrintable(QString("%1 under %2: %3, not %4")
                                        .arg(it.key()).arg(mask, 3, 8, QChar('0'))
                                        .arg(modes.value(it.key()), 0, 8).arg(it.value(), 0, 8)));
        }
    }

    // Links planted where the installation makes its files and folders steer nothing
    // elsewhere: a file link at the destination and a link at the menu entry are
    // replaced by the files; a link standing for a listed folder, the data folder or
    // the key file or a database in a leftover data folder ends the run, also one
    // that names nothing yet. Each link's target keeps its bytes and its mode, and
    // one that named nothing is not made.
    void planted_links_are_not_written_through()
    {
        struct Planted {
            const char* name;
            QString at;       // below the destination folder, or the menu entry
            bool folder;      // the link stands for a folder
            int exitCode;
            QString reason;   // in the silent log when the run ends
            bool dangling = false;  // the link names nothing
        };
        const QList<Planted> table = {
            {"an installed file", "PalvexReport.INI", false, 0, {}},
            {"the menu entry", "<menu>", false, 0, {}},
            {"a listed folder", "db", true, 1, "Could not create directory: "},
            {"the data folder", "data", true, 1, "Could not create directory: "},
            {"the data folder, naming nothing", "data", true, 1, "Could not create directory: ", true},
            {"the key file", "data/zorvic.key", false, 1, "Cannot create "},
            {"the main database", "data/zorvic2000.mdb", false, 1, "Cannot create "},
            {"the main database, naming nothing", "data/zorvic2000.mdb", false, 1, "Cannot create ", true},
            {"the company database, naming nothing", "data/company.mdb", false, 1, "Cannot create ", true},
        };
        for (const Planted& t : table) {
            Computer pc(master);
            const QString target = pc.path(t.folder ? "elsewhere" : "elsewhere.txt");
            const QString link = t.at == "<menu>" ? pc.menuEntry()
                                                  : pc.dest + t.at;
            if (t.dangling) {
                // nothing there
            } else if (t.folder) {
                pc.write(target + "/kept.txt", "kept");
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther);
            } else {
                pc.write(target, "kept");
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
                // Older than the list's files, so the installation replaces it.
                QFile old(target);
                QVERIFY(old.open(QIODevice::ReadWrite));
                QVERIFY(old.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
            }
            QDir().mkpath(QFileInfo(link).absolutePath());
            QVERIFY2(QFile::link(target, link), t.name);
            {
                StandardInput password(QByteArray(ChosenPassword) + "\n");
                QCOMPARE(pc.install(true), t.exitCode);
            }
            QVERIFY2(pc.boxes.isEmpty(), t.name);
            if (t.dangling) {
                QVERIFY2(!QFileInfo::exists(target) && QFileInfo(link).isSymLink(), t.name);
            } else if (t.folder) {
                QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                         QStringList{"kept.txt"});
                QCOMPARE(installer_test::modeOf(target), 0705);
                QCOMPARE(contents(target + "/kept.txt"), QByteArray("kept"));
            } else {
                QCOMPARE(contents(target), QByteArray("kept"));
                QCOMPARE(installer_test::modeOf(target), 0604);
            }
            if (t.exitCode == 0) {
                QVERIFY2(!QFileInfo(link).isSymLink() && QFileInfo(link).isFile(), t.name);
                QVERIFY2(contents(link).size() > 4, t.name);
            } else {
                QVERIFY2(pc.silentText().contains(t.reason + pc.dest + t.at), qPrintable(pc.silentText()));
                QVERIFY2(!QFile::exists(pc.dest + "Zorvic.ini"), t.name);
            }
        }
    }

    // The newcomer's road: installed silently, Kelvane started from the menu entry's
    // Exec line on a virtual display comes to the login window, and the person who
    // installed it logs in as the administrator with the password chosen.
    void installed_program_logs_in_from_its_menu_entry()
    {
        if (!QFile::exists("/usr/bin/xdotool")) QSKIP("xdotool is missing");
        VirtualDisplay screen;
        if (screen.name.isEmpty()) QSKIP("Xvfb is missing");
        Computer pc(master);
        {
            StandardInput password(QByteArray(ChosenPassword) + "\n");
            QCOMPARE(pc.install(true), 0);
        }
        const QString entry = pc.menuEntry();
        const QStringList exec = execLine(entry);
        QVERIFY(!exec.isEmpty());
        QProcess kelvane;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", screen.name);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", pc.path("home"));
        env.remove("KELVANE_SHEET_READER");
        kelvane.setProcessEnvironment(env);
        kelvane.setProcessChannelMode(QProcess::MergedChannels);
        kelvane.start(exec.first(), exec.mid(1));
        QVERIFY(kelvane.waitForStarted(10000));
        QString login;
        QVERIFY2(WaitUntil([&] { return !(login = screen.window("^User Confirm$")).isEmpty(); }, 30000, 200),
                 kelvane.readAll().constData());
        QVERIFY(screen.xdotool({"windowfocus", "--sync", login}));
        QVERIFY(screen.xdotool({"key", "ctrl+a"}));
        QVERIFY(screen.xdotool({"type", "--delay", "20", "admin"}));
        QVERIFY(screen.xdotool({"key", "Tab"}));
        QVERIFY(screen.xdotool({"type", "--delay", "20", ChosenPassword}));
        QVERIFY(screen.xdotool({"key", "Return"}));
        const bool loggedIn = WaitUntil([&] { return !screen.window("User: Admin").isEmpty(); }, 30000, 200);
        kelvane.kill();
        kelvane.waitForFinished(5000);
        QVERIFY2(loggedIn, kelvane.readAll().constData());
    }

    void installation_through_the_dialogs()
    {
        Computer pc(master);
        const QString chosen = pc.path("apps/Kelvane Labels/");
        QStringList shown;
        int visibleCancel = 0;
        ui::ModalRunner old = scriptedUser(chosen, true, shown);
        setCopyStatusView([&](const CopyDialogStatus&) {
            frmCopy* copy = BackgroundWindow() ? BackgroundWindow()->copyDialog() : nullptr;
            if (copy && copy->isVisible() && copy->cmdExit->isVisible()) ++visibleCancel;
        });
        pc.answers = {IDYES, IDOK};  // create the chosen folder; the final report
        const int exitCode = pc.install(false);
        ui::setModalRunner(old);
        QCOMPARE(exitCode, 0);
        QCOMPARE(shown, QStringList({"frmWelcome", "frmBegin", "frmPath", "frmAdmin", "frmGroup"}));
        QStringList prompts;
        for (const auto& b : pc.boxes) prompts << b.prompt;
        QCOMPARE(prompts, QStringList({LoadUiText(302) + "\n\n" + chosen + "\n\n" + LoadUiText(303),
                                       "Kelvane Setup was completed successfully."}));
        QVERIFY(visibleCancel > 10);
        checkInstalled(pc, chosen);
        QVERIFY(QFile::exists(chosen + "IVUNINST.LOG"));
        QVERIFY(QFile::exists(chosen + "data/zorvic2000.mdb"));
        QVERIFY(QFile::exists(chosen + "Zorvic.ini"));
        QVERIFY(!QFile::exists(pc.dest));
        QCOMPARE(pc.registryText(GetCurrentVersionKey() + "\\App Paths\\kelvane", ""), chosen + "kelvane");
    }

    // A default folder that is a file: text 500, OK, and the folder dialog chooses one.
    void unusable_default_folder_is_chosen_in_the_folder_dialog()
    {
        Computer pc(master);
        pc.write(pc.path("opt/Kelvane"), "a file");
        const QString chosen = pc.path("apps/Kelvane/");
        QStringList shown;
        pc.answers = {IDOK, IDYES, IDOK};  // text 500; create the folder; the final report
        ui::ModalRunner old = scriptedUser(chosen, false, shown);
        const int exitCode = pc.install(false);
        ui::setModalRunner(old);
        QCOMPARE(exitCode, 0);
        QCOMPARE(shown, QStringList({"frmWelcome", "frmPath", "frmBegin", "frmAdmin", "frmGroup"}));
        QCOMPARE(pc.boxes.first().prompt, LoadUiText(500));
        QCOMPARE(pc.boxes.first().style, MB_OKCANCEL | MB_ICONQUESTION);
        QCOMPARE(pc.boxes.first().title, QString("Setup Message"));
        QVERIFY(QFile::exists(chosen + "kelvane"));
    }

    // A listed file the cabinet lacks: text 2211, exit code 1, and the removal program
    // started on the temporary uninstall log, which holds what was done until then.
    void failure_hands_over_to_the_removal_program()
    {
        Computer pc(master);
        basInstavo.DestDir = pc.dest;
        const int n = int(pc.fileLines().size()) + 1;
        QFile list(pc.staging + "SETUP.LST");
        QVERIFY(list.open(QIODevice::Append));
        list.write("File" + QByteArray::number(n) + "=missing.txt,$(AppPath),,,1/1/2020 1:00:00 PM,10,\n");
        list.close();
        basInstavo = InstallerState{};
        StandardInput password(QByteArray(ChosenPassword) + "\n");
        QCOMPARE(pc.install(true), 1);
        const QString silent = pc.silentText();
        QVERIFY(silent.contains("Cannot find the source file '" + pc.staging + "missing.txt' to install."));
        QVERIFY(silent.contains("Kelvane Setup was not completed successfully."));
        QVERIFY(WaitUntil([&] { return !pc.removalCalls().isEmpty(); }, 5000));
        const QString pid = QString::number(QCoreApplication::applicationPid());
        // The run logged into its own copy of the temporary log, which the removal
        // program takes; the staging folder's log stays as it was.
        const QString log = pc.removalCalls().value(0).value(1);
        QVERIFY(log.startsWith(pc.folders.temp + "ST6UNST.LOG."));
        QCOMPARE(pc.removalCalls(), QList<QStringList>({{"-n", log, "/s", pc.silentLog, "-e",
                                                         "1", "-f", "-w", pid}}));
        QCOMPARE(contents(pc.staging + "ST6UNST.LOG"), QByteArray());
        const auto entries = pc.logEntries(log);
        int committedFiles = 0;
        for (const auto& e : entries)
            if (e.kind == toolkit::LogEntry::Commit && e.key == "PrivateFile") ++committedFiles;
        QCOMPARE(committedFiles, n - 1);
        QVERIFY(!QFile::exists(pc.dest + "IVUNINST.LOG"));
        // Of the temporary folder only that log is left: the files taken out of the
        // cabinet went with their folder.
        QCOMPARE(QDir(pc.folders.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(log).fileName()});
    }

    // The real program on a virtual X display, as the bootstrap starts it: the
    // welcome over the whole-screen background. Nothing is changed before the welcome
    // is answered, and the program is stopped there.
    void welcome_over_the_background_under_Xvfb()
    {
        if (!QFile::exists("/usr/bin/Xvfb") || !QFile::exists("/usr/bin/import")) QSKIP("Xvfb or import is missing");
        Computer pc(master);
        QProcess x;
        x.start("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY(WaitUntil(
            [&] {
                x.waitForReadyRead(100);
                return x.canReadLine();
            },
            10000));
        const QString display = ':' + QString::fromUtf8(x.readLine()).trimmed();
        QProcess setup;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", pc.path("home"));
        setup.setProcessEnvironment(env);
        setup.start(pc.staging + "setup", {});
        QVERIFY(setup.waitForStarted(10000));
        const QString shot = binaryDir() + "/screenshots/instavo-welcome.png";
        QDir().mkpath(QFileInfo(shot).absolutePath());
        QImage image;
        const bool shown = WaitUntil(
            [&] {
                if (!run("/usr/bin/import", {"-display", display, "-window", "root", shot})) return false;
                image = QImage(shot);
                if (image.isNull()) return false;
                const QColor topRight = image.pixelColor(image.width() - 4, 4);
                const QColor middle = image.pixelColor(image.width() / 2, int(image.height() * 0.85) / 2);
                return topRight.blue() > 200 && topRight.red() < 40 && middle.red() > 150 && middle.blue() > 150;
            },
            30000, 300);
        setup.kill();
        setup.waitForFinished(5000);
        x.kill();
        x.waitForFinished(5000);
        QVERIFY2(shown, qPrintable(shot));
        const QColor bottom = image.pixelColor(image.width() - 4, image.height() - 4);
        QVERIFY(bottom.blue() < 40);  // blue fading to black across the whole screen
    }

    void silent_failures()
    {
        {  // an action of the install-action log left open by the last step: text 509
            Computer pc(master);
            const QString script = pc.path("labels.txt");  // a registration file of no known kind
            pc.write(script, "REGEDIT4\r\n");
            QByteArray list = pc.read(pc.staging + "SETUP.LST");
            const int at = int(list.indexOf("File1="));
            const int fields = int(list.indexOf(",,,", at));
            QVERIFY(at > 0 && fields > at);
            list.replace(fields, 3, "," + script.toUtf8() + ",,");
            pc.write(pc.staging + "SETUP.LST", list);
            const RegistryScriptMerger old = setRegistryScriptMerger([](const QString& path) {
                BeginLoggedAction("RegKey", quoted(path));  // and never ends it
            });
            StandardInput password(QByteArray(ChosenPassword) + "\n");
            const int exitCode = pc.install(true);
            setRegistryScriptMerger(old);
            QCOMPARE(exitCode, 1);
            QVERIFY(pc.silentText().contains(LoadUiText(509) + "\r\n"));
            QVERIFY(!QFile::exists(pc.dest + "IVUNINST.LOG"));
            QVERIFY(WaitUntil([&] { return pc.removalCalls().size() == 1; }, 5000));
        }
        {  // a drive short of space: nothing made, nothing handed over
            Computer pc(master);
            const auto staged = pc.stagingFiles();
            pc.disks.mounts = {{QDir::rootPath(), 4096, 4096}};
            QCOMPARE(pc.install(true), 1);
            QVERIFY(pc.silentText().contains(LoadUiText(713) + "\r\n"));
            pc.checkLeftAsFound(staged);
        }
        {  // a default folder that is a file: the same
            Computer pc(master);
            const auto staged = pc.stagingFiles();
            pc.write(pc.path("opt/Kelvane"), "a file");
            QCOMPARE(pc.install(true), 1);
            QVERIFY(pc.silentText().contains(LoadUiText(500) + "\r\n"));
            QVERIFY(pc.silentText().contains("Kelvane Setup was not completed successfully."));
            QVERIFY(!pc.silentText().contains(LoadUiText(2014)));
            QVERIFY(!QFile::exists(pc.staging + "st6unst.txt"));
            QVERIFY(pc.stagingFiles() == staged);
            QCOMPARE(pc.read(pc.path("opt/Kelvane")), QByteArray("a file"));
        }
        {  // a staging folder without its temporary log or its cabinet: no box waits
            for (const char* missing : {"ST6UNST.LOG", "KELVANE1.CAB"}) {
                Computer pc(master);
                QFile::remove(pc.staging + missing);
                StandardInput password(QByteArray(ChosenPassword) + "\n");
                QElapsedTimer took;
                took.start();
                QCOMPARE(pc.install(true), 1);
                QVERIFY2(took.elapsed() < 60000, missing);
                QVERIFY2(pc.boxes.isEmpty(), missing);
                if (QString(missing) == "ST6UNST.LOG")
                    QVERIFY2(pc.silentText().contains(LoadUiText(451, {"|1", pc.staging + missing}) + "\r\n"),
                             qPrintable(pc.silentText()));
                QVERIFY2(pc.silentText().contains("Setup was not completed successfully."), qPrintable(pc.silentText()));
            }
        }
        {  // no setup list
            Computer pc(master);
            QFile::remove(pc.staging + "SETUP.LST");
            const auto staged = pc.stagingFiles();
            QCOMPARE(pc.install(true), 1);
            QCOMPARE(pc.boxes.size(), 0);
            QVERIFY(pc.silentText().contains(LoadUiText(506)));
            pc.checkLeftAsFound(staged);
        }
    }
};

QTEST_MAIN(tst_install)
#include "tst_install.moc"
