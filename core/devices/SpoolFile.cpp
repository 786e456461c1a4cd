#include "SpoolFile.h"

#include "platform/disk/FileModes.h"
#include "platform/spool/Spool.h"

#include <QDir>

#include <cerrno>
#include <cstring>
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
    fd = filemodes::createInPlaceOf(spool::SpoolPath(), 0640, &why);
    if (fd < 0) {
        Tell(talk, why);
        return false;
    }
    return true;
}

bool SpoolJob::send(QString& text)
{
    if (fd < 0) {
        Tell(talk, QStringLiteral("File not open"));
        return false;
    }
    const QByteArray bytes = spool::AnsiBytes(text);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        stop(n < 0 ? errno : EIO, false);
        return false;
    }
    return true;
}

void SpoolJob::close()
{
    if (fd < 0) return;
    const int f = std::exchange(fd, -1);
    if (::close(f) != 0) stop(errno, true);
}

void SpoolJob::stop(int error, bool closing)
{
    // The file is the result only where nothing hands it on; a job handed on never
    // reaches the printer once it stopped here.
    const bool handsOn = device.handsOn();
    bool emptied = written == 0;
    if (!closing) {
        emptied = emptied || ::ftruncate(fd, 0) == 0;
        ::close(std::exchange(fd, -1));
    }
    closeFailed = closing;
    mayHoldPart = !handsOn && !emptied;
    Tell(talk, SpoolWriteFailedMessage(QDir::toNativeSeparators(spool::SpoolPath()),
                                       QString::fromLocal8Bit(std::strerror(error)), handsOn, emptied));
}

QString SpoolWriteFailedMessage(const QString& path, const QString& why, bool handsOn, bool emptied)
{
    const QString failed = QStringLiteral("Cannot write %1: %2\n").arg(path, why);
    if (handsOn)
        return failed + QStringLiteral("The print was stopped before any of it went to the printer, so nothing was "
                                       "printed.");
    if (emptied) return failed + QStringLiteral("The print was stopped and the file holds nothing of it, so nothing was printed.");
    return failed + QStringLiteral("The print was stopped; the file may still hold all or part of it.");
}

}  // namespace road
