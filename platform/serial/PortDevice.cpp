#include "PortDevice.h"
#include "SerialPort.h"
#include "SerialTestSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/sysmacros.h>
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

// What a character device is, told by its major and minor number (the kernel's
// list of devices), and whether a port may use it.
struct DeviceKind {
    QString what;         // "a USB serial adapter", "the kernel log"
    bool serial = false;  // a serial line: any port may use it
    bool printer = false; // a printer's own port: a parallel port may use it
};

QString accountName(uid_t uid)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QStringLiteral("%1 (uid %2)").arg(QString::fromLocal8Bit(found->pw_name)).arg(uid);
    return QStringLiteral("uid %1").arg(uid);
}

// The name the kernel gives the driver of character major `major` (/proc/devices).
QString driverOf(unsigned major)
{
    QFile devices(QStringLiteral("/proc/devices"));
    if (!devices.open(QIODevice::ReadOnly)) return QString();
    bool character = false;
    for (const QByteArray& raw : devices.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("Character")) character = true;
        else if (line.startsWith("Block")) character = false;
        else if (character && line.split(' ').value(0).toUInt() == major && line.contains(' '))
            return QString::fromLocal8Bit(line.mid(line.indexOf(' ') + 1).trimmed());
    }
    return QString();
}

// A serial line whose driver took a major number of its own: the kernel files it
// among the terminals and it stands on hardware (a virtual terminal, such as the
// one that writes into the kernel log, has no device under it).
bool hardwareTerminal(dev_t rdev)
{
    const QString node = QStringLiteral("/sys/dev/char/%1:%2").arg(major(rdev)).arg(minor(rdev));
    return QFileInfo(node + QStringLiteral("/subsystem")).canonicalFilePath().endsWith(QLatin1String("/class/tty"))
           && QFileInfo::exists(node + QStringLiteral("/device"));
}

DeviceKind deviceKind(const struct stat& st)
{
    const unsigned maj = major(st.st_rdev), min = minor(st.st_rdev);
    const auto line = [](const char* what) { return DeviceKind{QString::fromLatin1(what), true, false}; };
    const auto other = [](const QString& what) { return DeviceKind{what, false, false}; };
    switch (maj) {
    case 1: {
        static const char* const memory[] = {nullptr, "the system's memory (/dev/mem)", "the kernel's memory (/dev/kmem)",
                                             "the null device", "the I/O ports (/dev/port)", "the zero device",
                                             nullptr, "the full device", "the random number source",
                                             "the random number source", nullptr, "the kernel log (/dev/kmsg)"};
        const char* name = min < sizeof memory / sizeof *memory ? memory[min] : nullptr;
        return other(name ? QString::fromLatin1(name) : QStringLiteral("a memory device"));
    }
    case 4:
        return min >= 64 ? line("a serial port") : other(QStringLiteral("a virtual console"));
    case 5:
        return other(min == 0   ? QStringLiteral("the controlling terminal (/dev/tty)")
                     : min == 1 ? QStringLiteral("the system console")
                     : min == 2 ? QStringLiteral("the pseudo-terminal multiplexer (/dev/ptmx)")
                     : min == 3 ? QStringLiteral("the terminal that writes into the kernel log (/dev/ttyprintk)")
                                : QStringLiteral("a terminal device of the system"));
    case 6: return DeviceKind{QStringLiteral("a parallel printer port"), false, true};
    case 7: return other(QStringLiteral("a virtual console's screen memory"));
    case 10:
        if (min == 130) return other(QStringLiteral("a watchdog (/dev/watchdog)"));
        break;
    case 13: return other(QStringLiteral("an input device"));
    case 14:
    case 116: return other(QStringLiteral("a sound device"));
    case 29: return other(QStringLiteral("a frame buffer"));
    case 166: return line("a USB modem or serial adapter");
    case 180:
        if (min < 16) return DeviceKind{QStringLiteral("a USB printer"), false, true};
        return other(QStringLiteral("a USB device that is no printer"));
    case 188: return line("a USB serial adapter");
    case 204: return line("a serial port");
    case 216: return line("a Bluetooth serial port");
    case 226: return other(QStringLiteral("a graphics device"));
    default: break;
    }
    if (maj >= 128 && maj <= 135) return other(QStringLiteral("the master side of a pseudo-terminal"));
    if (maj >= 136 && maj <= 143) {
        // A terminal of a session: the printer's stand-in of root or of this account, never another's.
        if (st.st_uid == 0 || st.st_uid == ::geteuid()) return line("a pseudo-terminal");
        return other(QStringLiteral("a pseudo-terminal of another account's session (%1)").arg(accountName(st.st_uid)));
    }
    if (hardwareTerminal(st.st_rdev)) return line("a serial port");
    const QString driver = driverOf(maj);
    return other(driver.isEmpty() ? QStringLiteral("a character device (%1:%2)").arg(maj).arg(min)
                                  : QStringLiteral("a device of the kernel's %1 driver (%2:%3)").arg(driver).arg(maj).arg(min));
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
    QString what = kindOf(st.st_mode);
    bool fits = S_ISFIFO(st.st_mode) && device.use == PortDevice::Use::Printer;
    if (S_ISCHR(st.st_mode)) {
        const DeviceKind kind = deviceKind(st);
        what = kind.what;
        fits = kind.serial || (kind.printer && device.use == PortDevice::Use::Printer);
    }
    if (fits && folder.isEmpty()) return QString();
    QString where = device.named();
    const QString named = QDir::cleanPath(QFileInfo(device.path).absoluteFilePath());
    if (!resolved.isEmpty() && resolved != named) where += QStringLiteral(" (a link to %1)").arg(resolved);
    if (!folder.isEmpty())
        what = kindOf(st.st_mode) + QStringLiteral(" in the database folder %1, where no port's device may stand")
                                        .arg(QDir::toNativeSeparators(folder));
    else
        what += device.use == PortDevice::Use::Serial ? QStringLiteral(", not a serial port")
                                                      : QStringLiteral(", not a printer device");
    const QString key = device.key.isEmpty() ? QStringLiteral("the port") : device.key;
    return QStringLiteral("%1 is %2: nothing was sent. Set %3 in %4 to the printer's device.")
        .arg(where, what, key, DeviceSection());
}

bool sameObject(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev
           && (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// `text` about the device, with where the port's device is set.
QString told(const PortDevice& device, const QString& text)
{
    return device.key.isEmpty() ? text : text + QLatin1Char(' ') + DeviceSettingPlace(device.key);
}

QString failedOpen(const PortDevice& device, const QString& why)
{
    return told(device, QStringLiteral("%1: %2.").arg(device.named(), why));
}

QString changedMessage(const PortDevice& device)
{
    return told(device, QStringLiteral("%1 changed while it was being opened: nothing was sent.").arg(device.named()));
}

DeviceWatch& deviceWatch()
{
    static DeviceWatch watch;
    return watch;
}

void watched(DeviceStage stage, const PortDevice& device)
{
    if (deviceWatch()) deviceWatch()(stage, device.path);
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
        *error = failedOpen(device, systemWhy(errno));
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *error = failedOpen(device, systemWhy(errno));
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
    watched(DeviceStage::Looked, device);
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
    watched(DeviceStage::Opened, device);
    if (fd < 0) {
        if (error) *error = failedOpen(device, systemWhy(err));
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
    if (why.isEmpty()) watched(DeviceStage::Looked, device);
    return why;
}

QString CheckOpenedDevice(const PortDevice& device, int fd, const struct stat& seen)
{
    watched(DeviceStage::Opened, device);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return failedOpen(device, systemWhy(errno));
    const QString why = refusal(device, fd, now);
    if (!why.isEmpty()) return why;
    return sameObject(now, seen) ? QString() : changedMessage(device);
}

QString CheckFailedOpen(const PortDevice& device, const struct stat& seen, bool notATerminal)
{
    watched(DeviceStage::Opened, device);
    // What stands there now, if that is no port's device or not what was looked at.
    struct stat now {};
    QString why;
    const int fd = pathOnly(device, &now, &why);
    if (fd < 0) return why;
    ::close(fd);
    if (!sameObject(now, seen)) return changedMessage(device);
    // The device looked at is a terminal, so what refused a terminal's requests
    // was something else that stood there for a moment.
    if (notATerminal)
        return told(device, QStringLiteral("%1 is not a serial port: what was opened there took no serial port's "
                                           "settings, so it changed while it was being opened, and nothing was "
                                           "sent.")
                                .arg(device.named()));
    return QString();
}

DeviceWatch setDeviceWatch(DeviceWatch watch)
{
    DeviceWatch old = std::move(deviceWatch());
    deviceWatch() = std::move(watch);
    return old;
}

}  // namespace serial
