#include "FolderServices.h"

#include "Messages.h"
#include "PathMacros.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/disk/DiskInfo.h"
#include "platform/disk/FileModes.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace instavo {

namespace {

// Trimmed, surrounding quotes and one trailing slash removed.
QString bare(const QString& path)
{
    QString p = UnquotePath(path);
    RemoveTrailingSlash(p);
    return p;
}

// A folder name may hold neither control characters nor the double quote, which
// marks the start and end of a path in the setup list and in the install log.
bool holdsBadCharacter(const QString& path)
{
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c == '"') return true;
    return false;
}

// The full path of `path`, as the system would resolve it; false when it cannot.
bool fullPathName(const QString& path, QString* full)
{
    if (holdsBadCharacter(path)) return false;
    const QString abs = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (abs.toUtf8().size() >= 4096) return false;
    for (const QString& name : abs.split('/'))
        if (name.toUtf8().size() > 255) return false;
    *full = abs;
    return true;
}

}  // namespace

bool FileIsPresent(const QString& path)
{
    const QString p = bare(path);
    if (p.isEmpty()) return false;
    QFile f(p);
    return QFileInfo(p).isFile() && f.open(QIODevice::ReadOnly);
}

bool FolderIsPresent(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// In use: a running program (the system refuses to write it) or a file another
// process holds locked.
bool FileIsInUse(const QString& path)
{
    const QByteArray p = QFile::encodeName(bare(path));
    const int fd = ::open(p.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno == ETXTBSY;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

bool IsUncPath(const QString& path)
{
    const auto sep = [&](int i) { return path[i] == '\\' || path[i] == '/'; };
    return path.size() > 1 && sep(0) && sep(1);
}

bool GetDriveRoot(const QString& path, QString* root)
{
    if (!path.startsWith('/')) return false;
    const auto m = disk::disks().mountOf(path);
    if (!m) return false;
    *root = m->root;
    return true;
}

bool CheckDriveReadable(const QString& path, const QString& title)
{
    SetMousePointer(PointerHourglass);
    QString root;
    if (!GetDriveRoot(path, &root)) root = path;
    bool readable = false;
    for (;;) {
        QString d;
        if (disk::disks().canList(root, &d)) {
            readable = true;
            break;
        }
        const QString msg = IsUncPath(path)
            ? d + LF + LF + LoadUiText(449, {"|1", path}) + LF + LF + LoadUiText(450)
            : d + LF + LF + LoadUiText(401) + path + LF + LF + LoadUiText(402);
        if (ShowAndLogMessage(msg, MB_RETRYCANCEL | MB_ICONEXCLAMATION, title, LogAsError) == IDCANCEL) break;
        if (basInstavo.SilentInstall) {
            SetMousePointer(PointerDefault);
            EndInstall(EndFailure);
        }
    }
    SetMousePointer(PointerDefault);
    return readable;
}

QString ValidateFolderPath(const QString& path, bool showErrors)
{
    QString result;
    bool ok = false;
    if (!FileIsPresent(path) && path.indexOf('/') >= 0) {
        QString full;
        if (fullPathName(path, &full)) {
            ok = CheckDriveReadable(full, basInstavo.SetupCaption);
            EnsureSlash(full);
            result = full;
        } else {
            result = path;
            EnsureSlash(result);
            ok = !holdsBadCharacter(path) && FolderIsPresent(result);
        }
    }
    if (ok) return result;
    if (showErrors)
        ShowAndLogMessage(LoadUiText(428) + LF + LF + path + LF + LF + LoadUiText(429),
                          MB_OK | MB_ICONEXCLAMATION, LoadUiText(431), LogAsError);
    return QString();
}

bool CheckDestinationFolder(const QString& folder)
{
    if (!folder.toUpper().startsWith(basInstavo.SourcePath.toUpper())) return true;
    AskUser(LoadUiText(428) + LF + folder + LF + LoadUiText(420), MB_OK | MB_ICONEXCLAMATION,
            basInstavo.SetupCaption);
    return false;
}

bool CreateFolderTree(const QString& path)
{
    QString p = path;
    EnsureSlash(p);
    p.replace('\\', '/');
    // The folders below the destination folder are the installation's own: one that
    // stands there as a link (planted to steer the files elsewhere) is not entered.
    // The destination folder and the system folders above it are taken as they are.
    QString dest = basInstavo.DestDir;
    EnsureSlash(dest);
    dest.replace('\\', '/');
    const bool own = dest.size() > 1 && p.startsWith(dest);
    for (int at = p.indexOf('/', 1); at > 0; at = p.indexOf('/', at + 1)) {
        const QString folder = p.left(at);
        if (own && at >= dest.size() && QFileInfo(folder).isSymLink()) {
            LogActionError(LoadUiText(407, {"|1", folder}));
            return false;
        }
        if (FolderIsPresent(folder)) continue;
        BeginLoggedAction("CreateDir", quoted(folder));
        // Readable and enterable by every user of the program, whatever the creation mask.
        if (filemodes::makeFolder(folder, InstalledFolderMode)) {
            CommitLoggedAction();
        } else {
            LogActionError(LoadUiText(407, {"|1", folder}));
            AbortLoggedAction();
            return false;
        }
    }
    return true;
}

bool CreateFolderWithRetry(const QString& path, bool allowIgnore)
{
    while (!CreateFolderTree(path)) {
        const int style = (allowIgnore ? MB_ABORTRETRYIGNORE : MB_RETRYCANCEL) | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
        const int answer = ShowAndLogMessage(LoadUiText(407, {"|1", path}), style, basInstavo.MessageTitle, LogAsError);
        if (basInstavo.SilentInstall) EndInstall(EndFailure);
        if (answer == IDABORT || answer == IDCANCEL) EndInstall(EndQuitAfterError);
        else if (answer == IDIGNORE) return false;
    }
    return true;
}

}  // namespace instavo
