#pragma once
// The installer-wide state that every step of the installation reads, and the one
// way out of it.
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace instavo {

struct InstallerState {
    bool SilentLogEnabled = false;  // "/s" stood on the command line
    QString SilentLogPath;
    bool SilentInstall = false;     // silent mode
    QString SourcePath;             // the folder installed from, ending with "/"
    QString UninstallLogPath;
    QString UninstallerPath;
    QString WindowsFolder;          // the staging folder holding SETUP.LST and the cabinets
    QString SystemFolder;
    QString FontsFolder;
    QString SetupListPath;
    QString MessageTitle;
    QString SetupTitle;
    QString SetupCaption;
    int CabinetCount = 0;
    QString AppExeName;
    QString InstallTempFolder;
    QString CabinetPath;
    bool ForceDefaultDir = false;
    bool ForEveryUser = false;      // run by the super-user: installed for every user of the computer
    QString DestDir;                // ends with "/" once confirmed
    int DialogResult = 0;
    bool DiskSpaceAccepted = false;
    bool HasIconGroups = false;
    bool DaoFilesListed = false;
    int CurrentDiskNumber = 0;
    QString AppExeFolder;
    QString AutomationManagerPath;
    QString ConnectionManagerPath;
    QString VersionCopyTempFile;        // the version check's copy of a file, deleted at the end
    bool InstallTempFolderMade = false; // InstallTempFolder is the private folder this run made
    // The run has changed nothing on the computer yet: a failure then leaves nothing
    // behind for the removal program, which is not started.
    bool NothingChangedYet = false;
};

extern InstallerState basInstavo;

// End codes.
inline constexpr int EndUserQuit = 3;
inline constexpr int EndQuitAfterError = 4;
inline constexpr int EndFailure = 5;
inline constexpr int EndSuccess = 6;

// An error in a step of the installation that the step itself does not handle.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when the installation ends; main() turns it into the exit code.
struct InstallEnded {
    int code;
    int exitCode() const { return code == EndSuccess ? 0 : 1; }
};

// Ends the installation with `code`. Returns only when the user declines to quit
// after code 3 or 4; otherwise throws InstallEnded.
void EndInstall(int code);
// The same for a dialog that asked: the dialog is closed when the installation ends.
void EndInstall(int code, QWidget* window);
// The installation's end that EndInstall runs (EndInstallation), set by whoever
// runs the installation; the services below it only ever call EndInstall. Without
// one the installation ends at once with its code.
using InstallationEnd = std::function<void(int code, QWidget* window)>;
void setInstallationEnd(InstallationEnd end);

}  // namespace instavo
