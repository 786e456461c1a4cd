// The install-action log: actions, notes, errors and warnings as the uninstaller
// reads them back, and how a failed logging call is reported.
#include "InstallerFixture.h"

using namespace instavo;
using installer_test::InstallerFixture;
using Entry = toolkit::LogEntry;

namespace {

// Puts a folder where the log file is, so the next entry cannot be written.
void breakLog(const QString& log)
{
    // The file has to go first, because mkdir fails while a file holds that name. A folder cannot
    // be opened for writing, so the failure is the same for every account. What the log held is
    // lost with the file.
    QFile::remove(log);
    QDir().mkdir(log);
}
// rmdir removes only an empty folder and leaves nothing at the path, so the first entry after
// mending starts a new log file.
void mendLog(const QString& log) { QDir().rmdir(log); }

}  // namespace

class tst_installlog : public QObject {
    Q_OBJECT
private slots:
    void entriesReadBack()
    {
        InstallerFixture fx;
        const QString log = fx.path("IVUNINST.LOG");
        fx.write(log, "");
        BeginLoggedAction("CreateDir", "\"/opt/x\"");  // logging still off: nothing
        QVERIFY(!WithinLoggedAction());
        EnableInstallLog(log);
        BeginLoggedAction("PrivateFile", "\"/opt/Kelvane/kelvane\"");
        QVERIFY(WithinLoggedAction());
        QVERIFY(fx.read(log).startsWith("ACTION: PrivateFile"));  // written at once, before the end
        // Text 2001 is the "File was not found or was an older version" sentence in the comparison
        // below. Inside an action the line begins with ACTION NOTE, while LogActionNote further
        // down writes NOTE.
        AddLoggedActionNote(LoadUiText(2001));
        CommitLoggedAction();
        BeginLoggedAction("ShellLink", "\"Kelvane\", \"Kelvane Labels\"");
        // The line break must not look like a new entry: the log stores the second line behind a
        // tab, and the reader joins the two with a plain line break again, as e[4].text shows.
        LogActionWarning("Shortcut folder missing\n(User Responded with 'OK')");
        AbortLoggedAction();
        // The action was closed by the abort, so this note and the error after it stand alone,
        // without a DURING THIS ACTION line.
        LogActionNote("The file 'x' was left out.");
        LogActionError("Could not create directory: /opt/y/");
        QVERIFY(!WithinLoggedAction());
        DisableInstallLog();
        LogActionNote("not written");
        // The copy in the destination folder goes on after what the log held.
        const QString copy = fx.path("app/IVUNINST.LOG");
        // Enabling the log on a file that already has content must append to it. The copy is
        // therefore filled before EnableInstallLog, and the last note has to land behind the old
        // lines.
        fx.write(copy, fx.read(log));
        EnableInstallLog(copy);
        LogActionNote("after the copy");

        QCOMPARE(fx.read(copy),
                 QByteArray("ACTION: PrivateFile \"/opt/Kelvane/kelvane\"\n"
                            "ACTION NOTE: File was not found or was an older version -- new file copied\n"
                            "COMMIT: PrivateFile \"/opt/Kelvane/kelvane\"\n"
                            "ACTION: ShellLink \"Kelvane\", \"Kelvane Labels\"\n"
                            "WARNING: Shortcut folder missing\n"
                            "\t(User Responded with 'OK')\n"
                            "DURING THIS ACTION: ShellLink \"Kelvane\", \"Kelvane Labels\"\n"
                            "ABORT: ShellLink \"Kelvane\", \"Kelvane Labels\"\n"
                            "NOTE: The file 'x' was left out.\n"
                            "ERROR: Could not create directory: /opt/y/\n"
                            "NOTE: after the copy\n"));
        const auto e = fx.logEntries(copy);
        // Eleven lines make nine entries, since the warning takes three: its heading line, the
        // tabbed continuation and the DURING THIS ACTION line, which becomes the field `during`.
        QCOMPARE(e.size(), 9);
        QCOMPARE(e[0].kind, Entry::Action);
        QCOMPARE(e[0].data, QString("\"/opt/Kelvane/kelvane\""));
        QCOMPARE(e[1].kind, Entry::ActionNote);
        QCOMPARE(e[2].kind, Entry::Commit);
        QCOMPARE(e[3].data, QString("\"Kelvane\", \"Kelvane Labels\""));
        QCOMPARE(e[4].kind, Entry::Heading);
        QCOMPARE(e[4].key, QString("WARNING:"));
        QCOMPARE(e[4].text, QString("Shortcut folder missing\n(User Responded with 'OK')"));
        QCOMPARE(e[4].during, QString("ShellLink \"Kelvane\", \"Kelvane Labels\""));
        QCOMPARE(e[5].kind, Entry::Abort);
        QCOMPARE(e[6].kind, Entry::Note);
        QCOMPARE(e[7].key, QString("ERROR:"));
        // Empty because the error was logged after AbortLoggedAction, when no action was open.
        QCOMPARE(e[7].during, QString());
        QVERIFY(fx.boxes.isEmpty());
    }

    void failedNoteAnsweredOk()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        BeginLoggedAction("CreateDir", "\"/opt/K\"");
        breakLog(log);
        // OK on the box for a failed note means carry on. The action stays open, which is why the
        // commit after mending still finds something to close.
        fx.answers = {IDOK};
        AddLoggedActionNote("note");
        mendLog(log);
        CommitLoggedAction();
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].prompt, LoadUiText(507));
        QCOMPARE(fx.boxes[0].style, MB_OKCANCEL | MB_ICONEXCLAMATION);
        QVERIFY(fx.endCodes.isEmpty());
        // The ACTION line went with the removed file, so only the end of the log is checked: the
        // commit was written to the new file.
        QCOMPARE(fx.logEntries(log).last().kind, Entry::Commit);
    }

    void failedNoteInSilentModeQuits()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        // In silent mode nobody can answer the OK/Cancel box, so none is shown and the failed note
        // goes straight to quitting.
        basInstavo.SilentInstall = true;
        breakLog(log);
        QCOMPARE(fx.endsWith([] { LogActionNote("note"); }), EndQuitAfterError);
        QVERIFY(fx.boxes.isEmpty());
        mendLog(log);
    }

    void failedCommitAsksToQuit()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        BeginLoggedAction("CreateDir", "\"/opt/K\"");
        breakLog(log);
        fx.declineQuit = true;  // No to the quit question: the installation goes on
        CommitLoggedAction();
        QCOMPARE(fx.boxes.size(), 1);
        // A failed commit leaves no choice in the box itself, unlike a failed note with its OK and
        // Cancel. The choice comes afterwards through the end handler, which is called once with
        // EndQuitAfterError.
        QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(fx.endCodes, QList<int>({EndQuitAfterError}));
        // An action with a line break would break the log: refused the same way.
        mendLog(log);
        // Emptied so that the count below covers the refused action alone. declineQuit is still
        // set, so the call returns here instead of ending the installation.
        fx.boxes.clear();
        BeginLoggedAction("CreateDir", "\"/opt/a\nb\"");
        QCOMPARE(fx.boxes.size(), 1);
        QVERIFY(!fx.read(log).contains("/opt/a"));
    }

    void failureWhileReportingEndsTheInstallation()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        breakLog(log);
        // The quit question is itself logged, and that fails too.
        setEndHandler([&](int code) {
            // Codes are recorded before the nested warning is raised, so the outer
            // EndQuitAfterError comes ahead of the EndFailure that the warning's own logging
            // causes.
            fx.endCodes << code;
            if (code == EndQuitAfterError)
                ShowAndLogWarning("Quit the setup of this product?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                                  "Setup Message");
            return false;
        });
        // In order of appearance: OK to the failed error entry, No to the quit question, OK to the
        // failure of logging that question. The question is shown before it is logged, hence its
        // place between the two 507 boxes.
        fx.answers = {IDOK, IDNO, IDOK};
        QCOMPARE(fx.endsWith([] { LogActionError("first"); }), EndFailure);
        QCOMPARE(fx.boxes.size(), 3);
        QCOMPARE(fx.boxes[0].prompt, LoadUiText(507));
        QCOMPARE(fx.boxes[1].prompt, QString("Quit the setup of this product?"));
        QCOMPARE(fx.boxes[2].prompt, LoadUiText(507));
        QCOMPARE(fx.endCodes, QList<int>({EndQuitAfterError, EndFailure}));
        // The log is off now: nothing more fails or is reported.
        mendLog(log);
        fx.boxes.clear();
        LogActionNote("after");
        QVERIFY(fx.boxes.isEmpty());
        QVERIFY(!fx.read(log).contains("after"));
    }
};

QTEST_GUILESS_MAIN(tst_installlog)
#include "tst_installlog.moc"
