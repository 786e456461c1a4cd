#include "KeyFile.h"
#include "CoreTestSeams.h"

#include "platform/db/Database.h"
#include "platform/disk/FileModes.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/disk/Secrets.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keyfile {

namespace {
ReadWatch readWatch;
void watched(ReadStep step)
{
    if (readWatch) readWatch(step);
}

QString whose(const struct stat& st)
{
    return QStringLiteral("it belongs to %1, group %2").arg(filemodes::accountName(st.st_uid),
                                                            filemodes::groupName(st.st_gid));
}

// A member of the staff group may put anything in the key's place: it is named, with
// whose it is, and never read.
[[noreturn]] void refuseInPlaceOfTheKey(const QString& path, const struct stat& st, const QString& what)
{
    // A link is told with what it names; its own owner says nothing.
    if (S_ISLNK(st.st_mode))
        throw db::Error(QStringLiteral("The database key file %1 is a symbolic link to %2. It was not read. Remove "
                                       "the link and put the installation's key file back in its place: %3 ")
                            .arg(path, filemodes::linkTarget(path), filemodes::removalMend(path)));
    throw db::Error(QStringLiteral("The database key file %1 is %2: %3. It was not read. Put the installation's "
                                   "key file back in its place. ")
                        .arg(path, what, whose(st)));
}
}  // namespace

QByteArray read(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // The key file stands in a folder the staff group may write: a link or a named
    // pipe planted in its place is refused at once, never followed or waited on.
    struct stat named{};
    if (::lstat(native.constData(), &named) != 0) {
        const QString unreadable = errno == EACCES ? filemodes::readRefusal("database key file", path) : QString();
        if (!unreadable.isEmpty()) throw db::Error(unreadable + ' ');
        throw db::Error(QStringLiteral("The database key file %1 was not found. ").arg(path));
    }
    if (!S_ISREG(named.st_mode)) refuseInPlaceOfTheKey(path, named, filemodes::kindOf(named.st_mode) + ", not a key file");
    watched(ReadStep::NameLookedAt);
    // The rights are judged on what was opened, so nothing swapped in between counts.
    const filemodes::Unfollowed file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (file.fd < 0 && file.error == EACCES) {
        const QString unreadable = filemodes::readRefusal("database key file", path);
        throw db::Error((unreadable.isEmpty() ? QStringLiteral("The database key file %1 cannot be read. ").arg(path)
                                              : unreadable) + ' ');
    }
    struct stat st{};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        // Swapped for a link or something else since it was looked at.
        if (::lstat(native.constData(), &named) == 0 && !S_ISREG(named.st_mode))
            refuseInPlaceOfTheKey(path, named, filemodes::kindOf(named.st_mode) + ", not a key file");
        throw db::Error(QStringLiteral("The database key file %1 cannot be read. ").arg(path));
    }
    if (!S_ISREG(st.st_mode)) refuseInPlaceOfTheKey(path, st, filemodes::kindOf(st.st_mode) + ", not a key file");
    // A key is a few bytes: anything longer is no key of ours, and is not read,
    // so no size put in the key's place costs memory or time.
    if (st.st_size > MostBytes)
        refuseInPlaceOfTheKey(path, st, QStringLiteral("%1 bytes long, longer than a key file can be (%2 bytes)")
                                            .arg(qint64(st.st_size)).arg(MostBytes));
    if (st.st_mode & S_IROTH)
        throw db::Error(QStringLiteral("The database key file %1 can be read by other users; "
                                       "allow only its owner and group to read it. ").arg(path));
    // Whoever may write the key may lock every workstation out, or slip in a key of
    // their own: a file that its group or others may write is refused too.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        throw db::Error(QStringLiteral("The database key file %1 can be written by other users; "
                                       "allow only its owner to write it. ").arg(path));
    // The file is read into one buffer of the bound and a byte, which is wiped as
    // soon as the key is taken out: no other copy of its bytes (a file buffer) stays
    // behind. A file that grew since it was looked at is refused by what was read.
    watched(ReadStep::OpenedLookedAt);
    const int fd = file.fd;
    QByteArray content(MostBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    if (got > MostBytes) {
        secrets::wipe(content);
        refuseInPlaceOfTheKey(path, st, QStringLiteral("longer than a key file can be (%1 bytes)").arg(MostBytes));
    }
    qsizetype end = 0;
    while (end < got && content.at(end) != '\n') ++end;
    while (end > 0 && content.at(end - 1) == '\r') --end;
    QByteArray key(content.constData(), end);
    secrets::wipe(content);
    if (key.isEmpty()) throw db::Error(QStringLiteral("The database key file %1 is empty. ").arg(path));
    return key;
}

ReadWatch setReadWatch(ReadWatch watch)
{
    std::swap(readWatch, watch);
    return watch;
}

void write(const QString& path, const QByteArray& key)
{
    // A new file renamed into place: a link planted under the name is replaced.
    if (!filemodes::replaceWith(path, key + '\n', 0600).isEmpty())
        throw db::Error(QStringLiteral("Cannot write the key file %1").arg(path));
}

}  // namespace keyfile
