#pragma once
// The disk space of the destination: the space each mount point ("drive root") needs
// for the files of a section and has free, over the folder services.
#include "FolderServices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace instavo {

struct DriveSpace {
    std::int32_t FreeBytes = 0;
    std::int32_t RequiredBytes = 0;
    std::int32_t AllocationUnit = 0;
};

// The space bookkeeping from one reset to the next.
struct SpaceTallies {
    QList<QPair<QString, QString>> DriveList;  // key (drive root) -> "index|root", in order of first use
    QList<DriveSpace> DriveSpaceTable;         // index 1 is element 0
    std::int32_t TotalBytesToCopy = 0;
};
extern SpaceTallies spaceTallies;
void ResetSpaceTallies();

void ComputeRequiredSpace(const QString& section);
std::int32_t RoundToAllocationUnit(std::int32_t count, const QString& path);
int DriveIndexOfPath(const QString& path);
int FindOrAddDrive(const QString& root);
int AddDrive(const QString& root);
QString DriveRootAt(int index);
void SplitDriveEntry(const QString& item, QString* root, int* index);
DriveSpace& DriveSpaceAt(int index);
std::int32_t GetAllocationUnit(const QString& path);
std::int32_t GetDiskFreeBytes(const QString& path);

}  // namespace instavo
