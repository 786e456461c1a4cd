/*
 * Carries the installation from the decision to stop to the InstallEnded exception that holds the
 * final code. EndInstallation asks first where the code calls for it, then runs its steps in a
 * fixed order, each shielded so that a failing one does not keep the later ones from running: open
 * log actions are aborted, the result is reported, the log is closed, the restart is settled, the
 * removal program is started and temporary files go. KeepEnd and DialogEnd hold back an end
 * reached inside an event handler until ThrowKeptEnd or showModal can throw it from the ordinary
 * flow.
 */
#include "EndInstall.h"

#include "TestSeams.h"
#include "CabinetExtract.h"
#include "Destination.h"
#include "Messages.h"
#include "RegistryRoutines.h"
#include "SetupList.h"
#include "UiText.h"
#include "Seam.h"
#include "UninstallLog.h"
#include "basLogging.h"
#include "platform/disk/FileModes.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace instavo {
namespace {

// Set while the end runs: a logging call that fails then is not reported again.
bool ending = false;

// Ties the flag to a scope, so that the throw at the bottom of EndInstallation clears it just as a
// return would.
struct Ending {
    Ending() { ending = true; }
    ~Ending() { ending = false; }
};

// Every step of the end goes on when the one before failed.
template <typename F>
void ignoringErrors(F step)
{
    // An InstallEnded raised inside a step is dropped too: let through, it would skip the steps
    // still to come and replace the final code that EndInstallation is about to throw.
    try {
        step();
    } catch (const InstallEnded&) {
    } catch (const std::exception&) {
    }
}

Seam<bool()> restartRequest;
Seam<void(const QString&, const QString&, const QString&, int, const QString&)> cabinetExtractor;

// The session manager of the desktop, asked over the session bus.
bool askSessionManager()
{
    const ProgramCall call{"/usr/bin/dbus-send",
                           {"--session", "--print-reply", "--dest=org.gnome.SessionManager",
                            "/org/gnome/SessionManager", "org.gnome.SessionManager.Reboot"}};
    return RunProgramAndWait(call, 10000, false, true);
}

// The presence of the value is what counts as a pending restart; its text is read but not
// examined.
bool dataAccessRestartPending()
{
    HKEY key = 0;
    QString value;
    return OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\Setup",
                           &key)
        && ReadRegistryText(key, "Configuring Data Access", &value);
}

void startRemovalProgram(int code)
{
    AskUser(LoadUiText(2014), MB_OK | MB_ICONASTERISK, basInstavo.SetupCaption);
    const QString silentLog = basInstavo.SilentLogEnabled ? basInstavo.SilentLogPath : QString();
    // A user quit (3) gives kind 3, a quit after an error (4) gives 2, and a failure (5) falls
    // through to 1.
    const int kind = code == EndUserQuit ? 3 : code == EndQuitAfterError ? 2 : 1;
    QString error;
    const ProgramCall call{basInstavo.UninstallerPath,
                           UninstallerArguments(basInstavo.UninstallLogPath, silentLog, kind, true)};
    if (StartProgram(call, false, &error) == 0)
        ShowAndLogMessage(error + LF + LF + LoadUiText(2013), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                          LogAsError);
}

}  // namespace

void EndInstallation(int code, QWidget* window)
{
    // A step below may itself ask for the end. With the flag set, such a nested call comes
    // straight back instead of running the steps a second time.
    if (ending) return;
    // The questions make No the default button, and SilentAnswer picks the default, so an
    // unattended run answered that way would decline its own end. It goes on without asking.
    if (!basInstavo.SilentInstall) {
        const int style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
        if (code == EndUserQuit && ShowAndLogWarning(LoadUiText(411), style, basInstavo.SetupCaption) == IDNO)
            return;
        if (code == EndQuitAfterError
            && ShowAndLogWarning(LoadUiText(414) + LF + LF + LoadUiText(415) + LF + LF + LoadUiText(416), style,
                                 basInstavo.MessageTitle)
                   == IDNO)
            return;
    }
    Ending guard;
    // An action that cannot be aborted must not hold the end for ever.
    ignoringErrors([] {
        for (int i = 0; i < 1000 && WithinLoggedAction(); ++i) AbortLoggedAction();
    });
    ignoringErrors([] {
        if (!basInstavo.VersionCopyTempFile.isEmpty()) QFile::remove(basInstavo.VersionCopyTempFile);
    });
    ignoringErrors([window] {
        if (window && window->isVisible()) window->hide();
    });
    ignoringErrors([code] {
        const QString title = basInstavo.SetupTitle;
        if (code == EndFailure)
            ShowAndLogMessage(LoadUiText(418, {"|1", title}), MB_OK | MB_ICONHAND, basInstavo.SetupCaption, LogAsError);
        else if (code == EndSuccess)
            AskUser(LoadUiText(417, {"|1", title}), MB_OK, basInstavo.SetupCaption);
        else
            ShowAndLogWarning(LoadUiText(412, {"|1", title}) + LF + LF + LoadUiText(413, {"|1", title}),
                              MB_OK | MB_ICONHAND, basInstavo.SetupCaption);
    });
    ignoringErrors([] { DisableInstallLog(); });
    bool restart = false;
    // Differs from code in one case: a successful run (6) whose pending restart is refused ends as
    // a failure (5), so the exit code is 1 instead of 0.
    int finalCode = code;
    ignoringErrors([&] {
        if (code != EndSuccess || !dataAccessRestartPending()) return;
        // An unattended run shows no box at all: the question is answered and told in
        // the silent log like every other.
        const auto ask = basInstavo.SilentInstall ? AskUser : PlainMessageBox;
        // The style names no default button, so SilentAnswer takes the first answer, Yes: an
        // unattended run with a pending restart goes on to request it.
        if (ask(LoadUiText(515), MB_YESNO | MB_ICONASTERISK, basInstavo.SetupCaption) == IDYES) {
            restart = true;
        } else {
            finalCode = EndFailure;
            ask(LoadUiText(516), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption);
        }
    });
    // Tests code and not finalCode, so a refused restart does not start the removal program after
    // a successful installation.
    if (code != EndSuccess && !basInstavo.UninstallerPath.isEmpty() && !basInstavo.NothingChangedYet)
        ignoringErrors([code] { startRemovalProgram(code); });
    ignoringErrors([] { DeleteCabinetFiles(); });
    // The files taken out of the cabinets are this run's own copies, in a folder of
    // its own: they go whatever the end, as no log names them for the removal program.
    ignoringErrors([] { DeleteInstallTempFolder(); });
    // Left until after the clean-up, because a session that is going down may not give later steps
    // the time to finish.
    if (restart) ignoringErrors([] { RestartWindows(); });
    throw InstallEnded{finalCode};
}

bool GuardDialogClose(int unloadMode, QWidget* dialog)
{
    if (unloadMode == 1) return false;
    // When EndInstall throws, the exception leaves through here into the caller's close handler.
    // The return below is reached only when EndInstall comes back.
    EndInstall(EndUserQuit, dialog);
    return true;
}

bool RestartWindows() { return restartRequest ? restartRequest.call() : askSessionManager(); }
RestartRequest setRestartRequest(RestartRequest r) { return restartRequest.set(std::move(r)); }

// With 2, IsWindowsNT computes 2 & 2 = 2 and holds, while IsWindows9x computes 2 & 1 = 0 and does
// not.
std::uint32_t GetPlatformId() { return 2; }
bool IsWindowsNT() { return (GetPlatformId() & 2) != 0; }
bool IsWindows9x() { return (GetPlatformId() & 1) != 0; }

bool DataAccessPackageListed()
{
    FileLineRecord line;
    // Lines are numbered from 1, and the first number for which ReadFileLine gives false ends the
    // search; higher numbers are not tried.
    for (int n = 1; ReadFileLine("Instavo Files", n, line); ++n)
        if (line.SourceName.compare("@mdac_typ.exe", Qt::CaseInsensitive) == 0) return true;
    return false;
}

void InstallDataAccessPackage()
{
    if (!FolderIsPresent(basInstavo.InstallTempFolder) && !filemodes::makeFolder(basInstavo.InstallTempFolder, 0700))
        throw std::runtime_error("Path not found: " + basInstavo.InstallTempFolder.toStdString());
    QString folder = basInstavo.InstallTempFolder;
    EnsureSlash(folder);
    const QString target = folder + "mdac_typ.exe";
    if (cabinetExtractor)
        cabinetExtractor.call(basInstavo.CabinetPath, "@mdac_typ.exe", target, basInstavo.CabinetCount,
                           basInstavo.SourcePath);
    else
        toolkit::ExtractFileFromCab(basInstavo.CabinetPath, "@mdac_typ.exe", target, basInstavo.CabinetCount,
                                    basInstavo.SourcePath);
    // The presence of the file decides whether extraction worked; without it the package is passed
    // over with no message.
    if (!FileIsPresent(target)) return;
    // The outcome of the run is not used here. Whether a restart is due is read from the registry
    // at the end, by dataAccessRestartPending.
    RunProgramAndWait({target, {"/q:a", "/c:setup.exe /QN1"}}, 0, false, false);
}

CabinetExtractor setCabinetExtractor(CabinetExtractor e) { return cabinetExtractor.set(std::move(e)); }

namespace {
// One slot shared by the whole program, unlike the pending end that each DialogEnd holds for
// itself.
std::optional<InstallEnded> keptEnd;
}

void KeepEnd(const InstallEnded& e)
{
    // The first end wins: once a user quit (3) is kept, a failure (5) arriving later does not
    // change the code.
    if (!keptEnd) keptEnd = e;
}

void ThrowKeptEnd()
{
    if (!keptEnd) return;
    const InstallEnded e = *keptEnd;
    // Emptied before the throw, or the next LetEventsRun would throw the same end again.
    keptEnd.reset();
    throw e;
}

void LetEventsRun()
{
    // Without an application object there are no events to run, but an end that is already kept is
    // still thrown.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    ThrowKeptEnd();
}

int DialogEnd::showModal(QDialog* dialog)
{
    const int result = ui::runModal(dialog);
    // Throws if run() kept an end while the dialog was up, so the dialog's result reaches the
    // caller only when no end is pending.
    rethrow();
    return result;
}

void DialogEnd::rethrow()
{
    if (!pending) return;
    const InstallEnded e = *pending;
    pending.reset();
    throw e;
}

void DialogEnd::hide(QDialog* dialog)
{
    if (dialog) dialog->hide();
}

}  // namespace instavo
