/*
 * Gives the uninstall log its final place, registers the removal program and deletes the run's
 * temporary files. TakeWorkingUninstallLog makes the temporary log; FinishUninstallLog copies the
 * log named by basInstavo.UninstallLogPath into the destination folder, passes the new path to
 * RegisterUninstaller and then points the shared state at it. The registry entry stores the
 * command as one text, while UninstallerArguments gives the same switches as a list.
 */
#include "UninstallLog.h"

#include "Destination.h"
#include "Messages.h"
#include "PathMacros.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include "platform/disk/FileModes.h"
#include "platform/shell/ShellFolders.h"

namespace instavo {
namespace {

// Zeroing the handle makes a second call do nothing, which RegisterUninstaller relies on when it
// has already closed the entry to delete it.
void closeKey(HKEY& key)
{
    if (key != 0) CloseRegistryKey(key);
    key = 0;
}

// The first free name for the log in the destination folder; empty when all 1001
// names are taken.
QString freeLogName(QString folder)
{
    EnsureSlash(folder);
    const QString first = folder + "IVUNINST.LOG";
    if (!QFileInfo::exists(first)) return first;
    for (int i = 0; i <= 999; ++i) {
        // The number is padded to three digits, so 7 gives IVUNINST.007.
        const QString name = folder + "IVUNINST." + QString::number(i).rightJustified(3, '0');
        if (!QFileInfo::exists(name)) return name;
    }
    return QString();
}

// `partial` is the unfinished log to remove, or empty when none was made. The throw at the end is
// needed because EndInstall can return when an installation end is set, and this function must
// not.
[[noreturn]] void logNotCopied(const QString& partial)
{
    if (!partial.isEmpty()) QFile::remove(partial);
    ShowAndLogMessage(LoadUiText(467, {"|1", basInstavo.UninstallLogPath}), MB_OK | MB_ICONEXCLAMATION,
                      basInstavo.SetupCaption, LogAsError);
    EndInstall(EndFailure);
    throw InstallEnded{EndFailure};
}

}  // namespace

QString UninstallKeyPath() { return GetCurrentVersionKey() + "\\Uninstall"; }

void FinishUninstallLog()
{
    // These deletions come before the log is touched, so an exception from them leaves the
    // temporary log and its path as they were.
    DeleteCabinetFiles();
    DeleteInstallTempFolder();
    const QString chosen = freeLogName(basInstavo.DestDir);
    if (chosen.isEmpty()) logNotCopied(QString());
    // The copy is written beside its final name and renamed, so the destination never
    // holds half a log under a name the uninstaller would read.
    QFile::remove(chosen + ".part");
    // The rename runs only after a complete copy. QFile::copy does not overwrite, which is why an
    // old .part file is removed first.
    if (!QFile::copy(basInstavo.UninstallLogPath, chosen + ".part") || !QFile::rename(chosen + ".part", chosen)) {
        QFile::remove(chosen + ".part");
        logNotCopied(chosen);
    }
    try {
        EnableInstallLog(chosen);
    } catch (const std::exception&) {
        // A copy that cannot be opened for logging is treated like a failed copy: it is removed,
        // while the temporary log stays.
        logNotCopied(chosen);
    }
    if (!RegisterUninstaller(basInstavo.UninstallerPath, chosen)) {
        ShowAndLogMessage(LoadUiText(455), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
        EndInstall(EndFailure);
    }
    QFile::remove(basInstavo.UninstallLogPath);
    // The old path names a file just removed, so the shared state must follow the log to its new
    // place.
    basInstavo.UninstallLogPath = chosen;
}

// Adds an entry for this installation below the Uninstall key. Returns false when the command is
// too long or the registry cannot be written, and an entry whose values were not all written is
// deleted again.
bool RegisterUninstaller(const QString& uninstaller, const QString& log)
{
    const QString command = BuildUninstallerCommand(uninstaller, log, QString(), 0, false);
    // The longest command accepted is 259 characters, counting the two spaces
    // BuildUninstallerCommand leaves at the end when no option follows the log.
    if (command.size() >= 260) {
        ShowAndLogMessage(LoadUiText(474) + LF + LF + LoadUiText(460) + LF + LF + command, MB_OK,
                          basInstavo.MessageTitle, LogAsError);
        EndInstall(EndFailure);
        return false;
    }
    HKEY uninstall = 0;
    if (!CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, UninstallKeyPath(), QString(), &uninstall)) return false;
    HKEY entry = 0;
    bool written = false;
    try {
        QString name;
        // Takes the lowest number whose key cannot be opened: with #1 and #2 present the name is
        // IVUNINST #3, and a gap left by a removed entry is used again.
        for (int n = 1;; ++n) {
            name = "IVUNINST #" + QString::number(n);
            HKEY probe = 0;
            if (!OpenRegistryKey(uninstall, name, &probe)) break;
            CloseRegistryKey(probe);
        }
        const QString title = basInstavo.SetupTitle;
        QString display = title;
        // The title is tried alone, then with the folder, then with a number from 3 up: Accounts,
        // Accounts (/opt/acc/), Accounts (/opt/acc/) #3.
        if (!DisplayNameIsFree(uninstall, display)) {
            const QString withFolder = title + " (" + basInstavo.DestDir + ")";
            display = withFolder;
            for (int m = 3; !DisplayNameIsFree(uninstall, display); ++m)
                display = withFolder + " #" + QString::number(m);
        }
        if (CreateRegistryKey(uninstall, name, QString(), &entry)) {
            written = WriteRegistryText(entry, "ApplicationName", basInstavo.AppExeName, false)
                && WriteRegistryText(entry, "DisplayName", display, false)
                && WriteRegistryText(entry, "UninstallString", command, false)
                && WriteRegistryText(entry, "AppToUninstall", basInstavo.AppExeName, false);
        }
        if (!written && entry != 0) {
            // The handle is closed before its key is deleted.
            closeKey(entry);
            DeleteRegistryKey(uninstall, name);
        }
    } catch (const std::exception&) {
        // Catching the exception here lets control reach the closeKey calls below; the caller sees
        // only false.
        written = false;
    }
    closeKey(entry);
    closeKey(uninstall);
    return written;
}

// Walks the subkeys until GetSubkeyName reports no further one and compares without regard to
// case. A subkey that cannot be opened or has no DisplayName does not count as taken.
bool DisplayNameIsFree(HKEY uninstallKey, const QString& name)
{
    QString subkey;
    for (int index = 0; GetSubkeyName(uninstallKey, index, &subkey) == 0; ++index) {
        HKEY k = 0;
        if (!OpenRegistryKey(uninstallKey, subkey, &k)) continue;
        QString display;
        const bool taken = ReadRegistryText(k, "DisplayName", &display)
            && display.compare(name, Qt::CaseInsensitive) == 0;
        CloseRegistryKey(k);
        if (taken) return false;
    }
    return true;
}

// The log path is quoted in every case, the program only where QuoteIfNeeded does so. With end
// kind 5, waiting and process 1234, the text after the log is -e 5 -f -w 1234, apart from extra
// spaces. The silent log is named only if silent logging is on.
QString BuildUninstallerCommand(const QString& program, const QString& log, const QString& silentLog, int endKind,
                                bool wait)
{
    QString c = QuoteIfNeeded(program) + ' ' + "-n " + '"' + log + '"' + ' ';
    if (!silentLog.isEmpty() && basInstavo.SilentLogEnabled) c += "/s \"" + silentLog + '"';
    c += ' ';
    if (endKind != 0) c += "-e " + QString::number(endKind) + " -f";
    if (wait) c += " -w  " + QString::number(std::uint32_t(QCoreApplication::applicationPid()));
    return c;
}

// Paths carry no quotes here because each item reaches the program as an argument of its own. The
// conditions must stay the same as in BuildUninstallerCommand.
QStringList UninstallerArguments(const QString& log, const QString& silentLog, int endKind, bool wait)
{
    QStringList a{"-n", log};
    if (!silentLog.isEmpty() && basInstavo.SilentLogEnabled) a << "/s" << silentLog;
    if (endKind != 0) a << "-e" << QString::number(endKind) << "-f";
    if (wait) a << "-w" << QString::number(std::uint32_t(QCoreApplication::applicationPid()));
    return a;
}

// The program's full path goes into the key's unnamed value, and Path is written only when a value
// is given. A failure shows a message but does not end the installation.
void RegisterAppPath(const QString& program, const QString& folder, const QString& pathValue)
{
    QString dir = folder;
    EnsureSlash(dir);
    HKEY key = 0;
    const bool created = CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey(),
                                           "App Paths\\" + program, &key);
    bool ok = created;
    if (created) {
        ok = WriteRegistryText(key, QString(), dir + program, true);
        // `ok` stands last so that Path is still written after the first value failed, while that
        // failure is kept.
        if (!pathValue.isEmpty()) ok = WriteRegistryText(key, "Path", pathValue, true) && ok;
    }
    if (key != 0) CloseRegistryKey(key);
    if (!ok)
        ShowAndLogMessage(LoadUiText(462), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
}

QString TakeWorkingUninstallLog(const QString& bootstrapLog)
{
    QString folder = shell::folders().tempFolder();
    EnsureSlash(folder);
    // A name of its own in the temporary folder, then the log's bytes put under it.
    QByteArray pattern = QFile::encodeName(folder + QFileInfo(bootstrapLog).fileName()) + ".XXXXXX";
    // mkostemp creates the file and replaces the X characters in `pattern` itself, so the name is
    // reserved at once and is read back from the same buffer.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(("Path not found: " + folder).toStdString());
    ::close(fd);
    const QString copy = QFile::decodeName(pattern);
    QFile in(bootstrapLog);
    if (!in.open(QIODevice::ReadOnly) || !filemodes::replaceWith(copy, in.readAll(), 0600).isEmpty()) {
        QFile::remove(copy);
        throw std::runtime_error(("Cannot copy " + bootstrapLog + " to " + copy).toStdString());
    }
    return copy;
}

void DeleteCabinetFiles()
{
    const QString first = basInstavo.CabinetPath;
    if (first.isEmpty()) return;
    // Canonical paths resolve links, so another spelling of the source folder is still recognised.
    // A folder that does not exist gives an empty path, which must not count as a match.
    const QString cabinets = QFileInfo(first).absoluteDir().canonicalPath();
    if (!cabinets.isEmpty() && cabinets == QDir(basInstavo.SourcePath).canonicalPath()) return;
    if (FileIsPresent(first) && !QFile::remove(first))
        throw std::runtime_error("Permission denied: " + first.toStdString());
    if (basInstavo.CabinetCount <= 1 || first.size() < 5) return;
    // Cabinet n is named as the first with its last digit replaced by n.
    const QString stem = first.left(first.size() - 5);
    // SETUP1.CAB gives the stem SETUP and the extension .CAB, so the next name is SETUP2.CAB. The
    // first number with no file ends the loop.
    const QString extension = first.right(4);
    for (int i = 2; i <= basInstavo.CabinetCount; ++i) {
        const QString cab = stem + QString::number(i) + extension;
        if (!FileIsPresent(cab)) break;
        if (!QFile::remove(cab)) throw std::runtime_error("Permission denied: " + cab.toStdString());
    }
}

void DeleteInstallTempFolder()
{
    // Only the private folder this run made holds nothing but the run's own files.
    if (!basInstavo.InstallTempFolderMade || basInstavo.InstallTempFolder.isEmpty()) return;
    const QFileInfo info(basInstavo.InstallTempFolder);
    // A symbolic link standing in the folder's place is not followed, so files it leads to are
    // left alone.
    if (info.isSymLink() || !info.isDir()) return;
    QDir dir(basInstavo.InstallTempFolder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile::setPermissions(f.filePath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(f.filePath());
    }
    // rmdir removes only an empty folder, so one that still holds a subfolder or an undeleted file
    // stays, without an error.
    dir.rmdir(dir.absolutePath());
}

}  // namespace instavo
