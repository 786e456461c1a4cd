#include "SpoolFile.h"

#include "platform/disk/FileModes.h"
#include "platform/spool/Spool.h"

#include <unistd.h>

namespace road {

bool SpoolJob::openSpool()
{
    // temp.tmp stands in the program folder, or in a folder of this user's own
    // where the program folder is not theirs to write (an installation in /opt).
    QString why = spool::PrepareSpoolFolder();
    if (!why.isEmpty()) {
        Tell(talk, why);
        return false;
    }
    const int fd = filemodes::createInPlaceOf(spool::SpoolPath(), 0640, &why);
    auto made = std::make_unique<QFile>();
    if (fd < 0 || !made->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        Tell(talk, fd < 0 ? why : made->errorString());
        return false;
    }
    file = std::move(made);
    return true;
}

bool SpoolJob::send(QString& text)
{
    if (!file || !file->isOpen()) {
        Tell(talk, QStringLiteral("File not open"));
        return false;
    }
    const QByteArray bytes = spool::AnsiBytes(text);
    if (file->write(bytes) != bytes.size() || !file->flush()) {
        Tell(talk, file->errorString());
        return false;
    }
    return true;
}

void SpoolJob::close()
{
    if (!file) return;
    file->close();
    file.reset();
}

}  // namespace road
