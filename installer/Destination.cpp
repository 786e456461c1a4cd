/*
 * Works out how much disk space a setup section needs on each drive. A path is reduced to its
 * drive root, the root is given an index, and that index leads to the drive's free bytes,
 * allocation unit and required bytes. All of it gathers in the shared spaceTallies, which keeps
 * adding from section to section until ResetSpaceTallies() clears it.
 */
#include "Destination.h"

#include "Messages.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/disk/DiskInfo.h"

#include <QFileInfo>
#include <limits>
#include <stdexcept>

namespace instavo {

SpaceTallies spaceTallies;

namespace {

constexpr std::int32_t MaxBytes = std::numeric_limits<std::int32_t>::max();

}  // namespace

// ---- disk space ----------------------------------------------------------------------

void ResetSpaceTallies() { spaceTallies = SpaceTallies{}; }

// Indexes start at 1, so 0 is not valid here. Do not hold the reference across AddDrive(), which
// resizes the table.
DriveSpace& DriveSpaceAt(int index) { return spaceTallies.DriveSpaceTable[index - 1]; }

std::int32_t GetDiskFreeBytes(const QString& path)
{
    QString root;
    if (!GetDriveRoot(path, &root)) return -1;
    const auto m = disk::disks().mountOf(root);
    if (!m || m->freeBytes < 0) return -1;
    // Capped to fit 32 bits: 5 GB free is reported as 2147483647. A result of -1 means unknown,
    // not full.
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
    // The entry's text carries its own index, as in "2|/mnt/data". It is listed before the
    // allocation unit is queried, so a failed query shows its message once per root, not for each
    // file.
    spaceTallies.DriveList << qMakePair(root, QString::number(index) + '|' + root);
    spaceTallies.DriveSpaceTable.resize(index);
    DriveSpaceAt(index).FreeBytes = GetDiskFreeBytes(root);
    DriveSpaceAt(index).AllocationUnit = GetAllocationUnit(root);
    return index;
}

void SplitDriveEntry(const QString& item, QString* root, int* index)
{
    // Splits at the first bar, so a root that itself holds a bar stays whole.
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
    // An index outside the list yields an empty entry and so an empty root.
    SplitDriveEntry(spaceTallies.DriveList.value(index - 1).second, &root, &i);
    return root;
}

std::int32_t RoundToAllocationUnit(std::int32_t count, const QString& path)
{
    const std::int32_t u = DriveSpaceAt(DriveIndexOfPath(path)).AllocationUnit;
    // An unknown unit (-1) leaves the count unrounded. With a unit of 4096, 5000 bytes leave a
    // remainder of 904 and become 5000 + 4096 - 904 = 8192.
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
            // Only growth counts: 8192 rounded bytes over an existing file of 3000 add 5192, while
            // a smaller replacement adds nothing and gives no credit.
            if (s - e > 0) required += s - e;
            // Both sums are tested in 64 bits before either is stored, so an overflowing file
            // leaves the tallies as they were.
            if (total > MaxBytes || required > MaxBytes) throw std::overflow_error("Overflow");
            spaceTallies.TotalBytesToCopy = std::int32_t(total);
            DriveSpaceAt(d).RequiredBytes = std::int32_t(required);
        }
    } catch (const std::exception& e) {
        // Also receives the overflow thrown by RoundToAllocationUnit(); the installation ends as
        // failed.
        ShowAndLogMessage(QString::fromUtf8(e.what()) + LF + LF + LoadUiText(400), MB_OK | MB_ICONHAND,
                          basInstavo.MessageTitle, LogAsError);
        EndInstall(EndFailure);
    }
}

}  // namespace instavo
