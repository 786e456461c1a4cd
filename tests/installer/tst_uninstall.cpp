// The uninstall log in the destination folder, the Uninstall and App Paths entries,
// the uninstaller's command and the removal of the temporary installation files.
#include "InstallerFixture.h"

#include "PathMacros.h"
#include "UninstallLog.h"

#include <QCoreApplication>

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// Sets the shared basInstavo up as a half-done installation of Kelvane: a destination folder, an
// uninstaller path and a log already running in the temporary folder. The functions under test
// read these fields, so a test builds this before it calls them.
struct LogFixture : InstallerFixture {
    LogFixture()
    {
        basInstavo.SetupTitle = "Kelvane";
        basInstavo.AppExeName = "kelvane";
        basInstavo.DestDir = path("opt/Kelvane/");
        basInstavo.UninstallerPath = "/usr/lib/instavo/st6unst";
        basInstavo.UninstallLogPath = path("tmp/ST6UNST.000");
        // The finished log is copied into this folder, and the tests put files there, so it is
        // made before anything else needs it.
        QDir().mkpath(basInstavo.DestDir);
        write(basInstavo.UninstallLogPath, "");
        EnableInstallLog(basInstavo.UninstallLogPath);
    }
    // The values of entry `name` of the Uninstall key.
    QMap<QString, QString> entry(const QString& name)
    {
        // A missing key gives an empty map and a missing value is left out of it, so isEmpty() on
        // the result is how the tests show that no entry was written.
        QMap<QString, QString> values;
        HKEY k = 0;
        if (!OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, UninstallKeyPath() + '\\' + name, &k)) return values;
        for (const char* v : {"ApplicationName", "DisplayName", "UninstallString", "AppToUninstall"}) {
            QString text;
            if (ReadRegistryText(k, v, &text)) values[v] = text;
        }
        CloseRegistryKey(k);
        return values;
    }
    void addEntry(const QString& name, const QString& display)
    {
        // QVERIFY returns from this helper only: after a failure here the calling test still runs
        // on, though it is already marked as failed.
        HKEY k = 0;
        QVERIFY(CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, UninstallKeyPath() + '\\' + name, QString(), &k));
        QVERIFY(WriteRegistryText(k, "DisplayName", display, false));
        CloseRegistryKey(k);
    }
};

}  // namespace

// basInstavo lives outside the fixture, so a test builds its fixture first and then changes single
// fields. The calls under test write to it too: FinishUninstallLog, for one, replaces
// UninstallLogPath.
class tst_uninstall : public QObject {
    Q_OBJECT
private slots:
    void logMovesToTheFirstFreeName()
    {
        LogFixture f;
        // One committed action goes into the temporary log, so that the copy has something to be
        // recognised by later.
        BeginLoggedAction("CreateDir", quoted(basInstavo.DestDir));
        CommitLoggedAction();
        // With IVUNINST.LOG and IVUNINST.000 both present, the search has to pass over the plain
        // name and the first number and settle on 001.
        f.write(basInstavo.DestDir + "IVUNINST.LOG", "older");
        f.write(basInstavo.DestDir + "IVUNINST.000", "older");
        // Kept now because FinishUninstallLog points UninstallLogPath at the copy; afterwards the
        // old path could not be read from there.
        const QString temporary = basInstavo.UninstallLogPath;
        FinishUninstallLog();
        const QString chosen = basInstavo.DestDir + "IVUNINST.001";
        QCOMPARE(basInstavo.UninstallLogPath, chosen);
        QVERIFY(!QFile::exists(temporary));
        // The older log must keep its content: a name in use is skipped, not overwritten.
        QCOMPARE(f.read(basInstavo.DestDir + "IVUNINST.LOG"), QByteArray("older"));
        // What was logged before is in the copy, and the log goes on there.
        LogActionNote("after");
        const auto entries = f.logEntries(chosen);
        // Two of the three entries are checked by content: the CreateDir action carried over from
        // the temporary log and the note added after the move.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[1].key, QString("CreateDir"));
        QCOMPARE(entries[2].text, QString("after"));
        QVERIFY(f.boxes.isEmpty());

        // The entry names the copy.
        const auto e = f.entry("IVUNINST #1");
        QCOMPARE(e["ApplicationName"], QString("kelvane"));
        QCOMPARE(e["AppToUninstall"], QString("kelvane"));
        QCOMPARE(e["DisplayName"], QString("Kelvane"));
        // The log path is quoted, and the command ends in two blanks that belong to the expected
        // text. They show where the silent part would stand, as the rows of commands_data spell
        // out.
        QCOMPARE(e["UninstallString"], "/usr/lib/instavo/st6unst -n \"" + chosen + "\"  ");
    }

    void noFreeLogName()
    {
        LogFixture f;
        f.write(basInstavo.DestDir + "IVUNINST.LOG", "x");
        // Together with IVUNINST.LOG this takes all 1001 names; the padding turns 7 into 007, the
        // form the search tries.
        for (int i = 0; i <= 999; ++i)
            f.write(basInstavo.DestDir + "IVUNINST." + QString::number(i).rightJustified(3, '0'), "x");
        const QString temporary = basInstavo.UninstallLogPath;
        // FinishUninstallLog ends the program here instead of returning, so it runs inside
        // endsWith, which hands back the kind of end to compare.
        QCOMPARE(f.endsWith([] { FinishUninstallLog(); }), EndFailure);
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].prompt, "An error occurred trying to copy '" + temporary + "' to the application directory");
        // The last name tried still holds its old content, and the temporary log is still there,
        // so a failed move loses neither file.
        QCOMPARE(f.read(basInstavo.DestDir + "IVUNINST.999"), QByteArray("x"));
        QVERIFY(QFile::exists(temporary));
        // No entry is left behind that would name a log which was never copied.
        QVERIFY(f.entry("IVUNINST #1").isEmpty());
    }

    void entryNumberAndDisplayName()
    {
        LogFixture f;
        // Only number 2 is in use. The new entry must fill the gap at 1, not go on from the
        // highest number.
        f.addEntry("IVUNINST #2", "Zorvic");
        // Number 1 is free, so the new entry takes it.
        QVERIFY(RegisterUninstaller("/usr/lib/instavo/st6unst", "/x/IVUNINST.LOG"));
        QCOMPARE(f.entry("IVUNINST #1")["DisplayName"], QString("Kelvane"));
        // Entries 1 and 2 present: number 3; the title in another case is taken.
        const QString withFolder = "Kelvane (" + basInstavo.DestDir + ")";
        // The plain title now belongs to entry 1, so the display name gets the destination folder
        // added to stay distinct.
        QVERIFY(RegisterUninstaller("/usr/lib/instavo/st6unst", "/x/IVUNINST.LOG"));
        QCOMPARE(f.entry("IVUNINST #3")["DisplayName"], withFolder);
        // This key is not of the numbered form, yet its display name is in use all the same. The
        // title with the folder is taken by entry 3 and the one ending in #3 by this entry in
        // capitals; the next entry is expected to end in #4.
        f.addEntry("Other", "KELVANE (" + basInstavo.DestDir + ") #3");
        QVERIFY(RegisterUninstaller("/usr/lib/instavo/st6unst", "/x/IVUNINST.LOG"));
        QCOMPARE(f.entry("IVUNINST #4")["DisplayName"], withFolder + " #4");
        QVERIFY(f.boxes.isEmpty());
    }

    void commandTooLong()
    {
        LogFixture f;
        // The slash and 230 letters make 231 characters, the first term of the sum below.
        const QString program = '/' + QString(230, 'u');
        const QString log = "/opt/IVUNINST.LOG";
        const QString command = BuildUninstallerCommand(program, log, QString(), 0, false);
        // 231 for the program, 1 blank, 3 for the switch and its blank, 19 for the 17 characters
        // of the log path in quotes, and 2 closing blanks: 256 in all.
        QCOMPARE(command.size(), 231 + 1 + 3 + 19 + 2);
        // Four more characters bring the command to 260, which is refused with a message and a
        // failure end.
        QCOMPARE(f.endsWith([&] { RegisterUninstaller(program + QString(4, 'x'), log); }), EndFailure);
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY(f.boxes[0].prompt.startsWith("Cannot create Uninstall Icon, Destination Path is too long.\n\nPlease "
                                             "run setup again and select a new location for application files.\n\n/u"));
        QCOMPARE(f.boxes[0].style, MB_OK);
        QCOMPARE(f.boxes[0].title, QString("Setup Message"));
        // The length is checked before the entry is written, so the refusal leaves no entry.
        QVERIFY(f.entry("IVUNINST #1").isEmpty());
    }

    void commands_data()
    {
        // The wait switch is followed by the id of the running process, so the expected text can
        // only be put together at run time.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("entry") << "/usr/bin/st6unst" << false << 0 << false << "/usr/bin/st6unst -n \"/d/L\"  "
                               << QStringList{"-n", "/d/L"};
        // A program path is quoted only when it needs it: a blank does that here and a comma in
        // the next row, while the plain path above stays bare.
        QTest::newRow("blank quoted") << "/my tools/st6unst" << false << 0 << false
                                      << "\"/my tools/st6unst\" -n \"/d/L\"  " << QStringList{"-n", "/d/L"};
        QTest::newRow("comma quoted") << "/a,b/u" << false << 0 << false << "\"/a,b/u\" -n \"/d/L\"  "
                                      << QStringList{"-n", "/d/L"};
        QTest::newRow("after failure") << "/u" << false << 1 << true << "/u -n \"/d/L\"  -e 1 -f -w  " + pid
                                       << QStringList{"-n", "/d/L", "-e", "1", "-f", "-w", pid};
        // The silent part stands between the two blanks that follow the log path in the other
        // rows, which is why just one blank is left on either side of it.
        QTest::newRow("silent") << "/u" << true << 3 << true << "/u -n \"/d/L\" /s \"/s.log\" -e 3 -f -w  " + pid
                                << QStringList{"-n", "/d/L", "/s", "/s.log", "-e", "3", "-f", "-w", pid};
    }
    void commands()
    {
        QFETCH(QString, program);
        QFETCH(bool, silent);
        QFETCH(int, kind);
        QFETCH(bool, wait);
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        InstallerFixture f;
        // The silent log's path is passed in every row; this flag alone decides whether it shows
        // up in the command.
        basInstavo.SilentLogEnabled = silent;
        const QString silentLog = "/s.log";
        QCOMPARE(BuildUninstallerCommand(program, "/d/L", silentLog, kind, wait), command);
        // The argument list must say the same as the command line, but without quotes, since each
        // element is already separate.
        QCOMPARE(UninstallerArguments("/d/L", silentLog, kind, wait), arguments);
    }

    void appPath()
    {
        LogFixture f;
        // One folder comes without a closing slash and one with it, and the second program has no
        // library folder, so both forms of each argument are covered.
        RegisterAppPath("kelvane", "/opt/Kelvane", "/opt/Kelvane/lib");
        RegisterAppPath("kelvane-admin", "/opt/Kelvane/", QString());
        HKEY k = 0;
        QVERIFY(OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey() + "\\App Paths\\kelvane", &k));
        QString v;
        // An empty value name reads the key's default value, which holds the program's full path,
        // joined with a single slash.
        QVERIFY(ReadRegistryText(k, QString(), &v));
        QCOMPARE(v, QString("/opt/Kelvane/kelvane"));
        QVERIFY(ReadRegistryText(k, "Path", &v));
        QCOMPARE(v, QString("/opt/Kelvane/lib"));
        QVERIFY(OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey() + "\\App Paths\\kelvane-admin",
                                &k));
        // An empty library folder writes no Path value at all, not an empty one.
        QVERIFY(!ReadRegistryText(k, "Path", &v));
        const auto entries = f.logEntries(basInstavo.UninstallLogPath);
        // Only the committed actions are gathered, in log order, so the comparison also fixes that
        // a key is logged before its values.
        QStringList commits;
        for (const auto& e : entries)
            if (e.kind == toolkit::LogEntry::Commit) commits << e.key + ' ' + e.data;
        // The opening quote is part of this prefix; each expected line closes it after adding its
        // own rest of the key.
        const QString cv = "\"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
        QCOMPARE(commits, QStringList({
                              "RegKey " + cv + "\", \"App Paths\\kelvane\"",
                              "RegValue " + cv + "\\App Paths\\kelvane\", \"\"",
                              "RegValue " + cv + "\\App Paths\\kelvane\", \"Path\"",
                              "RegKey " + cv + "\", \"App Paths\\kelvane-admin\"",
                              "RegValue " + cv + "\\App Paths\\kelvane-admin\", \"\"",
                          }));
    }

    void temporaryFiles()
    {
        InstallerFixture f;
        // The path names the first cabinet and the count says four, but number 3 is not written,
        // to show where the deletion stops.
        basInstavo.CabinetPath = f.path("Windows/kelvane1.cab");
        basInstavo.CabinetCount = 4;
        for (const char* c : {"kelvane1.cab", "kelvane2.cab", "kelvane4.cab"}) f.write(f.path("Windows/") + c, "c");
        // Cabinets in the source folder are the installation's source: they stay.
        DeleteCabinetFiles();
        QVERIFY(QFile::exists(f.path("Windows/kelvane1.cab")) && QFile::exists(f.path("Windows/kelvane2.cab")));
        // Copies the bootstrap left in a Windows folder of their own are deleted.
        QDir().mkpath(f.path("source"));
        // The same call now deletes, because the source is no longer the folder that holds the
        // cabinets.
        basInstavo.SourcePath = f.path("source/");
        DeleteCabinetFiles();
        QVERIFY(!QFile::exists(f.path("Windows/kelvane1.cab")));
        QVERIFY(!QFile::exists(f.path("Windows/kelvane2.cab")));
        QVERIFY(QFile::exists(f.path("Windows/kelvane4.cab")));  // stops at the missing third

        // A temporary folder that this run did not make is left alone.
        basInstavo.InstallTempFolder = f.path("tmp/shared/");
        f.write(f.path("tmp/shared/other"), "x");
        DeleteInstallTempFolder();
        QVERIFY(QFile::exists(f.path("tmp/shared/other")));
        // From here the folder counts as made by this run, and the call that left it alone above
        // must remove it.
        basInstavo.InstallTempFolderMade = true;
        // A plain QDir listing leaves out dot files, and one left behind would keep the folder
        // from being removed; the read-only file below is a second obstacle.
        f.write(f.path("tmp/shared/.hidden"), "x");
        QFile::setPermissions(f.path("tmp/shared/other"), QFile::ReadOwner);
        DeleteInstallTempFolder();
        QVERIFY(!QFileInfo::exists(f.path("tmp/shared")));
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a source file, not
// in a header.
QTEST_MAIN(tst_uninstall)
#include "tst_uninstall.moc"
