/*
 * Queues lambdas in three sequences, two handed out as parts and one the step's own. They read the
 * shared installer state when they run, not when the step is built.
 */
#include "UninstallLogStep.h"

#include "Messages.h"
#include "Screen.h"
#include "SetupList.h"
#include "UiText.h"
#include "UninstallLog.h"
#include "basInstavo.h"
#include "basLogging.h"

namespace instavo {

UninstallLogStep::UninstallLogStep() : Step("uninstall log")
{
    InstallerState& s = basInstavo;
    beginPart.then([&s] {
        // From here on the run may leave something behind for the removal program.
        s.NothingChangedYet = false;
        s.UninstallLogPath = TakeWorkingUninstallLog(s.UninstallLogPath);
    });
    beginPart.then([&s] { EnableInstallLog(s.UninstallLogPath); });
    appPathPart.then([&s] {
        if (!s.AppExeName.isEmpty())
            RegisterAppPath(s.AppExeName, s.AppExeFolder, ReadSetupListValue(s.SetupListPath, "Setup", "AppPath"));
    });
    then([&s] {
        screen().hideStatus();
        // An action still open here was begun but neither committed nor aborted, so the run ends
        // as failed before the log is finished.
        if (!WithinLoggedAction()) return;
        ShowAndLogMessage(LoadUiText(509), MB_OK | MB_ICONEXCLAMATION, s.SetupCaption, LogAsError);
        EndInstall(EndFailure);
    });
    then([] { FinishUninstallLog(); });
}

}  // namespace instavo
