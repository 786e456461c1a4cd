#include "PortDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace serial {

namespace {

QString systemWhy(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString kindOf(mode_t mode)
{
    if (S_ISREG(mode)) return QStringLiteral("a regular file");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    return QStringLiteral("neither a file nor a device");
}

// The path of what the descriptor has open, as the system knows it (links
// resolved); empty where the system does not say.
QString openedPath(int fd)
{
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

bool within(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty()) return false;
    const QString f = folder.endsWith('/') ? folder : folder + '/';
    return path == folder || path.startsWith(f);
}

// The database folder that holds `path` or what it leads to, if any.
QString dataFolderHolding(const PortDevice& device, const QString& resolved)
{
    const QString named = QDir::cleanPath(QFileInfo(device.path).absoluteFilePath());
    // The link itself counts where it stands, whatever it leads to.
    const QFileInfo namedInfo(named);
    const QString parent = QFileInfo(namedInfo.absolutePath()).canonicalFilePath();
    const QString namedReal = parent.isEmpty() ? QString() : parent + '/' + namedInfo.fileName();
    for (const QString& folder : device.dataFolders) {
        const QString lexical = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        const QString real = QFileInfo(folder).canonicalFilePath();
        for (const QString& f : {lexical, real})
            if (within(named, f) || within(namedReal, f) || within(resolved, f)) return lexical;
    }
    return QString();
}

// What the port may not use in what `fd` has open; "" when it may.
QString refusal(const PortDevice& device, int fd, const struct stat& st)
{
    const QString resolved = openedPath(fd);
    const QString folder = dataFolderHolding(device, resolved);
    const bool fits = S_ISCHR(st.st_mode) || (S_ISFIFO(st.st_mode) && device.use == PortDevice::Use::Printer);
    if (fits && folder.isEmpty()) return QString();
    QString where = device.named();
    const QString named = QDir::cleanPath(QFileInfo(device.path).absoluteFilePath());
    if (!resolved.isEmpty() && resolved != named) where += QStringLiteral(" (a link to %1)").arg(resolved);
    QString what = kindOf(st.st_mode);
    if (!folder.isEmpty())
        what += QStringLiteral(" in the database folder %1, where no port's device may stand")
                    .arg(QDir::toNativeSeparators(folder));
    else
        what += device.use == PortDevice::Use::Serial ? QStringLiteral(", not a serial port")
                                                      : QStringLiteral(", not a printer device");
    const QString key = device.key.isEmpty() ? QStringLiteral("the port") : device.key;
    return QStringLiteral("%1 is %2: nothing was sent. Set %3 in the [DEVICES] section of Zorvic.ini to the "
                          "printer's device.")
        .arg(where, what, key);
}

bool sameObject(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev
           && (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

QString changedMessage(const PortDevice& device)
{
    return QStringLiteral("%1 changed while it was being opened: nothing was sent.").arg(device.named());
}

// A descriptor that names what the path leads to without opening it for any use:
// no device is woken, no pipe's reader is met. -1 with `error`.
int pathOnly(const PortDevice& device, struct stat* st, QString* error)
{
    if (device.path.isEmpty()) {
        *error = device.key.isEmpty() ? QStringLiteral("No device for this port")
                                      : QStringLiteral("No device for %1").arg(device.key);
        return -1;
    }
    const int fd = ::open(QFile::encodeName(device.path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(device.named(), systemWhy(errno));
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *error = QStringLiteral("%1: %2").arg(device.named(), systemWhy(errno));
        ::close(fd);
        return -1;
    }
    *error = refusal(device, fd, *st);
    if (!error->isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

QString PortDevice::named() const { return key.isEmpty() ? path : QStringLiteral("%1 at %2").arg(key, path); }

int OpenPortDevice(const PortDevice& device, int flags, QString* error)
{
    QString why;
    struct stat seen {};
    const int probe = pathOnly(device, &seen, &why);
    if (probe < 0) {
        if (error) *error = why;
        return -1;
    }
    // Opened again through the descriptor, so it is the very thing looked at; where
    // the system offers no such name, by the path, and then it must be that thing.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(probe);
    int fd = ::open(self.constData(), O_WRONLY | O_CLOEXEC | flags);
    int err = errno;
    if (fd < 0 && err == ENOENT) {
        fd = ::open(QFile::encodeName(device.path).constData(), O_WRONLY | O_CLOEXEC | flags);
        err = errno;
    }
    ::close(probe);
    if (fd < 0) {
        if (error) *error = QStringLiteral("%1: %2").arg(device.named(), systemWhy(err));
        return -1;
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !sameObject(now, seen)) {
        ::close(fd);
        if (error) *error = changedMessage(device);
        return -1;
    }
    return fd;
}

QString ProbePortDevice(const PortDevice& device, struct stat* seen)
{
    QString why;
    const int fd = pathOnly(device, seen, &why);
    if (fd >= 0) ::close(fd);
    return why;
}

QString CheckOpenedDevice(const PortDevice& device, int fd, const struct stat& seen)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0) return QStringLiteral("%1: %2").arg(device.named(), systemWhy(errno));
    const QString why = refusal(device, fd, now);
    if (!why.isEmpty()) return why;
    return sameObject(now, seen) ? QString() : changedMessage(device);
}

}  // namespace serial
