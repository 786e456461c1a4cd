#include "SerialPort.h"
#include "SerialTestSeams.h"

#include "PortDevice.h"

#include "platform/disk/ProcessInstance.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSerialPort>
#include <QStringList>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <ctime>
#include <termios.h>
#include <unistd.h>

namespace serial {

QString DeviceSetting(const QString& key, const QString& defaultValue)
{
    // The section is read once and kept while the file stays as it was (same file,
    // size and time of change), so that a job asking for several values reads the
    // file once. A file changed shortly before it was read is read again each time:
    // the time of change is too coarse to tell two quick writes apart.
    struct Section {
        QString path;
        struct stat seen {};
        bool present = false;
        qint64 readAt = 0;  // seconds since the epoch
        QHash<QString, QString> values;  // by key in lower case; the first of a key wins
    };
    static Section kept;
    constexpr qint64 SettledSeconds = 2;
    const QString path = ui::programFile(QStringLiteral("Zorvic.ini"));
    struct stat now {};
    const bool present = ::stat(QFile::encodeName(path).constData(), &now) == 0;
    const bool same = kept.path == path && kept.present == present
                      && (!present || (kept.seen.st_ino == now.st_ino && kept.seen.st_dev == now.st_dev
                                       && kept.seen.st_size == now.st_size
                                       && kept.seen.st_mtim.tv_sec == now.st_mtim.tv_sec
                                       && kept.seen.st_mtim.tv_nsec == now.st_mtim.tv_nsec
                                       && now.st_mtim.tv_sec + SettledSeconds < kept.readAt));
    if (!same) {
        kept = Section{path, now, present, std::time(nullptr), {}};
        if (present)
            for (const QString& entry :
                 ini::GetPrivateProfileSection(QStringLiteral("DEVICES"), 1 << 20, path).entries) {
                const qsizetype eq = entry.indexOf('=');
                if (eq < 0) continue;
                const QString k = entry.left(eq).trimmed().toLower();
                if (!kept.values.contains(k)) kept.values.insert(k, entry.mid(eq + 1).trimmed());
            }
    }
    const QString v = kept.values.value(key.trimmed().toLower());
    return v.isEmpty() ? defaultValue : v;
}

QString DeviceSection()
{
    return QStringLiteral("the [DEVICES] section of Zorvic.ini in %1")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(ui::programFolder())));
}

QString DeviceSettingPlace(const QString& key)
{
    if (DeviceSetting(key, QString()).isEmpty())
        return QStringLiteral("%1 is not set in %2, so its default is used.").arg(key, DeviceSection());
    return QStringLiteral("%1 is set in %2.").arg(key, DeviceSection());
}

namespace {
int intSetting(const QString& key, int defaultValue)
{
    bool ok = false;
    const int v = DeviceSetting(key, QString()).toInt(&ok);
    return ok && v >= 0 ? v : defaultValue;
}
}  // namespace

int DrainMarginMs() { return intSetting(QStringLiteral("DrainMarginMs"), 2000); }
int StatusWaitMs() { return intSetting(QStringLiteral("StatusWaitMs"), 500); }

std::optional<LineSettings> LineSettings::parse(const QString& text)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 4) return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    const QString p = parts[1].trimmed().toUpper();
    if (p.size() != 1 || !QStringLiteral("NEOMS").contains(p)) return std::nullopt;
    s.parity = p[0].toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
    s.stopBits = parts[3].trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2)) return std::nullopt;
    return s;
}

QString DevicePath(int number)
{
    if (number < 1) return QString();
    return DeviceSetting(QStringLiteral("COM%1").arg(number),
                         QStringLiteral("/dev/ttyS%1").arg(number - 1));
}

namespace {

// The lock file that the serial port library takes for a port before it opens the
// device: "LCK..<port name, '/' as '_'>" in the first of its lock folders that can
// be read and either holds that lock already or can be written.
QString portLockPath(const QString& portName)
{
    static const QStringList folders = {
        QStringLiteral("/var/lock"),         QStringLiteral("/etc/locks"), QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"),   QStringLiteral("/tmp"),       QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    QString name = portName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.prepend(QLatin1String("/LCK.."));
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFile::exists(folder + name) || info.isWritable())) return folder + name;
    }
    return {};
}

// Whether the process that wrote a port lock is gone. `content` is what the lock
// holds, and the caller holds the lock file's own lock: a live holder of the serial
// port library keeps that locked for as long as it holds the port, so none has it.
// The library judges its locks by process id and program name alone, and waits its
// thirty-second stale time out when the dead holder's number now belongs to a
// process or thread of a program of the same name (the program started again): after
// a kill the next start could not print for that long.
bool lockOwnerIsGone(const QByteArray& content)
{
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0) return false;  // not a lock this program can judge
    if (process::InstanceOf(pid).isEmpty()) return true;  // no process has the number
    // The number is in use. A lock of the serial port library names this host on
    // its third line, and a live holder would hold the file locked; other programs'
    // locks (a process id alone) are not kept locked, so theirs still count as live.
    return lines.size() >= 3
           && QString::fromUtf8(lines.at(2)).compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// Whether an empty port lock, whose file lock the caller holds, was left by a
// program that ended between making it and writing its number there. A live
// taker of the serial port library locks the file it made and writes its number
// a moment later; the library itself would wait its thirty-second stale time out
// on an empty one. So it counts as left once it is still empty a second after it
// was made (the rest of that second is waited here).
bool emptyLockWasLeft(int fd, const struct stat& opened, const QByteArray& file)
{
    constexpr qint64 GraceMs = 1000;
    const qint64 madeMs = qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000;
    const qint64 wait = qBound<qint64>(0, madeMs + GraceMs - QDateTime::currentMSecsSinceEpoch(), GraceMs);
    if (wait > 0) ::usleep(useconds_t(wait * 1000));
    struct stat now {}, named {};
    return ::fstat(fd, &now) == 0 && now.st_size == 0 && ::lstat(file.constData(), &named) == 0
           && named.st_dev == now.st_dev && named.st_ino == now.st_ino;
}

// Removes the lock of a port when the process that took it is gone; true when it
// did. A lock held by a live process is left as it is.
bool removeDeadLock(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {}, named {};
    // Holding the file's lock keeps another taker from removing it at the same time;
    // the file at the path must still be the one read, not a lock taken since.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(file.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        char text[512];
        const ssize_t n = ::read(fd, text, sizeof text);
        if ((n > 0 && lockOwnerIsGone(QByteArray(text, int(n)))) || (n == 0 && emptyLockWasLeft(fd, opened, file)))
            removed = ::unlink(file.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

}  // namespace

struct PrinterPort::Impl {
    Impl()
    {
        // Counted as the device takes them, not as they are queued: a write the
        // device refused leaves its bytes out of the count.
        QObject::connect(&port, &QSerialPort::bytesWritten, &port, [this](qint64 n) { deviceTook += n; });
    }
    QSerialPort port;
    qint64 deviceTook = 0;
    // Bytes the kernel still holds for the line (0 where the device cannot tell).
    qint64 kernelQueued() const
    {
        int n = 0;
        if (!port.isOpen() || ::ioctl(int(port.handle()), TIOCOUTQ, &n) != 0) return 0;
        return n;
    }
};

namespace {
PrinterPort::LineModel& modelForNewPorts()
{
    static PrinterPort::LineModel model;
    return model;
}
}  // namespace

void SetLineModelForTests(PrinterPort::LineModel model) { modelForNewPorts() = std::move(model); }

PrinterPort::PrinterPort() : d(std::make_unique<Impl>()), lineModel(modelForNewPorts()) {}
PrinterPort::~PrinterPort() = default;

QString PrinterPort::devicePath() const { return DevicePath(port); }

QString PrinterPort::named() const
{
    const QString device = openedDevice.isEmpty() ? devicePath() : openedDevice;
    return QStringLiteral("COM%1 at %2").arg(port).arg(device.isEmpty() ? QStringLiteral("no device") : device);
}

bool PrinterPort::open(QString* error)
{
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (d->port.isOpen()) return fail(QStringLiteral("%1: Port already open").arg(named()));
    const QString device = devicePath();
    if (device.isEmpty()) return fail(QStringLiteral("Invalid port number"));
    const auto s = LineSettings::parse(lineSettings);
    if (!s) return fail(QStringLiteral("Invalid port settings: %1").arg(lineSettings));
    // What the port names is looked at without being opened, then opened by the
    // serial port library, and what that opened must be what was looked at.
    const PortDevice checked{QStringLiteral("COM%1").arg(port), device, PortDevice::Use::Serial, dataFolders};
    struct stat seen {};
    const QString refused = ProbePortDevice(checked, &seen);
    if (!refused.isEmpty()) return fail(refused);
    d->port.setPortName(device);
    bool opened = d->port.open(QIODevice::ReadWrite);
    // A lock left by a program that was killed is taken over at once.
    if (!opened && d->port.error() == QSerialPort::PermissionError
        && removeDeadLock(portLockPath(d->port.portName()))) {
        d->port.clearError();
        opened = d->port.open(QIODevice::ReadWrite);
    }
    if (!opened) {
        // A swap in the moment between the look and the library's open shows as the
        // library's failure on what stood there then: the cause is told as that.
        const QString swapped = CheckFailedOpen(checked, seen,
                                                d->port.error() == QSerialPort::UnsupportedOperationError);
        if (!swapped.isEmpty()) return fail(swapped);
        return fail(QStringLiteral("%1: %2. %3")
                        .arg(checked.named(), d->port.errorString(), DeviceSettingPlace(checked.key)));
    }
    const QString changed = CheckOpenedDevice(checked, int(d->port.handle()), seen);
    if (!changed.isEmpty()) {
        d->port.close();
        return fail(changed);
    }
    openedDevice = device;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (s->parity) {
    case 'E': parity = QSerialPort::EvenParity; break;
    case 'O': parity = QSerialPort::OddParity; break;
    case 'M': parity = QSerialPort::MarkParity; break;
    case 'S': parity = QSerialPort::SpaceParity; break;
    default: break;
    }
    const bool set = d->port.setBaudRate(s->baud) && d->port.setParity(parity)
                     && d->port.setDataBits(QSerialPort::DataBits(s->dataBits))
                     && d->port.setStopBits(s->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (!set) {
        const QString why = d->port.errorString();
        d->port.close();
        return fail(QStringLiteral("%1: %2").arg(named(), why));
    }
    d->port.clear(QSerialPort::AllDirections);
    const int size = intSetting(QStringLiteral("OutBufferSize"), 512);
    bufferSize = size > 0 ? size : 512;
    margin = DrainMarginMs();
    handedOn = 0;
    d->deviceTook = 0;
    return true;
}

qint64 PrinterPort::bytesTaken() const { return d->deviceTook; }


qint64 PrinterPort::lineTimeMs(qint64 bytes) const
{
    const auto line = LineSettings::parse(lineSettings);
    const qint64 bitsPerChar = line ? 2 + line->dataBits + (line->parity != 'N') + (line->stopBits - 1) : 10;
    const qint64 baud = line ? line->baud : 9600;
    return bytes * bitsPerChar * 1000 / qMax<qint64>(1, baud);
}

qint64 PrinterPort::queuedOnLine() const
{
    if (!lineModel) return d->kernelQueued();
    return lineModel(handedOn - d->port.bytesToWrite());
}

void PrinterPort::close()
{
    if (d->port.isOpen()) d->port.close();
    openedDevice.clear();
}

bool PrinterPort::isOpen() const { return d->port.isOpen(); }

bool PrinterPort::output(const QByteArray& bytes, QString* error)
{
    if (!d->port.isOpen()) {
        if (error) *error = QStringLiteral("%1: Port is not open").arg(named());
        return false;
    }
    if (d->port.write(bytes) != bytes.size()) {
        if (error) *error = QStringLiteral("%1: %2").arg(named(), d->port.errorString());
        return false;
    }
    handedOn += bytes.size();
    return true;
}

qint64 PrinterPort::outBufferCount() const { return d->port.bytesToWrite() + queuedOnLine(); }

bool PrinterPort::drain(int ms, QString* error)
{
    QDeadlineTimer deadline(ms);
    // The line may still send this much while the next piece is being queued.
    const qint64 leadMs = qMax<qint64>(1, lineTimeMs(2));
    while (d->port.isOpen()) {
        if (d->port.bytesToWrite() > 0) {
            // The device has not taken everything yet: wait until it takes more.
            if (!d->port.waitForBytesWritten(int(qBound(qint64(1), deadline.remainingTime(), qint64(20))))
                && d->port.error() == QSerialPort::TimeoutError)
                d->port.clearError();
        }
        if (d->port.error() != QSerialPort::NoError) {
            if (error) *error = QStringLiteral("%1: %2").arg(named(), d->port.errorString());
            return false;
        }
        qint64 sleepMs = 0;
        if (d->port.bytesToWrite() == 0) {
            const qint64 left = lineTimeMs(queuedOnLine());
            if (left <= leadMs) return true;
            sleepMs = qMin<qint64>(left - leadMs, 50);
        }
        if (deadline.hasExpired()) {
            if (error) *error = QStringLiteral("%1: The printer port stopped taking data").arg(named());
            return false;
        }
        if (sleepMs > 0) {
            // Sleep on the line's time, events still served; the timer ends the wait.
            QEventLoop wait;
            QTimer::singleShot(int(qMin<qint64>(sleepMs, qMax<qint64>(1, deadline.remainingTime()))),
                               Qt::PreciseTimer, &wait, &QEventLoop::quit);
            wait.exec();
        } else {
            QCoreApplication::processEvents();
        }
    }
    if (error) *error = QStringLiteral("%1: Port is not open").arg(named());
    return false;
}

qint64 PrinterPort::inBufferCount() const { return d->port.bytesAvailable(); }

QByteArray PrinterPort::readInput() { return d->port.isOpen() ? d->port.readAll() : QByteArray(); }

bool PrinterPort::waitForInput(int ms)
{
    if (!d->port.isOpen()) return false;
    if (d->port.waitForReadyRead(ms)) return true;
    // A wait that saw nothing is no fault of the port.
    if (d->port.error() == QSerialPort::TimeoutError) d->port.clearError();
    return false;
}


}  // namespace serial
