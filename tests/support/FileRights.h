#pragma once
// The rights of what a test run left behind in a folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace filerights {

// The permission bits of a file or folder; 07777 when it cannot be read.
mode_t modeOf(const QString& path);
// Every file and folder below `root` (itself included) more open than rw-r-----
// (files) or rwxr-x--- (folders), each as "path mode".
QStringList tooOpen(const QString& root);

// What a planted link must leave as it was: the bytes, the mode and the owner of
// the file it names.
struct Untouched {
    QByteArray bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    static Untouched of(const QString& path);
    bool operator==(const Untouched&) const = default;
};

}  // namespace filerights
