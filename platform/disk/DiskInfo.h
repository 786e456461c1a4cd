#pragma once
// What the installer asks of the file systems: which mount point a path lies on,
// how much room it has and in which units it allocates space.
#include <QList>
#include <QString>
#include <optional>

namespace disk {

struct Mount {
    QString root;               // the mount point, ending with "/"
    qint64 freeBytes = -1;      // bytes available to the user; -1 unknown
    qint64 allocationUnit = -1; // bytes per block; -1 unknown
};

class DiskInfo {
public:
    virtual ~DiskInfo() = default;
    // The mount point that holds `path` (an absolute path that need not exist yet).
    virtual std::optional<Mount> mountOf(const QString& path) const = 0;
    // Lists the mount point; false and a description when it cannot be read.
    virtual bool canList(const QString& root, QString* error) const = 0;
};

// The file systems of this machine.
class SystemDisks final : public DiskInfo {
public:
    std::optional<Mount> mountOf(const QString& path) const override;
    bool canList(const QString& root, QString* error) const override;
};

DiskInfo& disks();

}  // namespace disk
