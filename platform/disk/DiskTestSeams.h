#pragma once
// What tests put in place of the file systems, and nothing else does.
#include "DiskInfo.h"

#include <QStringList>

namespace disk {

// Mount points a test sets; the longest root that begins a path holds it.
struct FakeDisks final : DiskInfo {
    QList<Mount> mounts;
    QStringList unreadable;  // roots that cannot be listed
    std::optional<Mount> mountOf(const QString& path) const override;
    bool canList(const QString& root, QString* error) const override;
};

// Puts `d` in the place of disks(); nullptr: back to the system's disks.
void setDisks(DiskInfo* d);

}  // namespace disk

namespace filemodes {
// The tool the proposed commands name, for a test whose program is not installed
// beside it; "" gives back kelvane-mkdb beside the running program.
void setMendTool(const QString& path);
}  // namespace filemodes
