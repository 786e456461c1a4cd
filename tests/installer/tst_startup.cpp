// The start of the installation: the command line as an argument vector, the
// disk-space gate, the step runner's Retry and Cancel, the progress bar, the status
// window and the background window.
#include "InstallerFixture.h"
#include "DestinationStep.h"
#include "InstallationRunner.h"
#include "PictureBox.h"
#include "SetupListStep.h"
#include "Step.h"
#include "frmInstavo.h"

#include <QLabel>

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// One operation run by the runner as a step of its own.
void RunStep(const std::function<void()>& operation)
{
    // The runner treats the operation as a step, so a SetupError thrown inside it turns into the
    // Retry/Cancel question instead of reaching the caller. An EndInstall inside it passes through
    // as an end. The step is local, so it must run to its end before this function returns.
    Step step("operation");
    step.then(operation);
    RunToItsEnd(step);
}

}  // namespace

// The installer keeps its state in the global basInstavo, so a value set by one test could reach
// the next. A new InstallerFixture is therefore made for each test and for each case of a table,
// and a test sets for itself the global values its checks depend on.
class tst_startup : public QObject {
    Q_OBJECT
private slots:
    // Runs the parser over a table of argument vectors. fx.endsWith gives 0 when the parser
    // returns normally and the exit code when it ends the installation, so accepted and refused
    // lines go through the same call. The order of the checks matters too: with both files
    // missing, the uninstall log (451) is reported before the removal program (453).
    void commandLine()
    {
        struct Case {
            const char* name;
            QStringList args;  // "LOG" and "RM" stand for the existing log and removal program
            int text;          // 0: accepted
            bool silent;
        };
        const QList<Case> cases = {
            {"linux paths, not silent", {"/srv/stage/", "LOG", "RM"}, 0, false},
            {"switch", {"/s", "/tmp/silent log.txt", "/srv/stage", "LOG", "RM"}, 0, true},
            {"switch in capitals", {"/S", "/tmp/s.log", "/srv/stage", "LOG", "RM"}, 0, true},
            {"dash switch", {"-s", "/tmp/s.log", "/srv/stage", "LOG", "RM"}, 0, true},
            {"a path holding /s is no switch", {"/mnt/s/stage", "LOG", "RM"}, 0, false},
            {"blanks and quotes stay in a path", {" /opt/my \"stage\" ", "LOG", "RM"}, 0, false},
            // Silent from the switch on, with no log to tell it in: no box either.
            {"switch without a log", {"/s"}, 452, true},
            {"switch with an empty log", {"/s", " ", "/srv", "LOG", "RM"}, 452, true},
            {"two paths", {"/srv/stage", "LOG"}, 452, false},
            {"empty source", {"", "LOG", "RM"}, 452, false},
            {"nothing", {}, 452, false},
            {"text after the third path", {"/srv/stage", "LOG", "RM", "extra"}, 452, false},
            {"switch not first", {"/srv/stage", "/s", "LOG", "RM"}, 451, false},
            {"no uninstall log", {"/srv/stage", "/nowhere/u.log", "RM"}, 451, false},
            {"no removal program", {"/srv/stage", "LOG", "/nowhere/rm"}, 453, false},
            {"log missing before removal program", {"/srv", "/nowhere/u.log", "/nowhere/rm"}, 451, false},
        };
        for (const Case& c : cases) {
            InstallerFixture fx;
            // Refused lines are expected to show a box with an empty title. The caption is emptied
            // first because boxes in other tests here carry "Kelvane Setup" without setting it.
            basInstavo.SetupCaption.clear();
            const QString log = fx.path("u.log"), rm = fx.path("st6unst");
            fx.write(log, "");
            fx.write(rm, "");
            QStringList args;
            // Only a whole argument equal to LOG or RM is replaced, by a file that really exists
            // in the fixture's folder. Any other path stays as written, so "/nowhere/u.log" fails
            // the existence check.
            for (const QString& a : c.args) args << (a == "LOG" ? log : a == "RM" ? rm : a);
            const int code = fx.endsWith([&] { ParseCommandLine(args); });
            if (c.text == 0) {
                QVERIFY2(code == 0 && fx.boxes.isEmpty(), c.name);
                QCOMPARE(basInstavo.SilentLogEnabled, c.silent);
                // With a switch the source path is the third argument: in {"/s", "/tmp/silent
                // log.txt", "/srv/stage", ...} index 0 is the switch, 1 the log and 2 the source.
                // Without one the source is at index 0.
                const int first = c.silent ? 2 : 0;
                if (c.silent) QCOMPARE(basInstavo.SilentLogPath, args[1]);
                // Only the outer blanks go: " /opt/my \"stage\" " is stored with its inner blank
                // and its quotes. The parser adds no closing slash either; "/srv/stage" is
                // expected back unchanged.
                QCOMPARE(basInstavo.SourcePath, args[first].trimmed());
                QCOMPARE(basInstavo.UninstallLogPath, log);
                QCOMPARE(basInstavo.UninstallerPath, rm);
                continue;
            }
            QVERIFY2(code == EndFailure, c.name);
            if (c.silent) {
                QVERIFY2(fx.boxes.isEmpty(), c.name);
                continue;
            }
            QVERIFY2(fx.boxes.size() == 1, c.name);
            // The value that fills |1 is the argument the parser took for the missing file. For
            // {"/srv/stage", "/s", "LOG", "RM"} that is "/s": a switch in second place is read as
            // the uninstall log, hence 451. The usage message 452 names no path, and value() gives
            // an empty string when the index is out of range.
            const QString path = c.text == 451 ? args.value(1) : c.text == 453 ? args.value(2) : QString();
            QVERIFY2(fx.boxes[0].prompt == LoadUiText(c.text, {"|1", path}), c.name);
            QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
            QCOMPARE(fx.boxes[0].title, QString());
        }
    }

    // An unattended run with a bad line waits for nobody: the message goes to the
    // silent log and the run ends.
    void commandLineMessagesGoToTheSilentLog()
    {
        InstallerFixture fx;
        fx.write(fx.path("u.log"), "");
        // Emptied so that the path can only come from the arguments. The parser must store it
        // before it checks the files, or message 453 would have nowhere to go.
        basInstavo.SilentLogPath.clear();
        const QStringList args = {"/s", fx.path("silent.log"), "/srv", fx.path("u.log"), "/nowhere/rm"};
        QCOMPARE(fx.endsWith([&] { ParseCommandLine(args); }), EndFailure);
        QVERIFY(fx.boxes.isEmpty());
        QVERIFY(fx.read(fx.path("silent.log")).contains((LoadUiText(453, {"|1", "/nowhere/rm"}) + "\r\n").toUtf8()));
    }

    // Runs the whole first step, from the command line to the values read from SETUP.LST, and
    // checks what it leaves in basInstavo. The blocks cover a silent run, a writable system
    // folder, a missing list and a bad number in the list.
    void startUp()
    {
        const QByteArray list = "[Bootstrap]\r\nCabs=2\r\nTmpDir=msftqws.pdw\r\nCabFile=KELVANE1.CAB\r\n"
                                "[Setup]\r\nTitle=Kelvane\r\nAppExe=kelvane\r\n";
        // Both files are written first, so the command line passes its existence checks and a
        // failure can only come from the later operations. The extra arguments go in front because
        // a switch counts only in first place. The setup list is left to the caller, which lets
        // one block run without it.
        auto start = [](InstallerFixture& fx, QStringList extra = {}) {
            fx.write(fx.path("u.log"), "");
            fx.write(fx.path("st6unst"), "");
            frmInstavo main;
            SetupListStep setupList(extra + QStringList{fx.path("src"), fx.path("u.log"), fx.path("st6unst")});
            return fx.endsWith([&] { RunToItsEnd(setupList); });
        };
        {
            InstallerFixture fx;
            fx.folders.system = "/proc/instavo-none/";  // outside the staging folder and not writable
            fx.writeSetupList(list);
            QCOMPARE(start(fx, {"/s", fx.path("silent.log")}), 0);
            const InstallerState& s = basInstavo;
            QVERIFY(s.SilentInstall && s.SilentLogEnabled);
            QCOMPARE(s.MessageTitle, QString("Setup Message"));
            // The unwritable system folder has been replaced by the Windows folder; the next block
            // shows that a writable one is kept.
            QCOMPARE(s.SystemFolder, fx.folders.windows);
            // Passed as "src" and stored as "src/": the step adds the closing slash that the
            // parser alone leaves out.
            QCOMPARE(s.SourcePath, fx.path("src/"));
            QCOMPARE(s.SetupListPath, fx.folders.windows + "SETUP.LST");
            QCOMPARE(s.SetupCaption, QString("Kelvane Setup"));
            QCOMPARE(s.CabinetCount, 2);
            QCOMPARE(s.AppExeName, QString("kelvane"));
            QCOMPARE(s.InstallTempFolder, fx.folders.temp + "msftqws.pdw/");
            QCOMPARE(s.CabinetPath, fx.folders.windows + "KELVANE1.CAB");
            // The silent log opens with the caption and an empty line. The caption comes from
            // Title in the setup list, so this heading cannot be written before the list has been
            // read.
            QCOMPARE(fx.read(fx.path("silent.log")), QByteArray("Kelvane Setup\r\n\r\n"));
            QVERIFY(fx.boxes.isEmpty());
        }
        {  // a system folder that can be written to stays
            InstallerFixture fx;
            fx.writeSetupList(list);
            QCOMPARE(start(fx), 0);
            QCOMPARE(basInstavo.SystemFolder, fx.folders.system);
            QVERIFY(!basInstavo.SilentInstall);
        }
        {  // no setup list
            InstallerFixture fx;
            QCOMPARE(start(fx), EndFailure);
            QCOMPARE(fx.boxes.size(), 1);
            // Without a list there is no product title yet, so the box carries the general "Setup
            // Message" as its title. This is an end with one OK button, not a step error with
            // Retry.
            QCOMPARE(fx.boxes[0].prompt, LoadUiText(506));
            QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONHAND);
            QCOMPARE(fx.boxes[0].title, QString("Setup Message"));
        }
        {  // a cabinet count that is not a number is an error of its step
            InstallerFixture fx;
            // The list is const and replace() changes the array it is called on, so the change is
            // made in a copy.
            fx.writeSetupList(QByteArray(list).replace("Cabs=2", "Cabs=two"));
            // The answers are used in order. Retry reads the same bad value again and fails again,
            // which brings up the second box; Cancel there ends the run. That makes two boxes,
            // with the same cause expected in the last one.
            fx.answers = {IDRETRY, IDCANCEL};
            QCOMPARE(start(fx), EndQuitAfterError);
            QCOMPARE(fx.boxes.size(), 2);
            QCOMPARE(fx.boxes[1].prompt, "Type mismatch: Cabs \"two\"\n\n" + LoadUiText(507));
        }
    }

    void folderIsWritable()
    {
        InstallerFixture fx;
        QVERIFY(FolderIsWritable(fx.tmp.path()));
        // The check must leave no file behind in the folder it tried.
        QCOMPARE(QDir(fx.tmp.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!FolderIsWritable(fx.path("missing")));
    }

    void diskSpaceGate()
    {
        InstallerFixture fx;
        int dialogs = 0, answer = IDCANCEL;
        // Stands in for the dialog: it counts the calls and gives back whatever answer holds at
        // that moment, so the test can change the reply between checks.
        setDiskSpaceDialog([&] {
            ++dialogs;
            return answer;
        });
        QVERIFY(CheckDiskSpace());  // no drive listed
        const int roomy = AddDrive("/"), tight = AddDrive(fx.path("mnt/"));
        // The first drive has equal figures, 1000 and 1000, the second 1000 against 4000. The
        // dialog opens once for the whole check, not once for each drive.
        DriveSpaceAt(roomy) = {1000, 1000, 512};
        DriveSpaceAt(tight) = {1000, 4000, 512};
        QCOMPARE(CountSpaceDrives(), 2);

        // Cancel makes the check fail and leaves DiskSpaceAccepted unset, so the next check asks
        // again.
        QVERIFY(!CheckDiskSpace());
        QCOMPARE(dialogs, 1);
        QVERIFY(!basInstavo.DiskSpaceAccepted);

        answer = IDOK;  // install anyway: a later check does not ask again
        QVERIFY(CheckDiskSpace());
        QVERIFY(CheckDiskSpace());
        // Two dialogs over three checks: one for Cancel and one for OK. The third check passed on
        // the stored acceptance alone.
        QCOMPARE(dialogs, 2);

        // The acceptance has to be withdrawn, or the silent check would pass on it and never reach
        // the end being tested.
        basInstavo.DiskSpaceAccepted = false;
        basInstavo.SilentInstall = basInstavo.SilentLogEnabled = true;
        basInstavo.SilentLogPath = fx.path("silent.log");
        QCOMPARE(fx.endsWith([] { CheckDiskSpace(); }), EndFailure);
        QCOMPARE(dialogs, 2);
        QCOMPARE(fx.read(basInstavo.SilentLogPath), (LoadUiText(713) + "\r\n").toUtf8());
        setDiskSpaceDialog({});
    }

    // Follows one failing operation through each answer to the runner's question. The operation
    // throws on its first run only, so a second run succeeds: runs is 2 wherever it was repeated
    // and 1 where the installation ended.
    void stepRunner()
    {
        const QString prompt = "Type mismatch\n\n" + LoadUiText(507);
        struct Case {
            const char* name;
            QList<int> answers;
            // declineQuit makes the user refuse the end that Cancel asks for. endCodes lists the
            // ends that were requested, even refused ones: in the third case it holds
            // EndQuitAfterError although the run goes on and finishes with code 0.
            bool declineQuit, silent;
            int code, runs;
            QList<int> endCodes;
        };
        const QList<Case> cases = {
            {"Retry runs the failed operation again", {IDRETRY}, false, false, 0, 2, {}},
            {"Cancel ends with code 4", {IDCANCEL}, false, false, EndQuitAfterError, 1, {EndQuitAfterError}},
            {"declining to quit runs it again as well", {IDCANCEL}, true, false, 0, 2, {EndQuitAfterError}},
            // silent mode answers Cancel, not the default Retry, and logs the message
            {"silent", {}, false, true, EndQuitAfterError, 1, {EndQuitAfterError}},
        };
        for (const Case& c : cases) {
            InstallerFixture fx;
            fx.answers = c.answers;
            fx.declineQuit = c.declineQuit;
            basInstavo.SilentInstall = basInstavo.SilentLogEnabled = c.silent;
            basInstavo.SilentLogPath = fx.path("silent.log");
            int runs = 0;
            const int code = fx.endsWith([&] {
                RunStep([&] {
                    if (++runs == 1) throw SetupError("Type mismatch");
                });
            });
            QVERIFY2(code == c.code && runs == c.runs, c.name);
            QCOMPARE(fx.endCodes, c.endCodes);
            if (c.silent) {
                QVERIFY(fx.boxes.isEmpty());
                QCOMPARE(fx.read(basInstavo.SilentLogPath), (prompt + "\r\n").toUtf8());
                continue;
            }
            QCOMPARE(fx.boxes.size(), 1);
            QCOMPARE(fx.boxes[0].prompt, prompt);
            QCOMPARE(fx.boxes[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
            QCOMPARE(fx.boxes[0].title, QString("Kelvane Setup"));
        }
        {  // an end inside a step is not an error of the step
            InstallerFixture fx;
            // EndInstall leaves the operation early as well, but the runner must not take it for a
            // failure: the code comes through unchanged and no Retry box appears.
            QCOMPARE(fx.endsWith([] { RunStep([] { EndInstall(EndFailure); }); }), EndFailure);
            QVERIFY(fx.boxes.isEmpty());
        }
    }

    void progressBar()
    {
        InstallerFixture fx;
        PictureBox box;
        box.resize(200, 24);
        // Without exact the figure is held between 1 and 99, so 0.0 reads 1% and 1.0 reads 99%;
        // work under way never looks unstarted or finished. With exact the ends may show, and the
        // figure is rounded: 0.996 gives 99.6 and so 100%.
        for (auto [fraction, exact, text] : {std::tuple{0.004, false, "1%"}, {0.0, false, "1%"}, {0.0, true, "0%"},
                                             {0.5, false, "50%"}, {1.0, false, "99%"}, {1.0, true, "100%"},
                                             {0.996, true, "100%"}}) {
            UpdateProgressBar(&box, fraction, exact);
            QCOMPARE(box.shownText(), QString(text));
        }
        // A drawing that inverts pixels would cancel itself on the second call. At half of a 200
        // pixel box the bar ends at x = 100, so x = 3 must still be navy and x = 196 white.
        UpdateProgressBar(&box, 0.5, false);
        UpdateProgressBar(&box, 0.5, false);  // drawn twice, the bar stays
        QCOMPARE(box.surface().pixelColor(3, 2), QColor(0, 0, 128));
        QCOMPARE(box.surface().pixelColor(196, 2), QColor(Qt::white));
        bool figureLeft = false, figureRight = false;  // the figure reads on both sides of the bar's end
        // Searches 30 pixels on either side of the bar's end at x = 100. On the bar any pixel that
        // is not navy belongs to the figure, and beyond it any that is not white, so the figure
        // must contrast with both grounds.
        for (int y = 0; y < 24; ++y)
            for (int x = 70; x < 130; ++x) {
                const QColor c = box.surface().pixelColor(x, y);
                if (x < 100) figureLeft |= c != QColor(0, 0, 128);
                else figureRight |= c != QColor(Qt::white);
            }
        QVERIFY(figureLeft && figureRight);
        UpdateProgressBar(&box, 0, true);  // the bar is wiped
        QCOMPARE(box.surface().pixelColor(3, 2), QColor(Qt::white));
    }

    // The window's height depends on its text: a short message gets twice the icon's height, a
    // tall one the label's height plus half an icon. A second message reuses the open window, and
    // after hiding there is none, so statusWindow() has to be checked for null.
    void statusWindow()
    {
        InstallerFixture fx;
        frmInstavo main;
        main.ShowStatusMessage(LoadUiText(501));
        frmMessage* status = main.statusWindow();
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->lblMsg->text(), LoadUiText(501));
        QCOMPARE(status->height(), 2 * status->imgMsg->height());
        main.ShowStatusMessage(QString(LoadUiText(503) + '\n').repeated(6));  // taller than two icons
        QCOMPARE(main.statusWindow(), status);
        QCOMPARE(status->height(), status->lblMsg->height() + status->imgMsg->height() / 2);
        main.HideStatusMessage();
        QVERIFY(!main.statusWindow());
    }

    void background()
    {
        // Each row gives the expected red and blue at the top and bottom of the gradient; green
        // stays 0. Without a Color key it runs from blue to black. Color=9 runs from black to red,
        // and 36 and 32 both from black to blue.
        for (auto [colour, topRed, topBlue, bottomRed, bottomBlue] :
             {std::tuple{"", 0, 255, 0, 0}, {"Color=9\r\n", 0, 0, 255, 0}, {"Color=36\r\n", 0, 0, 0, 255},
              {"Color=32\r\n", 0, 0, 0, 255}}) {
            InstallerFixture fx;
            fx.writeSetupList(QByteArray("[Setup]\r\nTitle=Kelvane\r\n") + colour);
            frmInstavo main;
            main.ShowBackground();
            QVERIFY(main.isMaximized());
            QVERIFY(main.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(main.windowTitle(), QString("Kelvane Setup"));
            const QImage& img = main.surface();
            // The colours are read in the last column, away from the title, which is looked for
            // near the top left corner.
            const int x = img.width() - 1, h = img.height();
            QCOMPARE(img.pixelColor(x, 0), QColor(topRed, 0, topBlue));
            QColor bottom = img.pixelColor(x, h - 1);
            // The last row may miss the end colour by up to 3 because the gradient moves in steps;
            // the top row has to match exactly.
            QVERIFY2(qAbs(bottom.red() - bottomRed) <= 3 && qAbs(bottom.blue() - bottomBlue) <= 3 && bottom.green() == 0,
                     colour);
            // Checked on the blue ground only: the other gradients start in black, where black
            // pixels would be found even without a shadow.
            if (QByteArray(colour).isEmpty()) {  // a white title over a black shadow
                bool white = false, black = false;
                for (int yy = 4; yy < 60; ++yy)
                    for (int xx = 4; xx < 200; ++xx) {
                        const QColor c = img.pixelColor(xx, yy);
                        white |= c == Qt::white;
                        black |= c == Qt::black;
                    }
                QVERIFY(white && black);
            }
        }
        InstallerFixture fx;
        fx.writeSetupList("[Setup]\r\nTitle=Kelvane\r\nColor=blue\r\n");
        fx.answers = {IDCANCEL};
        frmInstavo main;
        // "blue" is not a number, so ShowBackground throws. It runs as a step here so that the
        // error becomes the Retry/Cancel question, and Cancel ends the run.
        QCOMPARE(fx.endsWith([&] { RunStep([&] { main.ShowBackground(); }); }), EndQuitAfterError);
        QCOMPARE(fx.boxes.size(), 1);
        QVERIFY(fx.boxes[0].prompt.endsWith("\n\n" + LoadUiText(507)));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so moc's code for it has to be included below,
// under this file's own name; without it the test does not link.
QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
