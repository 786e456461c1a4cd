#include "DestinationStep.h"

#include "TestSeams.h"
#include "Destination.h"
#include "Messages.h"
#include "PathMacros.h"
#include "Screen.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"

#include <QDir>

namespace instavo {

namespace {
DiskSpaceDialog diskSpaceDialog;

// The welcome, unless the run is silent.
void ShowWelcome()
{
    if (!basInstavo.SilentInstall) screen().showWelcome();
}

// The start of the installation, where the folder may still change; a silent run
// checks the folder instead and ends when it cannot be used.
void ConfirmDestination()
{
    if (!basInstavo.SilentInstall) {
        screen().confirmDestination();
        return;
    }
    if (!CheckDestinationFolder(basInstavo.DestDir)) EndInstall(EndFailure);
}
}  // namespace

DiskSpaceDialog setDiskSpaceDialog(DiskSpaceDialog d)
{
    std::swap(diskSpaceDialog, d);
    return d;
}

int CountSpaceDrives() { return int(spaceTallies.DriveList.size()); }

bool CheckDiskSpace()
{
    for (int i = 1; i <= CountSpaceDrives(); ++i) {
        const DriveSpace& d = DriveSpaceAt(i);
        if (d.FreeBytes < d.RequiredBytes && !AskInstallWithoutSpace()) return false;
    }
    return true;
}

bool AskInstallWithoutSpace()
{
    if (basInstavo.DiskSpaceAccepted) return true;
    if (basInstavo.SilentInstall) {
        if (basInstavo.SilentLogEnabled) WriteSilentLog(LoadUiText(713));
        EndInstall(EndFailure);
        throw InstallEnded{EndFailure};
    }
    basInstavo.DialogResult = diskSpaceDialog ? diskSpaceDialog() : screen().askInstallWithoutSpace();
    if (basInstavo.DialogResult != IDOK) return false;
    basInstavo.DiskSpaceAccepted = true;
    return true;
}

DestinationStep::DestinationStep() : Step("destination")
{
    InstallerState& s = basInstavo;
    then([] { screen().showBackground(); });
    then([] { ShowWelcome(); });
    then([&s] { s.ForceDefaultDir = ReadSetupListValue(s.SetupListPath, "Setup", "ForceUseDefDir") == "1"; });
    then([&s] {
        s.DestDir = ResolveFolderMacro(ReadSetupListValue(s.SetupListPath, "Setup", "DefaultDir"), false);
        // The macro's folder ends with "/" and the list goes on with "\": one separator.
        if (!s.DestDir.isEmpty() && s.DestDir != "?") s.DestDir = QDir::cleanPath(s.DestDir);
    });
    // A folder that is not usable (none, or a file) is asked for until one is; a
    // usable one goes on past the question.
    const int check = operationCount(), usable = check + 2;
    then([this, &s, usable] {
        if (!s.DestDir.isEmpty() && !FileIsPresent(s.DestDir)) goTo(usable);
    });
    then([this, &s, check] {
        if (ShowAndLogMessage(LoadUiText(500), MB_OKCANCEL | MB_ICONQUESTION, s.MessageTitle, LogAsError) == IDCANCEL)
            EndInstall(EndFailure);
        if (s.SilentInstall) EndInstall(EndFailure);
        screen().choosePath();
        goTo(check);
    });
    then([&s] { EnsureSlash(s.DestDir); });
    // The start of the installation and the space it needs, until the drives have it
    // or the user installs anyway.
    const int confirm = then([] { ConfirmDestination(); });
    then([] {
        ResetSpaceTallies();
        SetMousePointer(PointerHourglass);
        screen().showStatus(LoadUiText(501));
        ComputeRequiredSpace("Instavo Files");
        screen().hideStatus();
        SetMousePointer(PointerDefault);
    });
    then([this, confirm] {
        if (!CheckDiskSpace()) goTo(confirm);
    });
    folderPart.then([&s] { CreateFolderWithRetry(s.DestDir, false); });
}

}  // namespace instavo
