/*
 * Prepares the state the other steps run on: fonts and texts, the system folders, the command
 * line, then the values of the setup list. The order carries the dependencies: the message title
 * is loaded before the arguments are checked, SetupListPath needs the Windows folder, and reading
 * the list needs SetupListPath. A bad command line or a missing title text ends the run here.
 */
#include "SetupListStep.h"

#include "FolderServices.h"
#include "Messages.h"
#include "Screen.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/shell/ShellFolders.h"

#include <QFile>
#include <QUuid>
#include <unistd.h>

namespace instavo {

namespace {

// Callers rely on this never returning: ParseCommandLine goes on to take list items that exist
// only if its checks passed.
[[noreturn]] void refuseCommandLine(int text, const QString& path = QString())
{
    ShowAndLogMessage(LoadUiText(text, {"|1", path}), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                      LogAsError);
    EndInstall(EndFailure);
    throw InstallEnded{EndFailure};  // code 5 asks nothing, so EndInstall does not return
}

void LoadMessageTitle()
{
    try {
        basInstavo.MessageTitle = LoadUiText(1);
    } catch (const MissingText&) {
        // Plain text in the code, since the texts themselves could not be loaded.
        ShowAndLogMessage("An error occurred while initializing string resources used by Setup.",
                          MB_OK | MB_ICONHAND, QString(), LogAsError);
        EndInstall(EndFailure);
    }
}

}  // namespace

bool IsSilentSwitch(const QString& a)
{
    return a.compare("/s", Qt::CaseInsensitive) == 0 || a.compare("-s", Qt::CaseInsensitive) == 0;
}

// Expects an optional /s or -s with a log path, then exactly three arguments: source, uninstall
// log, uninstaller. So /s a.log src u.log un is accepted if u.log and un exist, and without the
// switch the list starts at src. The source is not checked here.
void ParseCommandLine(const QStringList& arguments)
{
    basInstavo.SourcePath.clear();
    basInstavo.UninstallLogPath.clear();
    QStringList rest;
    for (const QString& a : arguments) rest << a.trimmed();
    basInstavo.SilentLogEnabled = !rest.isEmpty() && IsSilentSwitch(rest.first());
    // Silent from the switch on: a bad line in an unattended run is told in the
    // silent log and ends the run, where a box would wait for a click that never comes.
    basInstavo.SilentInstall = basInstavo.SilentLogEnabled;
    if (basInstavo.SilentLogEnabled) {
        rest.removeFirst();
        if (rest.isEmpty() || rest.first().isEmpty()) refuseCommandLine(452);
        basInstavo.SilentLogPath = rest.takeFirst();
    }
    if (rest.size() < 3) refuseCommandLine(452);
    for (int i = 0; i < 3; ++i)
        if (rest.at(i).isEmpty()) refuseCommandLine(452);
    basInstavo.SourcePath = rest.at(0);
    basInstavo.UninstallLogPath = rest.at(1);
    basInstavo.UninstallerPath = rest.at(2);
    if (!FileIsPresent(basInstavo.UninstallLogPath)) refuseCommandLine(451, basInstavo.UninstallLogPath);
    if (!FileIsPresent(basInstavo.UninstallerPath)) refuseCommandLine(453, basInstavo.UninstallerPath);
    if (rest.size() > 3) refuseCommandLine(452);
}

// Finds out by creating a file instead of reading permissions. The random name and NewOnly keep
// the probe from touching an existing file, and it is removed again.
bool FolderIsWritable(const QString& folder)
{
    QString f = folder;
    EnsureSlash(f);
    QFile probe(f + "instavo-probe-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

SetupListStep::SetupListStep(const QStringList& args) : Step("setup list"), arguments(args)
{
    InstallerState& s = basInstavo;
    then([&s] {
        s.NothingChangedYet = true;
        s.DaoFilesListed = false;
    });
    then([] { screen().applyDialogFont(); });
    then([] { screen().applyTitleFont(); });
    then([] { LoadMessageTitle(); });
    then([&s] {
        s.WindowsFolder = GetWindowsFolder();
        s.SystemFolder = GetSystemFolder();
        s.FontsFolder = GetFontsFolder();
        s.ForEveryUser = ::geteuid() == 0;
    });
    then([&s] {
        // A system folder whose path begins with the Windows folder is taken as it is; one
        // elsewhere is probed, and the Windows folder stands in when it cannot be written.
        if (!s.SystemFolder.startsWith(s.WindowsFolder, Qt::CaseInsensitive) && !FolderIsWritable(s.SystemFolder))
            s.SystemFolder = s.WindowsFolder;
    });
    then([this] { ParseCommandLine(arguments); });
    then([&s] { s.SilentInstall = s.SilentLogEnabled; });
    then([&s] {
        EnsureSlash(s.SourcePath);
        // WindowsFolder is joined without a separator, so it must already end in a slash.
        s.SetupListPath = s.WindowsFolder + "SETUP.LST";
    });
    then([] { ReadSetupTitle(); });
    then([&s] {
        const QString cabs = ReadSetupListValue(s.SetupListPath, "Bootstrap", "Cabs").trimmed();
        bool ok = false;
        // An empty or non-numeric value ends in the error below rather than counting as 0.
        s.CabinetCount = cabs.toInt(&ok);
        if (!ok) throw SetupError(("Type mismatch: Cabs \"" + cabs + "\"").toStdString());
    });
    then([&s] { s.AppExeName = ReadSetupListValue(s.SetupListPath, "Setup", "AppExe"); });
    then([&s] { s.SetupCaption = LoadUiText(505, {"|1", s.SetupTitle}); });
    then([&s] {
        if (!s.SilentLogEnabled) return;
        WriteSilentLog(s.SetupCaption);
        WriteSilentLog(QString());
    });
    then([&s] {
        // Only the path is put together here; FilesStep has the folder made.
        QString temp = shell::folders().tempFolder().left(255);
        EnsureSlash(temp);
        temp += ReadSetupListValue(s.SetupListPath, "Bootstrap", "TmpDir");
        EnsureSlash(temp);
        s.InstallTempFolder = temp;
    });
    then([&s] { s.CabinetPath = s.WindowsFolder + ReadSetupListValue(s.SetupListPath, "Bootstrap", "CabFile"); });
}

}  // namespace instavo
