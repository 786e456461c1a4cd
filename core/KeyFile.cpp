#include "KeyFile.h"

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

QByteArray read(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // The key file stands in a folder the staff group may write: a link or a named
    // pipe planted in its place is refused at once, never followed or waited on.
    struct stat named{};
    if (::lstat(native.constData(), &named) != 0)
        throw db::Error(QStringLiteral("The database key file %1 was not found. ").arg(path));
    if (S_ISLNK(named.st_mode)) throw db::Error(filemodes::linkRefusal(path) + ' ');
    if (!S_ISREG(named.st_mode)) throw db::Error(filemodes::notAFileRefusal(path, named) + ' ');
    // The rights are judged on what was opened, so nothing swapped in between counts.
    const filemodes::Unfollowed file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat st{};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw db::Error(QStringLiteral("The database key file %1 cannot be read. ").arg(path));
    if (st.st_mode & S_IROTH)
        throw db::Error(QStringLiteral("The database key file %1 can be read by other users; "
                                       "allow only its owner and group to read it. ").arg(path));
    // Whoever may write the key may lock every workstation out, or slip in a key of
    // their own: a file that its group or others may write is refused too.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        throw db::Error(QStringLiteral("The database key file %1 can be written by other users; "
                                       "allow only its owner to write it. ").arg(path));
    // The file is read into one buffer of its size, which is wiped as soon as the
    // key is taken out: no other copy of its bytes (a file buffer) stays behind.
    const int fd = file.fd;
    QByteArray content(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    qsizetype end = 0;
    while (end < got && content.at(end) != '\n') ++end;
    while (end > 0 && content.at(end - 1) == '\r') --end;
    QByteArray key(content.constData(), end);
    secrets::wipe(content);
    if (key.isEmpty()) throw db::Error(QStringLiteral("The database key file %1 is empty. ").arg(path));
    return key;
}

void write(const QString& path, const QByteArray& key)
{
    // A new file renamed into place: a link planted under the name is replaced.
    if (!filemodes::replaceWith(path, key + '\n', 0600).isEmpty())
        throw db::Error(QStringLiteral("Cannot write the key file %1").arg(path));
}

}  // namespace keyfile
