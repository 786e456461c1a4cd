/*
 * Lines up the copy phase as a chain of small actions. The temporary folder comes first because
 * extraction writes into it, then the data-access package if the list names one, and the section
 * itself is copied between opening and closing the copy window.
 */
#include "FilesStep.h"

#include "CabinetExtract.h"
#include "EndInstall.h"
#include "FileInstall.h"
#include "Messages.h"
#include "Screen.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"

namespace instavo {

FilesStep::FilesStep() : Step("files")
{
    InstallerState& s = basInstavo;
    then([] { LetEventsRun(); });
    // This run's own folder for the files taken out of the cabinets, made where the
    // first extraction needs it.
    then([&s] {
        if (!s.InstallTempFolderMade
            && !MakeInstallTempFolder(ReadSetupListValue(s.SetupListPath, "Bootstrap", "TmpDir")))
            throw SetupError(("Path not found: " + s.InstallTempFolder).toStdString());
    });
    then([] {
        if (!DataAccessPackageListed()) return;
        screen().showStatus(LoadUiText(514));
        InstallDataAccessPackage();
        screen().hideStatus();
    });
    then([] {
        SetMousePointer(PointerHourglass);
        screen().showCopy();
    });
    then([&s] {
        // The section is begun with disk 1 as the current one.
        s.CurrentDiskNumber = 1;
        InstallFileSection("Instavo Files");
    });
    then([] {
        screen().finishCopy();
        SetMousePointer(PointerDefault);
    });
}

}  // namespace instavo
