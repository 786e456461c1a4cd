// The end of the installation: the quit questions, the report, the exit code, the
// restart after the data-access package and the hand-over to the removal program.
#include "InstallerFixture.h"
#include "Recorder.h"
#include "platform/ui/UiTestSeams.h"

#include "EndInstall.h"
#include "ProgramGroups.h"
#include "frmGroup.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

using namespace instavo;
using installer_test::InstallerFixture;
using installer_test::Recorder;

namespace {

// The installer's end as it runs for a user: no recording handler.
struct EndFixture : InstallerFixture {
    // Stands in for the removal program and writes down the arguments it is started with. Its path
    // comes from the fixture's folder, which is there already because a base class is built before
    // the members.
    Recorder recorder{path("removal.txt")};
    EndFixture()
    {
        // Comes first of all, because the fixture's handler would otherwise record the end and
        // neither the questions nor the removal program would come into play.
        setEndHandler({});
        basInstavo.SetupTitle = "Kelvane";
        basInstavo.UninstallerPath = recorder.program();
        basInstavo.UninstallLogPath = path("tmp/ST6UNST.LOG");
        write(basInstavo.UninstallLogPath, "");
    }
    // The request set by a test refers to that test's local counter, so it is removed with the
    // fixture.
    ~EndFixture() { setRestartRequest({}); }
    // The exit code the end gave, or -1 when EndInstall returned.
    int exitOf(int code)
    {
        // A real end leaves EndInstall as an exception, which is how the test outlives it. A
        // normal return means that the user declined to quit; -1 cannot be confused with the exit
        // codes 0 and 1.
        try {
            EndInstall(code);
        } catch (const InstallEnded& e) {
            return e.exitCode();
        }
        return -1;
    }
    QStringList prompts() const
    {
        QStringList p;
        for (const auto& b : boxes) p << b.prompt;
        return p;
    }
};

// The installer runs inside the test's own process, so this is the process id expected after "-w".
QString pid() { return QString::number(QCoreApplication::applicationPid()); }

}  // namespace

class tst_endinstall : public QObject {
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("endKind");  // empty: no removal program
        // Each quit code needs three answers: the question, the report and the notice about the
        // removal program. A failure has no question and needs two; a success has the report
        // alone.
        QTest::newRow("3 user quits") << 3 << QList<int>{IDYES, IDOK, IDOK}
                                      << "Kelvane Setup was interrupted before your new software was fully installed."
                                         "\n\nYou can run Kelvane Setup in its entirety at a later time to complete "
                                         "the installation."
                                      << 1 << "3";
        // The kind passed to the removal program is not the code itself: 3 stays "3", but 4
        // becomes "2" and 5 becomes "1". The exit code is 1 for all three.
        QTest::newRow("4 quit after error") << 4 << QList<int>{IDYES, IDOK, IDOK}
                                            << "Kelvane Setup was interrupted before your new software was fully "
                                               "installed.\n\nYou can run Kelvane Setup in its entirety at a later "
                                               "time to complete the installation."
                                            << 1 << "2";
        QTest::newRow("5 failure") << 5 << QList<int>{IDOK, IDOK} << "Kelvane Setup was not completed successfully."
                                   << 1 << "1";
        QTest::newRow("6 success") << 6 << QList<int>{IDOK} << "Kelvane Setup was completed successfully." << 0
                                   << "";
    }
    void codes()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, answers);
        QFETCH(QString, report);
        QFETCH(int, exitCode);
        QFETCH(QString, endKind);
        EndFixture f;
        const QString log = f.startLog();
        // An action is left open on purpose, as when the installation stops halfway through a
        // step. The end has to close it in the log.
        BeginLoggedAction("CreateDir", "\"/opt/Kelvane\"");
        f.answers = answers;
        QCOMPARE(f.exitOf(code), exitCode);

        const QStringList p = f.prompts();
        // The place of the report among the boxes. The two quit codes put their question at 0 and
        // the report at 1; the others start with the report at 0.
        const int first = code == 3 || code == 4 ? 1 : 0;
        if (code == 3) QCOMPARE(p.value(0), QString("Are you sure you want to Exit?"));
        if (code == 4)
            QCOMPARE(p.value(0), QString("Setup is not yet complete.\n\nIf you quit now, this product will not be "
                                         "correctly installed.\n\nQuit the setup of this product?"));
        QCOMPARE(p.value(first), report);
        // The open action is given up, and nothing is logged after the end.
        QVERIFY(!WithinLoggedAction());
        // The log is read back from the file, so this shows that the abort entry was really
        // written and not just dropped from memory.
        const auto entries = f.logEntries(log);
        QVERIFY(std::any_of(entries.begin(), entries.end(),
                            [](const auto& e) { return e.kind == toolkit::LogEntry::Abort && e.key == "CreateDir"; }));
        if (endKind.isEmpty()) {
            // That something was not started can only be seen by waiting: a program started by
            // mistake gets 100 ms to leave its record.
            QThread::msleep(100);
            QVERIFY(f.recorder.calls().isEmpty());
            QCOMPARE(p.size(), first + 1);
            return;
        }
        // The notice comes after the report and before the program starts, so the user knows what
        // is about to run.
        QCOMPARE(p.value(first + 1),
                 QString("Setup will now start the application removal utility to remove temporary installation files."));
        QCOMPARE(f.boxes[first + 1].style, MB_OK | MB_ICONASTERISK);
        // The removal program is a process of its own and the installer does not wait for it, so
        // its record may arrive after EndInstall has ended.
        QVERIFY(f.recorder.waitForCalls(1));
        // The whole list is compared, so the order counts too. For code 3 it is -n, the log's
        // path, -e, 3, -f, -w and the process id.
        QCOMPARE(f.recorder.calls().first(),
                 QStringList({"-n", basInstavo.UninstallLogPath, "-e", endKind, "-f", "-w", pid()}));
    }

    void declinedQuitChangesNothing()
    {
        EndFixture f;
        const QString log = f.startLog();
        // Left open so that the test can see a declined quit leave it alone. The installation goes
        // on and has to be able to commit it.
        BeginLoggedAction("CreateDir", "\"/opt/Kelvane\"");
        f.answers = {IDNO};
        QCOMPARE(f.exitOf(EndUserQuit), -1);
        QCOMPARE(f.boxes.size(), 1);
        // No is the default button, as it is for the dialogs' close box.
        QCOMPARE(f.boxes[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        QVERIFY(WithinLoggedAction());
        f.answers = {IDNO};
        // The same fixture goes on, so this question is the second box and is found at index 1.
        QCOMPARE(f.exitOf(EndQuitAfterError), -1);
        QCOMPARE(f.boxes[1].title, QString("Setup Message"));
        QVERIFY(WithinLoggedAction());
        QVERIFY(f.recorder.calls().isEmpty());
    }

    void silentEndPassesTheSilentLog()
    {
        EndFixture f;
        basInstavo.SilentInstall = true;
        basInstavo.SilentLogEnabled = true;
        basInstavo.SilentLogPath = f.path("silent.log");
        // No answers are queued. In a silent run nobody can decline, so the end goes through
        // without a box and gives the same exit code as a confirmed quit.
        QCOMPARE(f.exitOf(EndUserQuit), 1);
        QVERIFY(f.boxes.isEmpty());
        const QString silent = QString::fromUtf8(f.read(basInstavo.SilentLogPath));
        // The log has to begin with the report, which also shows that the quit question is not
        // written ahead of it.
        QVERIFY(silent.startsWith("Kelvane Setup was interrupted"));
        QVERIFY(silent.contains("Setup will now start the application removal utility"));
        QVERIFY(f.recorder.waitForCalls(1));
        // The silent log travels as "/s" and its path, between the uninstall log and "-e", so the
        // removal program is told to go on silently into the same file.
        QCOMPARE(f.recorder.calls().first(), QStringList({"-n", basInstavo.UninstallLogPath, "/s",
                                                          basInstavo.SilentLogPath, "-e", "3", "-f", "-w", pid()}));
    }

    // A run that ends before its uninstall log began has changed nothing: it is
    // reported as ever, and no removal program is asked about or started.
    void nothingChangedStartsNoRemovalProgram()
    {
        for (const int code : {EndUserQuit, EndQuitAfterError, EndFailure}) {
            EndFixture f;
            // With this flag there is nothing to undo. The removal program set by the fixture is
            // there and would be started without it.
            basInstavo.NothingChangedYet = true;
            // A failure asks no question, so there the report takes the first answer and the
            // second is left over. What the report is answered has no effect on the end.
            f.answers = {IDYES, IDOK};
            QCOMPARE(f.exitOf(code), 1);
            const QStringList p = f.prompts();
            QVERIFY2(!p.contains(LoadUiText(2014)), qPrintable(p.join('|')));
            QCOMPARE(p.size(), code == EndFailure ? 1 : 2);  // the quit question, the report
        }
    }

    void failureWithoutRemovalProgram()
    {
        EndFixture f;
        // An empty path means no removal program was installed yet. The end then leaves out the
        // notice as well, and the report is the only box.
        basInstavo.UninstallerPath.clear();
        QCOMPARE(f.exitOf(EndFailure), 1);
        QCOMPARE(f.prompts(), QStringList({"Kelvane Setup was not completed successfully."}));
        QCOMPARE(f.boxes[0].style, MB_OK | MB_ICONHAND);
    }

    void removalProgramThatCannotStart()
    {
        EndFixture f;
        // Here a path is set but leads nowhere. The notice has been shown by the time the start
        // fails, so the error is the third box after report and notice, and the exit code stays
        // that of the failure.
        basInstavo.UninstallerPath = f.path("missing/uninstaller");
        QCOMPARE(f.exitOf(EndFailure), 1);
        QCOMPARE(f.boxes.size(), 3);
        // Just the ending is fixed; what stands before it is left open by this test.
        QVERIFY(f.boxes[2].prompt.endsWith("\n\nError attempting to run the application removal program to remove "
                                           "temporary installation files."));
    }

    void restartAfterTheDataAccessPackage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("restarts");
        QTest::newRow("yes") << int(IDYES) << false << 0 << 1;
        // A declined restart gives exit code 1 even though the installation succeeded, so whoever
        // started the installer can tell that the system is not ready yet.
        QTest::newRow("no") << int(IDNO) << false << 1 << 0;
        // An unattended run shows no box: the question takes its default answer.
        QTest::newRow("silent") << int(IDNO) << true << 0 << 1;
    }
    void restartAfterTheDataAccessPackage()
    {
        QFETCH(int, answer);
        QFETCH(bool, silent);
        QFETCH(int, exitCode);
        QFETCH(int, restarts);
        EndFixture f;
        // Both flags follow the row, because the silent row looks for the question in the silent
        // log and the others look for it in a box.
        basInstavo.SilentInstall = basInstavo.SilentLogEnabled = silent;
        basInstavo.SilentLogPath = f.path("silent.log");
        HKEY k = 0;
        // The data-access package leaves its pending work under this key. A value found there is
        // what makes a successful end ask for a restart, so the test plants one.
        QVERIFY(CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                  "Setup", &k));
        QVERIFY(WriteRegistryText(k, "Configuring Data Access", "x", false));
        int asked = 0;
        // Counts the request and reports it as refused, so the machine running the tests is never
        // restarted.
        setRestartRequest([&] { return ++asked, false; });  // refused: nothing is said
        // The report, then the restart question, then the warning that follows a No. After a Yes
        // the third answer stays unused.
        f.answers = {IDOK, answer, IDOK};
        QCOMPARE(f.exitOf(EndSuccess), exitCode);
        QCOMPARE(asked, restarts);
        const QString question = "Your system needs to be rebooted to update system settings.\n\nWould you like "
                                 "to reboot your system now?";
        const QStringList p = f.prompts();
        if (silent) {
            QVERIFY(p.isEmpty());
            // The silent log must show the question although nobody was asked, and it ends the
            // entry with a carriage return and line feed.
            QVERIFY(QString::fromUtf8(f.read(basInstavo.SilentLogPath)).contains(question + "\r\n"));
        } else {
            QCOMPARE(p.value(1), question);
            if (answer == IDNO)
                QCOMPARE(p.value(2),
                         QString("Your application may not work correctly until you have rebooted your system."));
            // A refused restart adds no box, so Yes ends after two; No adds the warning and ends
            // after three.
            QCOMPARE(p.size(), answer == IDNO ? 3 : 2);
        }
        // A declined restart is no failed installation: no removal program.
        QThread::msleep(100);
        QVERIFY(f.recorder.calls().isEmpty());
    }

    // Closing a dialog through its close box asks to quit; declined, it stays open.
    void closeBoxAsksToQuit()
    {
        EndFixture f;
        QDir().mkpath(f.path("menu"));
        // The group dialog fills its list from the programs folder, so that folder is led to a
        // directory inside the fixture and not to the user's own menu.
        f.folders.programsPrivate = f.path("menu/");
        frmGroup dialog;
        int shown = 0;
        const auto old = ui::setModalRunner([&](QDialog* d) {
            // The dialog has to be visible first, since the test tells a declined close from an
            // accepted one by whether it is still showing.
            d->show();
            ++shown;
            f.answers = {IDNO};
            // Sent directly, so the close handler has finished when sendEvent returns and the next
            // line can look at the dialog.
            QCloseEvent no;
            QCoreApplication::sendEvent(d, &no);
            // A hidden dialog here would mean that the No was not heeded, so the runner stops
            // before it presses Cancel.
            if (!d->isVisible()) return 0;
            // The answers are replaced for the second try: Yes to the question, then OK for the
            // report and for the notice.
            f.answers = {IDYES, IDOK, IDOK};
            d->findChild<QPushButton*>("cmdCancel")->click();
            return 0;
        });
        try {
            dialog.GroupName(nullptr, "Kelvane", true, false, GroupCreator(true, false));
            // Reached only if GroupName returns, which it must not do once the user has confirmed
            // the quit.
            QFAIL("the installation did not end");
        } catch (const InstallEnded& e) {
            // `code` is the reason for the end; exitCode() is what the process would return, which
            // is 1 here.
            QCOMPARE(e.code, EndUserQuit);
        }
        ui::setModalRunner(old);
        // After the No the same dialog stays open; it is not closed and run a second time.
        QCOMPARE(shown, 1);
        QCOMPARE(f.boxes.value(0).prompt, QString("Are you sure you want to Exit?"));
        QCOMPARE(f.boxes.value(1).prompt, QString("Are you sure you want to Exit?"));
        QVERIFY(!dialog.isVisible());
        QVERIFY(f.recorder.waitForCalls(1));
        // Skips "-n" and the log's path and takes the two arguments that follow.
        QCOMPARE(f.recorder.calls().first().mid(2, 2), QStringList({"-e", "3"}));
    }

    void dataAccessPackage()
    {
        InstallerFixture f;
        basInstavo.InstallTempFolder = f.path("tmp/run/");
        f.writeSetupList("[Instavo Files]\nFile1=@Kelvane,$(AppPath),,,1/1/2020,10,1.0\n");
        basInstavo.DestDir = f.path("opt/");
        QVERIFY(!DataAccessPackageListed());
        // The list writes the name in capitals, while the member asked for below is in small
        // letters, so the name must be compared without regard to case.
        f.writeSetupList("[Instavo Files]\nFile1=@MDAC_TYP.EXE,$(AppPath),,,1/1/2020,10,1.0\n");
        QVERIFY(DataAccessPackageListed());

        // Extracted and run with its switches as arguments.
        Recorder recorder(f.path("mdac.txt"));
        QString member;
        // Takes the place of the cabinet code: it notes the member asked for and puts the
        // recorder's program where the package should go. What the installer runs next is then the
        // recorder.
        setCabinetExtractor([&](const QString&, const QString& m, const QString& dest, int, const QString&) {
            member = m;
            QFile::copy(recorder.program(), dest);
        });
        InstallDataAccessPackage();
        QCOMPARE(member, QString("@mdac_typ.exe"));
        // Read without waiting, because the package has to be finished before the installation
        // goes on. The two switches must arrive as two arguments, although the second holds a
        // blank.
        QCOMPARE(recorder.calls(), QList<QStringList>({{"/q:a", "/c:setup.exe /QN1"}}));
        // Not found after extraction: skipped without a word.
        QFile::remove(basInstavo.InstallTempFolder + "mdac_typ.exe");
        setCabinetExtractor([](const QString&, const QString&, const QString&, int, const QString&) {});
        InstallDataAccessPackage();
        // Still the one call from before, and no box: a package that does not turn up does not
        // stop the installation.
        QCOMPARE(recorder.calls().size(), 1);
        QVERIFY(f.boxes.isEmpty());
        // Gives later tests the real extractor back.
        setCabinetExtractor({});
    }

    void programRunner()
    {
        InstallerFixture f;
        Recorder recorder(f.path("run.txt"));
        // One argument holds a blank and the other quotes. Both must arrive unchanged, which they
        // would not if the command went through a shell or was split at blanks.
        QVERIFY(RunProgramAndWait({recorder.program(), {"a b", "\"c\""}}, 0, false, true));
        QCOMPARE(recorder.calls(), QList<QStringList>({{"a b", "\"c\""}}));
        // A bare name is not looked up on the search path.
        QVERIFY(!RunProgramAndWait({"true", {}}, 0, false, true));
        QString error;
        // 0 stands for "not started" and the reason goes into `error`. No box is shown, so the
        // caller decides how to report it.
        QCOMPARE(StartProgram({"sh", {"-c", "true"}}, false, &error), 0);
        QVERIFY(!error.isEmpty());
        // The platform id and the two questions below have to agree, since setup code may decide
        // by either.
        QCOMPARE(GetPlatformId(), 2u);
        QVERIFY(IsWindowsNT() && !IsWindows9x());
    }
};

QTEST_MAIN(tst_endinstall)
#include "tst_endinstall.moc"
