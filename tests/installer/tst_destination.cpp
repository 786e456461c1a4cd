// The destination folder checks, folder creation as logged actions, and the disk
// space per mount point over a disk-information double.
#include "InstallerFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace instavo;
using installer_test::InstallerFixture;

// Exercises the path, folder and disk-space routines directly, against fake disks and scripted
// message boxes. Each test builds its own InstallerFixture, because the routines work on globals
// such as basInstavo and spaceTallies, which the fixture's constructor resets and whose fakes its
// destructor removes. Mounts, answers and the setup list have to be in place before the routine is
// called. Outcomes are then read from return values, the recorded boxes, the install log or the
// tallies, and an ended installation arrives as an exception that endsWith turns into its code.
class tst_destination : public QObject {
    Q_OBJECT
private slots:
    void pathTests()
    {
        InstallerFixture fx;
        // A trailing backslash already counts as a slash and is kept, while trailing blanks are
        // dropped before the slash is added.
        for (auto [in, out] : {std::pair{"/opt/Apps/", "/opt/Apps/"}, {"/opt/Apps\\", "/opt/Apps\\"},
                               {"/opt/Apps  ", "/opt/Apps/"}}) {
            QString p = in;
            EnsureSlash(p);
            QCOMPARE(p, QString(out));
        }
        QString root = "/";
        RemoveTrailingSlash(root);
        QCOMPARE(root, QString());
        fx.write(fx.path("f.txt"), "x");
        // Surrounding blanks, quotes and a trailing slash are ignored, so this odd spelling still
        // finds f.txt.
        QVERIFY(FileIsPresent(" \"" + fx.path("f.txt") + "/\" "));
        QVERIFY(!FileIsPresent(fx.tmp.path()));
        QVERIFY(FolderIsPresent(fx.tmp.path()));
        QVERIFY(!FolderIsPresent(fx.path("f.txt")));
        QVERIFY(IsUncPath("\\\\srv\\share") && IsUncPath("//srv") && !IsUncPath("/srv"));

        // The new mount lies inside the fixture's "/" mount, so both match a path below mnt/ and
        // the deeper one must win. None of these folders exist on the real disk; the answer comes
        // from the path and the mount list. A relative path has no mount.
        fx.disks.mounts << disk::Mount{fx.path("mnt/"), 10, 512};
        QVERIFY(GetDriveRoot(fx.path("mnt/a/b/"), &root));
        QCOMPARE(root, fx.path("mnt/"));
        QVERIFY(GetDriveRoot(fx.path("other"), &root));
        QCOMPARE(root, QString("/"));
        QVERIFY(!GetDriveRoot("relative/path", &root));
    }

    void fileInUse()
    {
        InstallerFixture fx;
        const QString f = fx.path("kelvane");
        fx.write(f, "program");
        QVERIFY(!FileIsInUse(f));
        QVERIFY(!FileIsInUse(fx.path("missing")));
        // flock ties the lock to this one opening of the file, so another opening conflicts with
        // it even within the same process. Closing the descriptor releases the lock.
        const int fd = ::open(QFile::encodeName(f).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(FileIsInUse("\"" + f + "\""));
        ::close(fd);
        QVERIFY(!FileIsInUse(f));
    }

    void typedFolders_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");  // "" refused; "{tmp}" the fixture's folder
        QTest::newRow("new folder") << "{tmp}/New Folder" << "{tmp}/New Folder/";
        // Folder "a" does not exist, so the dots have to be resolved in the text of the path and
        // not by looking at the disk.
        QTest::newRow("dots resolved") << "{tmp}/a/../b" << "{tmp}/b/";
        QTest::newRow("no slash") << "Payroll" << "";
        QTest::newRow("existing file") << "{tmp}/f.txt" << "";
        QTest::newRow("double quote") << "{tmp}/a\"b" << "";
        QTest::newRow("line feed") << "{tmp}/a\nb" << "";
        // 256 characters is one more than the 255 bytes that common Linux file systems allow for a
        // name.
        QTest::newRow("name too long") << "{tmp}/" + QString(256, 'n') << "";
    }
    void typedFolders()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        InstallerFixture fx;
        fx.write(fx.path("f.txt"), "x");
        // The rows are filled in before this fixture exists, so its random folder name can only be
        // put in here. Refused rows have an empty result, which stays empty.
        typed.replace("{tmp}", fx.tmp.path());
        result.replace("{tmp}", fx.tmp.path());
        // The second argument decides only whether a refusal is shown; the returned path must be
        // the same both ways.
        QCOMPARE(ValidateFolderPath(typed, false), result);
        QVERIFY(fx.boxes.isEmpty());
        QCOMPARE(ValidateFolderPath(typed, true), result);
        if (result.isEmpty()) {
            QCOMPARE(fx.boxes.size(), 1);
            QCOMPARE(fx.boxes[0].prompt, LoadUiText(428) + "\n\n" + typed + "\n\n" + LoadUiText(429));
            QCOMPARE(fx.boxes[0].title, QString("Invalid Directory Name"));
            QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
        }
    }

    void unreadableDrive()
    {
        InstallerFixture fx;
        fx.disks.mounts << disk::Mount{fx.path("mnt/"), 10, 512};
        fx.disks.unreadable << fx.path("mnt/");
        // Retry reads the drive again, which fails again and brings up the second box; Cancel then
        // gives up with an empty path. These boxes appear although the call passes false.
        fx.answers = {IDRETRY, IDCANCEL};
        QCOMPARE(ValidateFolderPath(fx.path("mnt/app"), false), QString());
        QCOMPARE(fx.boxes.size(), 2);
        QCOMPARE(fx.boxes[0].prompt, "Input/output error\n\nCannot read drive " + fx.path("mnt/app") + "\n\n"
                                         + LoadUiText(402));
        QCOMPARE(fx.boxes[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
        QCOMPARE(BusyPointerCount(), 0);
        // Retry in silent mode cannot wait for anyone: the installation ends.
        basInstavo.SilentInstall = true;
        // The busy pointer count must be back at zero even when the check is left by the exception
        // that ends the installation.
        QCOMPARE(fx.endsWith([&] { CheckDriveReadable(fx.path("mnt/app"), "t"); }), EndFailure);
        QCOMPARE(BusyPointerCount(), 0);
    }

    void destinationInsideTheSource()
    {
        InstallerFixture fx;
        basInstavo.SourcePath = fx.path("SETUP/");
        // The second folder differs from the source in letter case and lies below it, so the
        // comparison ignores case and covers subfolders as well as the source itself.
        for (const QString& f : {fx.path("SETUP/"), fx.path("setup/Kelvane/")}) {
            fx.boxes.clear();
            QVERIFY(!CheckDestinationFolder(f));
            QCOMPARE(fx.boxes.size(), 1);
            QCOMPARE(fx.boxes[0].prompt, LoadUiText(428) + '\n' + f + '\n' + LoadUiText(420));
            QCOMPARE(fx.boxes[0].title, QString("Kelvane Setup"));
        }
        fx.boxes.clear();
        // SETUPX begins with the same letters but is a sibling: the slash after the source's name
        // has to match too.
        QVERIFY(CheckDestinationFolder(fx.path("SETUPX/")));
        QVERIFY(fx.boxes.isEmpty());
    }

    void foldersAreLoggedActions()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        // With "a" already there, only b and c are created, and each gets an action and a commit
        // of its own.
        QDir().mkpath(fx.path("a"));
        QVERIFY(CreateFolderTree(fx.path("a/b/c/")));
        QVERIFY(FolderIsPresent(fx.path("a/b/c")));
        fx.write(fx.path("file"), "x");
        QVERIFY(!CreateFolderTree(fx.path("file/sub")));
        QVERIFY(!WithinLoggedAction());

        const auto e = fx.logEntries(log);
        // Two entries for each of the two folders made, then action, error and abort for the one
        // that failed.
        QCOMPARE(e.size(), 7);
        QCOMPARE(e[0].kind, toolkit::LogEntry::Action);
        QCOMPARE(e[0].key, QString("CreateDir"));
        QCOMPARE(e[0].data, '"' + fx.path("a/b") + '"');
        QCOMPARE(e[1].kind, toolkit::LogEntry::Commit);
        QCOMPARE(e[2].data, '"' + fx.path("a/b/c") + '"');
        QCOMPARE(e[3].kind, toolkit::LogEntry::Commit);
        // A file in the way of the first missing folder: that folder fails.
        QCOMPARE(e[4].data, '"' + fx.path("file") + '"');
        QCOMPARE(e[5].key, QString("ERROR:"));
        QCOMPARE(e[5].text, "Could not create directory: " + fx.path("file"));
        // The error entry carries the action that was open when it was logged.
        QCOMPARE(e[5].during, "CreateDir \"" + fx.path("file") + '"');
        QCOMPARE(e[6].kind, toolkit::LogEntry::Abort);
    }

    void createWithRetry()
    {
        InstallerFixture fx;
        // A plain file stands where the parent folder would be, so every attempt at creating "sub"
        // fails.
        fx.write(fx.path("file"), "x");
        const QString bad = fx.path("file/sub/");
        // Retry, then Ignore: given up without ending.
        fx.answers = {IDRETRY, IDIGNORE};
        QVERIFY(!CreateFolderWithRetry(bad, true));
        QCOMPARE(fx.boxes.size(), 2);
        QCOMPARE(fx.boxes[0].prompt, "Could not create directory: " + bad);
        // The second argument selects the box: style 306 when it is true, 309 when it is false.
        QCOMPARE(fx.boxes[0].style, 306);
        QCOMPARE(fx.boxes[0].title, QString("Setup Message"));
        // Cancel asks to quit; declined, the loop goes on; the second time it ends.
        fx.boxes.clear();
        fx.answers = {IDCANCEL, IDCANCEL};
        int asked = 0;
        // Replaces the fixture's handler, so it has to record the codes itself. Returning true
        // declines the quit, which happens on the first call only; both requests are recorded,
        // though just the second ends the installation.
        setEndHandler([&](int code) { fx.endCodes << code; return ++asked == 1; });
        QCOMPARE(fx.endsWith([&] { CreateFolderWithRetry(bad, false); }), EndQuitAfterError);
        QCOMPARE(fx.boxes.size(), 2);
        QCOMPARE(fx.boxes[0].style, 309);
        QCOMPARE(fx.endCodes, QList<int>({EndQuitAfterError, EndQuitAfterError}));
        // Silent mode ends at once, the message in the silent log.
        basInstavo.SilentInstall = basInstavo.SilentLogEnabled = true;
        basInstavo.SilentLogPath = fx.path("silent.log");
        QCOMPARE(fx.endsWith([&] { CreateFolderWithRetry(bad, true); }), EndFailure);
        QCOMPARE(fx.read(basInstavo.SilentLogPath), ("Could not create directory: " + bad + "\r\n").toUtf8());
        QVERIFY(CreateFolderWithRetry(fx.path("fine/x"), false));
    }

    void spacePerMountPoint()
    {
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("app/");
        fx.disks.mounts = {{"/", 1'000'000, 4096}, {fx.path("d2/"), 3'000'000'000, 512}};
        fx.write(fx.path("app/grow"), QByteArray(3000, 'x'));
        fx.write(fx.path("app/sub/shrink"), QByteArray(9000, 'x'));
        fx.writeSetupList("[Instavo Files]\r\n"
                          "File1=one,$(AppPath),,,7/1/2005,1,\r\n"
                          "File2=four,$(AppPath),,,7/1/2005,4096,\r\n"
                          "File3=grow,$(AppPath),,,7/1/2005,5000,\r\n"
                          "File4=shrink,$(AppPath)sub,,,7/1/2005,5000,\r\n"
                          "File5=other," + fx.path("d2/files").toUtf8() + ",,,7/1/2005,700,\r\n"
                          "File6=more,$(AppPath)sub,,,7/1/2005,0,\r\n");
        ComputeRequiredSpace("Instavo Files");
        // There is one entry per mount point, not per file, numbered from 1; DriveRootAt and
        // DriveSpaceAt take that number.
        QCOMPARE(spaceTallies.DriveList.size(), 2);
        QCOMPARE(spaceTallies.DriveList[0].second, QString("1|/"));
        QCOMPARE(spaceTallies.DriveList[1].second, "2|" + fx.path("d2/"));
        QCOMPARE(DriveRootAt(2), fx.path("d2/"));
        // Sizes are rounded up to whole 4096-byte units and the present file's size is taken off.
        // "grow" needs 8192 - 3000 = 5192; "shrink" would need 8192 - 9000, which is negative and
        // counts as 0; the empty "more" adds nothing. The sum is 13384.
        QCOMPARE(DriveSpaceAt(1).RequiredBytes, 4096 + 4096 + (8192 - 3000));
        QCOMPARE(DriveSpaceAt(1).FreeBytes, 1'000'000);
        // 700 bytes take two units of 512.
        QCOMPARE(DriveSpaceAt(2).RequiredBytes, 1024);
        QCOMPARE(DriveSpaceAt(2).FreeBytes, 2147483647);  // more than 32 bits can say
        QCOMPARE(DriveSpaceAt(2).AllocationUnit, 512);
        // The bytes to copy are rounded the same way, but files already present are not deducted,
        // so "shrink" counts in full: 25600 altogether.
        QCOMPARE(spaceTallies.TotalBytesToCopy, 4096 + 4096 + 8192 + 8192 + 1024);
        QVERIFY(fx.boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(fx.path("d2")));  // computing creates nothing
        ResetSpaceTallies();
        QVERIFY(spaceTallies.DriveList.isEmpty() && spaceTallies.TotalBytesToCopy == 0);
    }

    void spaceFailures()
    {
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("app/");
        // An unknown allocation unit is said once and nothing is rounded; unknown free space is -1.
        fx.disks.mounts = {{"/", -1, -1}};
        fx.writeSetupList("[Instavo Files]\r\nFile1=a,$(AppPath),,,7/1/2005,1,\r\nFile2=b,$(AppPath),,,7/1/2005,3,\r\n");
        ComputeRequiredSpace("Instavo Files");
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].prompt, "Path not found\n\nError determining allocation unit for drive /");
        // The plain sizes are added, 1 + 3.
        QCOMPARE(DriveSpaceAt(1).RequiredBytes, 4);
        QCOMPARE(DriveSpaceAt(1).FreeBytes, -1);
        // A sum beyond 32 bits stops the computation with text 400 and ends the installation.
        ResetSpaceTallies();
        fx.boxes.clear();
        fx.disks.mounts = {{"/", 1, 4096}};
        // Each size rounds up to 2147000320, which still fits below 2147483647; the two together,
        // 4294000640, do not.
        fx.writeSetupList("[Instavo Files]\r\nFile1=a,$(AppPath),,,7/1/2005,2147000000,\r\n"
                          "File2=b,$(AppPath),,,7/1/2005,2147000000,\r\n");
        QCOMPARE(fx.endsWith([] { ComputeRequiredSpace("Instavo Files"); }), EndFailure);
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].prompt, "Overflow\n\n" + LoadUiText(400));
        QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONHAND);
        QCOMPARE(fx.boxes[0].title, QString("Setup Message"));
    }
};

// Runs without a GUI application, so no real message box could open; the fixture's scripted one
// has to be in place before a routine reports anything.
QTEST_GUILESS_MAIN(tst_destination)
#include "tst_destination.moc"
