#pragma once
// The uninstall log in the destination folder, the Uninstall and App Paths entries in
// our registry, the removal program's command, and the removal of the temporary
// installation files.
#include "RegistryRoutines.h"

#include <QString>
#include <QStringList>

namespace instavo {

// Copies the temporary uninstall log to IVUNINST.LOG (or IVUNINST.000 ... .999, the
// first name free) in the destination folder, logs on in the copy and registers the
// uninstaller; ends the installation (code 5) when that fails.
void FinishUninstallLog();
bool RegisterUninstaller(const QString& uninstaller, const QString& log);
bool DisplayNameIsFree(HKEY uninstallKey, const QString& name);

// The removal program's command line as one text (the Uninstall entry's
// "UninstallString"), and the same as the argument list the program is started with.
QString BuildUninstallerCommand(const QString& program, const QString& log, const QString& silentLog,
                                int endKind, bool wait);
QStringList UninstallerArguments(const QString& log, const QString& silentLog, int endKind, bool wait);

// The temporary uninstall log the bootstrap named stays as it was found, so the
// staging folder that holds it installs again: the run logs into a copy of its own in
// the temporary folder, which the uninstall log in the destination folder (or, after
// a failure, the removal program) takes over. Throws when no copy can be made (a step error).
QString TakeWorkingUninstallLog(const QString& bootstrapLog);

void RegisterAppPath(const QString& program, const QString& folder, const QString& pathValue);
// Deletes the cabinets the bootstrap copied into the Windows folder; cabinets that
// lie in the source folder are the installation's source and stay.
void DeleteCabinetFiles();
void DeleteInstallTempFolder();

QString UninstallKeyPath();  // the Uninstall key below HKEY_LOCAL_MACHINE

}  // namespace instavo
