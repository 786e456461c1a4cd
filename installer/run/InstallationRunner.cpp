#include "InstallationRunner.h"

#include "DatabaseStep.h"
#include "DestinationStep.h"
#include "EndInstall.h"
#include "EndStep.h"
#include "FilesStep.h"
#include "GroupsStep.h"
#include "Messages.h"
#include "PagesScreen.h"
#include "RegistrationStep.h"
#include "SetupListStep.h"
#include "Step.h"
#include "UiText.h"
#include "UninstallLogStep.h"
#include "basInstavo.h"
#include "basLogging.h"

namespace instavo {

void RunToItsEnd(Step& step)
{
    for (;;) {
        const StepResult result = step.exec();
        if (result.ok) return;
        const int answer = ShowAndLogMessage(result.message + LF + LF + LoadUiText(507),
                                             MB_RETRYCANCEL | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                                             LogAsError);
        if (answer == IDRETRY && !basInstavo.SilentInstall) continue;
        EndInstall(EndQuitAfterError);  // returns when the user declines to quit: run it again
    }
}

InstallationRunner::InstallationRunner()
{
    setInstallationEnd(EndInstallation);
    ShowStepsOnPages();
}

void InstallationRunner::run(const QStringList& arguments)
{
    SetupListStep setupList(arguments);
    DestinationStep destination;
    DatabaseStep database;
    UninstallLogStep uninstallLog;
    GroupsStep groups;
    FilesStep files;
    RegistrationStep registration;
    EndStep end;
    // The installation's order. A step whose work falls at two places of it has a
    // part that runs at the earlier one: nothing is made before the first
    // administrator is known, and the names of the groups are asked before the copy.
    Step* const queue[] = {&setupList,     &destination,  &database.question(), &uninstallLog.begin(),
                           &destination.folder(), &groups.names(), &files, &registration, &groups,
                           &uninstallLog.appPath(), &database, &uninstallLog, &end};
    for (Step* step : queue) RunToItsEnd(*step);
    throw InstallEnded{EndSuccess};
}

}  // namespace instavo
