#include "Destination.h"

#include "Messages.h"
#include "PathMacros.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/disk/DiskInfo.h"
#include "platform/disk/FileModes.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace instavo {

SpaceTallies spaceTallies;

namespace {

constexpr std::int32_t MaxBytes = std::numeric_limits<std::int32_t>::max();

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

void EnsureSlash(QString& path)
{
    while (path.endsWith(' ')) path.chop(1);
    if (!path.endsWith('/') && !path.endsWith('\\')) path += '/';
}

void RemoveTrailingSlash(QString& path)
{
    if (path.endsWith('/') || path.endsWith('\\')) path.chop(1);
}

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

// ---- disk space ----------------------------------------------------------------------

void ResetSpaceTallies() { spaceTallies = SpaceTallies{}; }

DriveSpace& DriveSpaceAt(int index) { return spaceTallies.DriveSpaceTable[index - 1]; }

std::int32_t GetDiskFreeBytes(const QString& path)
{
    QString root;
    if (!GetDriveRoot(path, &root)) return -1;
    const auto m = disk::disks().mountOf(root);
    if (!m || m->freeBytes < 0) return -1;
    return std::int32_t(std::min<qint64>(m->freeBytes, MaxBytes));
}

std::int32_t GetAllocationUnit(const QString& path)
{
    QString root;
    const auto m = GetDriveRoot(path, &root) ? disk::disks().mountOf(root) : std::nullopt;
    if (m && m->allocationUnit > 0 && m->allocationUnit <= MaxBytes) return std::int32_t(m->allocationUnit);
    ShowAndLogMessage(QStringLiteral("Path not found") + LF + LF + LoadUiText(419) + path,
                      MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
    return -1;
}

int AddDrive(const QString& root)
{
    const int index = int(spaceTallies.DriveList.size()) + 1;
    spaceTallies.DriveList << qMakePair(root, QString::number(index) + '|' + root);
    spaceTallies.DriveSpaceTable.resize(index);
    DriveSpaceAt(index).FreeBytes = GetDiskFreeBytes(root);
    DriveSpaceAt(index).AllocationUnit = GetAllocationUnit(root);
    return index;
}

void SplitDriveEntry(const QString& item, QString* root, int* index)
{
    const int bar = item.indexOf('|');
    *index = item.left(bar).toInt();
    *root = item.mid(bar + 1);
}

int FindOrAddDrive(const QString& root)
{
    for (const auto& [key, item] : spaceTallies.DriveList) {
        if (key != root) continue;
        QString r;
        int index = 0;
        SplitDriveEntry(item, &r, &index);
        return index;
    }
    return AddDrive(root);
}

int DriveIndexOfPath(const QString& path)
{
    QString root;
    GetDriveRoot(path, &root);
    return FindOrAddDrive(root);
}

QString DriveRootAt(int index)
{
    QString root;
    int i = 0;
    SplitDriveEntry(spaceTallies.DriveList.value(index - 1).second, &root, &i);
    return root;
}

std::int32_t RoundToAllocationUnit(std::int32_t count, const QString& path)
{
    const std::int32_t u = DriveSpaceAt(DriveIndexOfPath(path)).AllocationUnit;
    if (u <= 0 || count % u == 0) return count;
    const qint64 rounded = qint64(count) + u - count % u;
    if (rounded > MaxBytes) throw std::overflow_error("Overflow");
    return std::int32_t(rounded);
}

void ComputeRequiredSpace(const QString& section)
{
    try {
        FileLineRecord line;
        for (int n = 1; ReadFileLine(section, n, line); ++n) {
            const int d = DriveIndexOfPath(line.DestFolder);
            const std::int32_t s = RoundToAllocationUnit(line.FileSize, line.DestFolder);
            const qint64 total = qint64(spaceTallies.TotalBytesToCopy) + s;
            const QString existing = line.DestFolder + line.DestName;
            const qint64 e = FileIsPresent(existing) ? QFileInfo(existing).size() : 0;
            qint64 required = DriveSpaceAt(d).RequiredBytes;
            if (s - e > 0) required += s - e;
            if (total > MaxBytes || required > MaxBytes) throw std::overflow_error("Overflow");
            spaceTallies.TotalBytesToCopy = std::int32_t(total);
            DriveSpaceAt(d).RequiredBytes = std::int32_t(required);
        }
    } catch (const std::exception& e) {
        ShowAndLogMessage(QString::fromUtf8(e.what()) + LF + LF + LoadUiText(400), MB_OK | MB_ICONHAND,
                          basInstavo.MessageTitle, LogAsError);
        EndInstall(EndFailure);
    }
}

}  // namespace instavo
