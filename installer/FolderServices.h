#pragma once
// The installer's folder and drive services: path tests, the checks of a typed
// folder, and folder creation as logged actions. A "drive root" here is the mount
// point a path lies on, ending with "/".
#include "PathMacros.h"

#include <QString>

namespace instavo {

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

}  // namespace instavo
