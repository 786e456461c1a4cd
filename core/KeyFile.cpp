#include "KeyFile.h"

#include "platform/db/Database.h"
#include "platform/disk/FileModes.h"

#include <QFile>
#include <sys/stat.h>

namespace keyfile {

QByteArray read(const QString& path)
{
    struct stat st{};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw db::Error(QStringLiteral("The database key file %1 was not found. ").arg(path));
    if (st.st_mode & S_IROTH)
        throw db::Error(QStringLiteral("The database key file %1 can be read by other users; "
                                       "allow only its owner and group to read it. ").arg(path));
    // Whoever may write the key may lock every workstation out, or slip in a key of
    // their own: a file that its group or others may write is refused too.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        throw db::Error(QStringLiteral("The database key file %1 can be written by other users; "
                                       "allow only its owner to write it. ").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The database key file %1 cannot be read. ").arg(path));
    QByteArray key = f.readLine();
    while (key.endsWith('\n') || key.endsWith('\r')) key.chop(1);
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
