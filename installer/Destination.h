#pragma once
// The destination folder and the disk space: path tests, the checks of a typed
// folder, folder creation as logged actions, and the space each mount point needs.
// A "drive root" here is the mount point a path lies on, ending with "/".
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace instavo {

void EnsureSlash(QString& path);
void RemoveTrailingSlash(QString& path);
bool FileIsPresent(const QString& path);
bool FolderIsPresent(const QString& path);
bool FileIsInUse(const QString& path);
bool IsUncPath(const QString& path);
bool GetDriveRoot(const QString& path, QString* root);

bool CheckDriveReadable(const QString& path, const QString& title);
QString ValidateFolderPath(const QString& path, bool showErrors);
bool CheckDestinationFolder(const QString& folder);
bool CreateFolderTree(const QString& path);
// The mode of every folder the installation makes for the program and its menus
// (readable and enterable by every user), whatever the creation mask.
inline constexpr unsigned InstalledFolderMode = 0755;
bool CreateFolderWithRetry(const QString& path, bool allowIgnore);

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
