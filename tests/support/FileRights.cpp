/*
 * Reads permissions, owners and contents from disk, so that a test can list what is too open or
 * compare a file before and after.
 */
#include "FileRights.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace filerights {

mode_t modeOf(const QString& path)
{
    struct stat st{};
    // The failure value exceeds both limits in tooOpen(), so an unreadable path is listed, not
    // passed over.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return mode_t(07777);
    return st.st_mode & 07777;
}

QStringList tooOpen(const QString& root)
{
    QStringList out;
    const auto check = [&out](const QString& p, bool folder) {
        const mode_t m = modeOf(p);
        // A file with 0644 leaves 0004 and is listed; 0600 leaves nothing.
        if (m & ~mode_t(folder ? 0750 : 0640)) out << QString("%1 %2").arg(p).arg(m, 4, 8, QChar('0'));
    };
    check(root, true);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        check(p, QFileInfo(p).isDir());
    }
    return out;
}

Untouched Untouched::of(const QString& path)
{
    Untouched u;
    QFile f(path);
    // A missing file keeps the defaults, so two snapshots of it compare equal.
    if (f.open(QIODevice::ReadOnly)) u.bytes = f.readAll();
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        u.mode = st.st_mode;
        u.uid = st.st_uid;
        u.gid = st.st_gid;
    }
    return u;
}

}  // namespace filerights
