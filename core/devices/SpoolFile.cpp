#include "SpoolFile.h"

#include "PrinterDevice.h"

#include "platform/disk/FileModes.h"
#include "platform/spool/Spool.h"

#include <QFile>
#include <unistd.h>

namespace road {

bool OpenSpoolFile(OutputState& out, labels::PrintTalk& talk)
{
    // temp.tmp stands in the program folder, or in a folder of this user's own
    // where the program folder is not theirs to write (an installation in /opt).
    QString why = spool::PrepareSpoolFolder();
    if (!why.isEmpty()) {
        Tell(talk, why);
        return false;
    }
    const int fd = filemodes::createInPlaceOf(spool::SpoolPath(), 0640, &why);
    auto file = std::make_unique<QFile>();
    if (fd < 0 || !file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        Tell(talk, fd < 0 ? why : file->errorString());
        return false;
    }
    out.OutputFile = std::move(file);
    return true;
}

bool WriteSpoolFile(OutputState& out, const QString& text, labels::PrintTalk& talk)
{
    if (!out.OutputFile || !out.OutputFile->isOpen()) {
        Tell(talk, QStringLiteral("File not open"));
        return false;
    }
    const QByteArray bytes = spool::AnsiBytes(text);
    if (out.OutputFile->write(bytes) != bytes.size() || !out.OutputFile->flush()) {
        Tell(talk, out.OutputFile->errorString());
        return false;
    }
    return true;
}

}  // namespace road
