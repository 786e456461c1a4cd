#pragma once
// The rights of what a test run left behind in a folder.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace filerights {

// The permission bits of a file or folder; 07777 when it cannot be read.
mode_t modeOf(const QString& path);
// Every file and folder below `root` (itself included) more open than rw-r-----
// (files) or rwxr-x--- (folders), each as "path mode".
QStringList tooOpen(const QString& root);

}  // namespace filerights
