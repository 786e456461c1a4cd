/*
 * Tells which mount a path lies on and whether its root can be listed, from the running system or
 * from a list set by tests. Callers go through disks(), which gives the installed object if there
 * is one and otherwise a single shared SystemDisks. setDisks() stores only the pointer, so its
 * caller keeps the object alive until another or nullptr is set.
 */
#include "DiskInfo.h"
#include "DiskTestSeams.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace disk {
namespace {

QString slash(QString f) { return f.endsWith('/') ? f : f + '/'; }
DiskInfo* installed = nullptr;

}  // namespace

std::optional<Mount> SystemDisks::mountOf(const QString& path) const
{
    if (!path.startsWith('/')) return std::nullopt;
    // The folder may not exist yet: its nearest existing parent lies on the same mount.
    QString at = QDir::cleanPath(path);
    while (!QFileInfo::exists(at) && at != "/") at = QFileInfo(at).path();
    const QStorageInfo s(at);
    if (!s.isValid()) return std::nullopt;
    Mount m;
    m.root = slash(s.rootPath());
    // -1 keeps an unknown size apart from a full disk, which gives 0.
    m.freeBytes = s.isReady() ? s.bytesAvailable() : -1;
    m.allocationUnit = s.blockSize() > 0 ? s.blockSize() : -1;
    return m;
}

bool SystemDisks::canList(const QString& root, QString* error) const
{
    DIR* d = opendir(QFile::encodeName(root).constData());
    if (!d) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    closedir(d);
    return true;
}

std::optional<Mount> FakeDisks::mountOf(const QString& path) const
{
    const Mount* best = nullptr;
    // The slash added to the path makes "/mnt/a" match the root "/mnt/a/" while "/mnt/ab" does
    // not.
    for (const Mount& m : mounts)
        if (slash(path).startsWith(m.root) && (!best || m.root.size() > best->root.size())) best = &m;
    if (!best) return std::nullopt;
    return *best;
}

bool FakeDisks::canList(const QString& root, QString* error) const
{
    if (!unreadable.contains(root)) return true;
    if (error) *error = QStringLiteral("Input/output error");
    return false;
}

DiskInfo& disks()
{
    if (installed) return *installed;
    static SystemDisks system;
    return system;
}

void setDisks(DiskInfo* d) { installed = d; }

}  // namespace disk
