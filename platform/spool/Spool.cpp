#include "Spool.h"
#include "SpoolTestSeams.h"

#include "platform/serial/PortDevice.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <mutex>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <csignal>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace spool {

namespace {

QString withSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// This process may create and replace files in `folder`.
bool mayWriteIn(const QString& folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The folder of this user's own that holds temp.tmp where the program folder is not
// theirs to write: the runtime folder the session made for them (it goes with the
// session and no other user can look into it), else the cache folder.
QString ownSpoolFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (QDir::isAbsolutePath(runtime) && ::stat(QFile::encodeName(runtime).constData(), &st) == 0
        && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && mayWriteIn(runtime))
        return withSlash(runtime) + QStringLiteral("kelvane/");
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
    return withSlash(cache) + QStringLiteral("kelvane/");
}

}  // namespace

QString SpoolFolder()
{
    const QString program = ui::programFolder();
    return mayWriteIn(program) ? program : ownSpoolFolder();
}

QString SpoolPath() { return SpoolFolder() + QStringLiteral("temp.tmp"); }

QString PrepareSpoolFolder()
{
    const QString folder = SpoolFolder();
    if (folder == ui::programFolder()) return QString();
    const QString file = QDir::toNativeSeparators(folder + QStringLiteral("temp.tmp"));
    const auto refused = [&](const QString& why) { return QStringLiteral("Cannot create %1: %2").arg(file, why); };
    const auto systemWhy = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // The folders missing on the way (a new account's cache folder) are its own too.
    QStringList missing;
    for (QString p = folder.chopped(1); !p.isEmpty() && p != QLatin1String("/") && !QFileInfo::exists(p);
         p = QFileInfo(p).path())
        missing.prepend(p);
    for (const QString& p : missing)
        if (::mkdir(QFile::encodeName(p).constData(), 0700) != 0 && errno != EEXIST) return refused(systemWhy());
    // Opened without following a link, so a link or another user's folder planted
    // under the name is refused rather than written into.
    const QByteArray native = QFile::encodeName(folder.chopped(1));
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            return refused(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.chopped(1))));
        return refused(systemWhy());
    }
    struct stat st {};
    QString problem;
    if (::fstat(fd, &st) != 0) problem = refused(systemWhy());
    else if (st.st_uid != ::geteuid())
        problem = refused(QStringLiteral("%1 belongs to another user").arg(QDir::toNativeSeparators(folder.chopped(1))));
    else if (::fchmod(fd, 0700) != 0)
        problem = refused(systemWhy());
    ::close(fd);
    return problem;
}

QByteArray AnsiBytes(const QString& text)
{
    // Code points of bytes 0x80-0x9F in code page 1252 (0 where the byte is unused).
    static const char16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] == u) b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

QString LptDevicePath(int number)
{
    if (number < 1 || number > 4) return QString();
    return serial::DeviceSetting(QStringLiteral("LPT%1").arg(number),
                                 QStringLiteral("/dev/lp%1").arg(number - 1));
}

QString DefaultPrinterQueue() { return serial::DeviceSetting(QStringLiteral("PRN"), QString()); }

namespace {

// A value as a message shows it: a long one cut, with its length.
QString shownValue(const QString& value)
{
    constexpr qsizetype Shown = 80;
    if (value.size() <= Shown) return value;
    return QStringLiteral("%1... (%2 characters)").arg(value.left(Shown)).arg(value.size());
}

// What is wrong with a network printer's host as written, "" when nothing: a host
// name (letters, digits, dots and hyphens, not starting with a hyphen, at most 253
// characters) or an IPv4 address; an IPv6 address only in brackets.
QString hostProblem(const QString& host, bool bracketed)
{
    const QString shown = shownValue(host);
    if (bracketed) {
        QHostAddress address;
        if (host.size() <= 64 && address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol)
            return QString();
        return QStringLiteral("%1 in brackets is no IPv6 address").arg(shown);
    }
    const auto refused = [&shown] {
        return QStringLiteral("%1 is no host name or address (a host name holds letters, digits, dots and "
                              "hyphens, does not start with a hyphen and has at most 253 characters; an IPv6 "
                              "address is written in brackets)")
            .arg(shown);
    };
    if (host.isEmpty() || host.size() > 253 || host.startsWith('-')) return refused();
    for (const QChar c : host)
        if (!(c.isLetter() || (c >= '0' && c <= '9') || c == '.' || c == '-')) return refused();
    // A name in letters of other scripts goes to the resolver in its ASCII form.
    const QByteArray ace = QUrl::toAce(host);
    if (ace.isEmpty() || ace.size() > 253) return refused();
    return QString();
}

}  // namespace

QString Destination::named() const
{
    if (value.isEmpty()) return kind == Kind::Queue ? key + QStringLiteral(" at the default CUPS queue") : key;
    return QStringLiteral("%1 at %2").arg(key, shownValue(value));
}

Destination ParseDestination(const QString& key, const QString& value)
{
    Destination d;
    d.key = key.trimmed().toUpper();
    d.value = value.trimmed();
    const QString& v = d.value;
    const auto refuse = [&d](const QString& why) {
        d.problem = QStringLiteral("%1: %2. %3 Nothing was sent.").arg(d.named(), why, serial::DeviceSettingPlace(d.key));
    };
    static const QLatin1String socketScheme("socket://"), cupsScheme("cups:");
    if (v.startsWith(socketScheme, Qt::CaseInsensitive)) {
        d.kind = Destination::Kind::Network;
        QString rest = v.mid(socketScheme.size());
        if (rest.endsWith('/')) rest.chop(1);
        QString portText;
        bool bad = false, bracketed = false;
        if (rest.startsWith('[')) {  // [an IPv6 address]:port
            const qsizetype end = rest.indexOf(']');
            const QString after = end < 0 ? QString() : rest.mid(end + 1);
            bad = end < 0 || (!after.isEmpty() && !after.startsWith(':'));
            bracketed = true;
            d.host = end < 0 ? QString() : rest.mid(1, end - 1);
            portText = after.mid(1);
            if (after == QLatin1String(":")) bad = true;
        } else if (rest.contains(':')) {
            d.host = rest.section(':', 0, 0);
            portText = rest.section(':', 1);
            if (portText.isEmpty()) bad = true;
        } else {
            d.host = rest;
        }
        if (bad || d.host.isEmpty() || d.host.contains('/')) {
            refuse(QStringLiteral("a network printer is written as socket://HOST or socket://HOST:PORT"));
            return d;
        }
        if (const QString problem = hostProblem(d.host, bracketed); !problem.isEmpty()) {
            refuse(problem);
            return d;
        }
        if (!portText.isEmpty()) {
            // Digits alone: no sign, blank or other character a number reader would let by.
            bool digits = portText.size() <= 5;
            for (const QChar c : portText) digits = digits && c >= '0' && c <= '9';
            const uint port = digits ? portText.toUInt() : 0;
            if (port == 0 || port > 65535) {
                refuse(QStringLiteral("%1 is no port number from 1 to 65535").arg(shownValue(portText)));
                return d;
            }
            d.port = quint16(port);
        }
    } else if (v.startsWith(cupsScheme, Qt::CaseInsensitive)) {
        d.kind = Destination::Kind::Queue;
        d.queue = v.mid(cupsScheme.size()).trimmed();
    } else if (d.key == QLatin1String("PRN") && !v.startsWith('/')) {
        // The default printer device names a queue by its name alone, as it always did.
        d.kind = Destination::Kind::Queue;
        d.queue = v;
    } else {
        d.device = v;
    }
    return d;
}

Destination LptDestination(int number)
{
    if (number < 1 || number > 4) return Destination{};
    return ParseDestination(QStringLiteral("LPT%1").arg(number), LptDevicePath(number));
}

Destination DefaultPrinterDestination() { return ParseDestination(QStringLiteral("PRN"), DefaultPrinterQueue()); }

int HandOffWaitMs()
{
    bool ok = false;
    const int v = serial::DeviceSetting(QStringLiteral("HandOffWaitMs"), QString()).toInt(&ok);
    return ok && v >= 0 ? v : 5000;
}

namespace {

LateFailureHandler& lateHandler()
{
    static LateFailureHandler h = [](const QString& text) { ui::MsgBox(text); };
    return h;
}

// Transfers kept alive until they end, whether or not anyone still holds them.
QSet<TransferPtr>& running()
{
    static QSet<TransferPtr> r;
    return r;
}

class StateTransfer : public Transfer {
public:
    bool finished() const override { std::lock_guard l(m); return done; }
    bool succeeded() const override { std::lock_guard l(m); return done && ok; }
    QString error() const override { std::lock_guard l(m); return why; }
    qint64 taken() const override { return took; }
    qint64 size() const override { return total; }
    void release() { std::lock_guard l(m); released = true; }

    // Records the end and, on the user-interface thread, drops the keep-alive and
    // reports a failure nobody waits for.
    void end(bool success, const QString& description, TransferPtr self)
    {
        {
            std::lock_guard l(m);
            ok = success;
            why = description;
        }
        // The end notice is queued before the transfer counts as finished, so
        // whoever sees it finished and then processes events also drops it from
        // the running set.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self] { static_cast<StateTransfer*>(self.get())->notice(); },
            Qt::QueuedConnection);
        {
            std::lock_guard l(m);
            done = true;
        }
        if (ended) ended();
    }

    // The end notice, once, on the user-interface thread: the keep-alive is dropped
    // and a failure nobody waits for reported. Whoever waited for the end runs it
    // at once rather than handling a round of events for it.
    void notice()
    {
        bool report;
        {
            std::lock_guard l(m);
            if (noticed) return;
            noticed = true;
            report = released && !ok;
        }
        const QString failure = error();
        TransferPtr keep;  // the transfer may go with its keep-alive: nothing of it is used after
        QSet<TransferPtr>& alive = running();
        for (auto it = alive.begin(); it != alive.end(); ++it)
            if (it->get() == this) {
                keep = *it;
                alive.erase(it);
                break;
            }
        if (report && lateHandler()) lateHandler()(failure);
    }

protected:
    std::atomic<qint64> took{0};
    qint64 total = 0;

private:
    mutable std::mutex m;
    bool done = false;
    bool ok = false;
    bool released = false;
    bool noticed = false;
    QString why;
};

QString systemError(const QString& path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

}  // namespace

bool Transfer::wait(int ms)
{
    if (!finished()) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        ended = [&loop] { loop.quit(); };
        if (!finished()) loop.exec();
        ended = nullptr;
        if (!finished()) return false;
    }
    // The end notice runs now, so the keep-alive is dropped.
    if (auto* s = dynamic_cast<StateTransfer*>(this)) s->notice();
    else QCoreApplication::processEvents();
    return true;
}

namespace {

// Bytes a pipe or terminal still holds of what was written to it: the device has
// taken them only once its reader has them. -1 where the device keeps no queue
// the program can see (a printer port takes what write() returned).
int queuedBytes(int fd, bool fifo, bool terminal)
{
    int n = 0;
    if (fifo && ::ioctl(fd, FIONREAD, &n) == 0) return n;
    if (terminal && ::ioctl(fd, TIOCOUTQ, &n) == 0) return n;
    return -1;
}

// Writes without letting a reader that went away end the program: the signal
// that such a write raises is held back and taken, and the write fails with EPIPE.
ssize_t writeQuietly(int fd, const char* data, size_t size)
{
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t n = ::write(fd, data, size);
    const int err = errno;
    if (n < 0 && err == EPIPE) {
        const timespec none{0, 0};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = err;
    return n;
}

// Hands on what the descriptor takes now of `data` from `at`, moving `at` on: the
// error that stopped it, or 0 once it took everything or has no room for now.
template <class Write>
int writeWhatFits(const QByteArray& data, qsizetype& at, Write write)
{
    while (at < data.size()) {
        const ssize_t n = write(data.constData() + at, size_t(data.size() - at));
        if (n > 0) {
            at += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        break;
    }
    return 0;
}

// A copy run by the user-interface thread's own events: what the device takes at
// once is written at once, the rest whenever the device has room again, so a copy
// ends as soon as its last byte is taken, and a cancel is seen at once however
// long the device holds a write back.
class DeviceTransfer : public StateTransfer {
public:
    DeviceTransfer(int device, QByteArray bytes, QString file, QString name)
        : fd(device), data(std::move(bytes)), path(std::move(file)), named(std::move(name))
    {
        total = data.size();
        struct stat st {};
        fifo = ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
        terminal = ::isatty(fd);
    }
    ~DeviceTransfer() override { closeDevice(); }

    void start(const TransferPtr& transfer)
    {
        self = transfer;
        pump();
    }
    qint64 written() const override { return at; }
    void cancel() override
    {
        if (fd < 0) return;
        // What a terminal still holds of a stopped copy never reaches the printer.
        if (terminal) ::tcflush(fd, TCOFLUSH);
        closeDevice();
        finish(false, QStringLiteral("%1: the copy was stopped").arg(named));
    }

private:
    // Writes what the device takes now; then waits for room, for the reader to take
    // what a pipe or terminal still holds, or ends.
    void pump()
    {
        if (fd < 0) return;
        if (const int err = writeWhatFits(data, at, [this](const char* p, size_t n) { return writeQuietly(fd, p, n); }))
            return fail(err);
        const int queued = queuedBytes(fd, fifo, terminal);
        took = qMax<qint64>(0, at - qMax(0, queued));
        if (at == data.size() && queued <= 0) {
            const int err = ::close(fd) != 0 ? errno : 0;
            fd = -1;
            dropWatchers();
            if (err) return fail(err);
            took = data.size();
            return finish(true, QString());
        }
        if (at < data.size()) {
            if (!room) {
                room = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
                QObject::connect(room.get(), &QSocketNotifier::activated, room.get(), [this] { pump(); });
            }
            room->setEnabled(true);
            return;
        }
        // Every byte is written and the device's reader still has some to take.
        // A pipe's reader taking bytes is an event of the file, watched: the copy
        // hears of it at once and looks again then (once more right after the watch
        // is set, for bytes taken before it). A terminal signals nothing: it is
        // looked at again as soon as the user interface has handled its events, at
        // first, then every millisecond, and every five once it drains at its
        // line's speed.
        if (room) room->setEnabled(false);
        if (taken) return;
        if (watchReader()) return pump();
        if (!drain) {
            drain = std::make_unique<QTimer>();
            drain->setSingleShot(true);
            QObject::connect(drain.get(), &QTimer::timeout, drain.get(), [this] { pump(); });
            draining.start();
        }
        drain->setInterval(draining.nsecsElapsed() < 500000 ? 0 : terminal && draining.elapsed() > 20 ? 5 : 1);
        drain->start();
    }
    // Watches the pipe for its reader's reads (and its going away); false where
    // the file cannot be watched.
    bool watchReader()
    {
        if (!fifo) return false;
        const int w = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (w < 0) return false;
        if (::inotify_add_watch(w, QFile::encodeName(path).constData(), IN_ACCESS | IN_CLOSE_NOWRITE) < 0) {
            ::close(w);
            return false;
        }
        watchFd = w;
        taken = std::make_unique<QSocketNotifier>(watchFd, QSocketNotifier::Read);
        QObject::connect(taken.get(), &QSocketNotifier::activated, taken.get(), [this] {
            alignas(inotify_event) char events[4096];
            while (::read(watchFd, events, sizeof events) > 0) {
            }
            pump();
        });
        return true;
    }
    void fail(int err)
    {
        closeDevice();
        finish(false, systemError(named, err));
    }
    void finish(bool success, const QString& why)
    {
        TransferPtr keep = std::move(self);
        if (keep) end(success, why, keep);
    }
    void dropWatchers()
    {
        // Silenced now, deleted later: this may run inside their own signal.
        for (QSocketNotifier* n : {room.get(), taken.get()})
            if (n) n->setEnabled(false);
        for (QObject* o : {static_cast<QObject*>(room.release()), static_cast<QObject*>(drain.release()),
                           static_cast<QObject*>(taken.release())})
            if (o) {
                o->disconnect();
                o->deleteLater();
            }
        if (watchFd >= 0) ::close(watchFd);
        watchFd = -1;
    }
    void closeDevice()
    {
        dropWatchers();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    int fd;
    QByteArray data;
    QString path;   // the pipe's, watched for its reader
    QString named;  // as messages name the device
    qsizetype at = 0;
    bool fifo = false;
    bool terminal = false;
    TransferPtr self;  // alive until it ends
    std::unique_ptr<QSocketNotifier> room;
    std::unique_ptr<QTimer> drain;
    QElapsedTimer draining;  // since every byte was written
    int watchFd = -1;        // the pipe's watch, while its reader has bytes to take
    std::unique_ptr<QSocketNotifier> taken;
};

}  // namespace

TransferPtr CopyToDevice(const QString& path, const QByteArray& data, QString* error, const QString& key,
                         const QStringList& dataFolders)
{
    // Non-blocking, so a device nobody serves is refused at once rather than
    // holding the job, and a stalled device never holds the copy past a cancel;
    // never created when it does not exist, and never a file.
    const serial::PortDevice device{key, path, serial::PortDevice::Use::Printer, dataFolders};
    const int fd = serial::OpenPortDevice(device, O_NOCTTY | O_NONBLOCK, error);
    if (fd < 0) return nullptr;
    auto t = std::make_shared<DeviceTransfer>(fd, data, path, device.named());
    running().insert(t);
    t->start(t);
    return t;
}

namespace {
class JobTransfer : public StateTransfer {
public:
    explicit JobTransfer(qint64 bytes) { total = bytes; }
    // A client that ended with an error had its job refused by the spooler; one
    // stopped part way, or one that ended badly after the spooler gave the job its
    // id, may have left a job behind.
    qint64 written() const override { return stopped || accepted || succeeded() ? qint64(took) : 0; }
    void cancel() override
    {
        if (process.state() == QProcess::NotRunning) return;
        stopped = took > 0;
        process.kill();
    }
    std::atomic<bool> stopped{false};
    std::atomic<bool> accepted{false};  // lp said the spooler gave the job its id
    void wrote(qint64 n) { took += n; }
    QProcess process;
};
}  // namespace

namespace {

// What the scheduler says when asked whether it runs: "" while it runs (or does not
// answer either way), else its own words ("scheduler is not running"). lp says a
// queue does not exist when it reached no scheduler at all, so a refusal is judged
// by this first.
QString schedulerDown()
{
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(environment);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    if (!lpstat.waitForFinished(5000)) return QString();  // no answer either way: lp's words stand
    const QString said = QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    return said.contains(QLatin1String("not running")) ? said : QString();
}

// What lp's refusal means for the port: a queue that is not there, or a spooler
// that does not answer, named as such and with its own cause only (a stopped
// spooler is not told in lp's words about a missing queue); otherwise lp's own
// words. `where` says where the port's queue is set.
QString rawJobRefusal(const QString& port, const QString& queue, const QString& why, const QString& where)
{
    if (port.isEmpty()) return why;
    const QString nothing = (where.isEmpty() ? QString() : QLatin1Char(' ') + where) + QStringLiteral(" Nothing was sent.");
    if (const QString down = schedulerDown(); !down.isEmpty())
        return QStringLiteral("%1: CUPS, the printing system, is not running here (lpstat: %2).").arg(port, down)
               + nothing;
    if (why.contains(QLatin1String("does not exist"), Qt::CaseInsensitive))
        return queue.isEmpty() ? QStringLiteral("%1: CUPS has no default queue (%2).").arg(port, why) + nothing
                               : QStringLiteral("%1: the CUPS queue %2 does not exist.").arg(port, queue) + nothing;
    if (why.contains(QLatin1String("no default destination"), Qt::CaseInsensitive))
        return QStringLiteral("%1: CUPS has no default queue (%2).").arg(port, why) + nothing;
    for (const char* down : {"not running", "Unable to connect", "Connection refused", "No such file or directory"})
        if (why.contains(QLatin1String(down), Qt::CaseInsensitive))
            return QStringLiteral("%1: CUPS, the printing system, is not running here (%2).").arg(port, why) + nothing;
    return QStringLiteral("%1: %2").arg(port, why);
}

}  // namespace

TransferPtr SubmitRawJob(const QString& queue, const QByteArray& data, QString* error, const QString& port,
                         const QString& where)
{
    auto t = std::make_shared<JobTransfer>(data.size());
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!queue.isEmpty()) args << QStringLiteral("-d") << queue;
    QProcess& p = t->process;
    p.setProgram(QStringLiteral("lp"));
    p.setArguments(args);
    // Its refusals in its own words, untranslated, so they can be told apart.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(environment);
    p.start();
    if (!p.waitForStarted(5000)) {
        if (error) *error = QStringLiteral("lp: %1").arg(p.errorString());
        if (error && !port.isEmpty()) *error = QStringLiteral("%1: %2.").arg(port, *error);
        if (error && !where.isEmpty()) *error += QLatin1Char(' ') + where;
        return nullptr;
    }
    running().insert(t);
    std::weak_ptr<JobTransfer> weak = t;
    QObject::connect(&p, &QProcess::finished, &p, [weak, port, queue, where](int code, QProcess::ExitStatus status) {
        auto self = weak.lock();
        if (!self) return;
        QString why;
        // "request id is QUEUE-12 (1 file(s))": the spooler holds the job.
        if (self->process.readAllStandardOutput().contains("request id is")) self->accepted = true;
        if (status != QProcess::NormalExit || code != 0) {
            why = QString::fromLocal8Bit(self->process.readAllStandardError()).trimmed();
            if (why.isEmpty()) why = QStringLiteral("lp ended with code %1").arg(code);
            // A client that ended by itself with an error had its job refused.
            if (status == QProcess::NormalExit) why = rawJobRefusal(port, queue, why, where);
        }
        self->end(why.isEmpty(), why, self);
    });
    QObject::connect(&p, &QProcess::bytesWritten, &p, [weak](qint64 n) {
        if (auto self = weak.lock()) self->wrote(n);
    });
    p.write(data);
    p.closeWriteChannel();
    return t;
}

namespace {

// One job on one TCP connection to a network label printer, run by the
// user-interface thread's own events, as a device's copy is. Qt's socket finds the
// host (a literal address is taken as it stands; a name is looked up by Qt's host
// look-up, which never holds the program), connects to each of its addresses in
// turn and writes every byte; then the sending side is shut down, and the copy
// ends once the printer acknowledged every byte and that end, as the system's
// count of the socket's unacknowledged bytes says. What the printer sends back is
// read and let go.
class SocketTransfer : public StateTransfer {
public:
    SocketTransfer(QString host, quint16 port, QByteArray bytes, int waitMs, QString named, QString where)
        : host(std::move(host)), tcpPort(port), data(std::move(bytes)), waitMs(waitMs), named(std::move(named)),
          where(std::move(where))
    {
        total = data.size();
    }
    ~SocketTransfer() override { closeSocket(Close::Later); }

    void start(const std::shared_ptr<SocketTransfer>& transfer)
    {
        self = transfer;
        socket = std::make_unique<QTcpSocket>();
        QTcpSocket* s = socket.get();
        s->setProxy(QNetworkProxy::NoProxy);  // the job goes to the printer itself
        QObject::connect(s, &QTcpSocket::connected, s, [this] { connected(); });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [this] { pump(); });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this] {
            socket->readAll();  // the printer's own words (a status, an echo) are not the program's to read
            pump();
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [this](QAbstractSocket::SocketError e) { failed(e); });
        // A literal address is connected to at once; a name goes to the resolver in its ASCII form.
        const QHostAddress literal(host);
        const QByteArray ace = literal.isNull() ? QUrl::toAce(host) : QByteArray();
        s->connectToHost(ace.isEmpty() ? host : QString::fromLatin1(ace), tcpPort);
        if (phase != Phase::Connecting) return;
        deadline = std::make_unique<QTimer>();
        deadline->setSingleShot(true);
        QObject::connect(deadline.get(), &QTimer::timeout, deadline.get(), [this] { noAnswer(); });
        deadline->start(waitMs);
    }
    qint64 written() const override { return at; }
    bool connecting() const override { return phase == Phase::Connecting; }
    void cancel() override
    {
        if (phase == Phase::Over) return;
        closeSocket(Close::Discard);
        finish(false, QStringLiteral("%1: the job was stopped").arg(named));
    }

private:
    enum class Phase { Connecting, Sending, Over };

    QString printer() const { return QStringLiteral("the printer %1, port %2,").arg(host).arg(tcpPort); }

    void connected()
    {
        if (phase != Phase::Connecting) return;
        phase = Phase::Sending;
        if (deadline) deadline->stop();
        socket->write(data);
        // What the system takes at once goes at once; the socket writes the rest as it has room.
        socket->flush();
        pump();
    }
    void noAnswer()
    {
        if (phase != Phase::Connecting) return;
        const bool lookingUp = socket->state() == QAbstractSocket::HostLookupState;
        closeSocket(Close::Now);
        failNothing(lookingUp ? QStringLiteral("the host %1 was not found within %2 seconds")
                                    .arg(host)
                                    .arg((waitMs + 999) / 1000)
                              : QStringLiteral("%1 does not answer").arg(printer()));
    }
    void failed(QAbstractSocket::SocketError e)
    {
        if (phase == Phase::Over) return;
        const QString why = socket->errorString();
        if (phase == Phase::Connecting) {
            closeSocket(Close::Later);
            return failNothing(e == QAbstractSocket::HostNotFoundError
                                   ? QStringLiteral("the host %1 is not known (%2)").arg(host, why)
                               : e == QAbstractSocket::SocketTimeoutError
                                   ? QStringLiteral("%1 does not answer").arg(printer())
                                   : QStringLiteral("%1 refused the connection (%2)").arg(printer(), why));
        }
        // The printer ended its side after it had everything: the acknowledgements tell the rest.
        if (e == QAbstractSocket::RemoteHostClosedError && shut) return pump();
        breakOff(why);
    }
    // The socket's own descriptor while it has one, else the job's.
    int descriptor() const { return own >= 0 ? own : socket ? int(socket->socketDescriptor()) : -1; }
    void pump()
    {
        if (phase != Phase::Sending) return;
        const int fd = descriptor();
        if (fd < 0) return breakOff(QString::fromLocal8Bit(std::strerror(EBADF)));
        // What the socket no longer holds, the system took.
        if (socket) at = qMax<qint64>(at, data.size() - socket->bytesToWrite());
        // The bytes (and the end, which takes a place in the count of its own) the
        // printer has yet to acknowledge.
        const auto unacknowledgedAt = [](int on) {
            int left = 0;
            return ::ioctl(on, SIOCOUTQ, &left) == 0 ? left : 0;
        };
        int unacknowledged = 0;
        if (at < data.size()) {
            // The socket writes the rest as the system takes it.
            unacknowledged = unacknowledgedAt(fd);
            took = qBound<qint64>(0, at - unacknowledged, qMax<qint64>(0, data.size() - 1));
            return;
        }
        if (!shut) {
            if (::shutdown(fd, SHUT_WR) != 0) return fail(errno);
            shut = true;
        }
        if ((unacknowledged = unacknowledgedAt(fd)) <= 0) return succeed();
        took = qBound<qint64>(0, at - unacknowledged, qMax<qint64>(0, data.size() - 1));
        // The printer has yet to acknowledge the end. A descriptor of the job's own
        // on the socket keeps the count readable: the socket closes its own as soon
        // as the printer ends its side.
        if (own < 0 && (own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0)) < 0) return fail(errno);
        // A printer that reset the connection leaves it closed with bytes it never
        // acknowledged (the socket tells a reset and an orderly end alike). One that
        // acknowledged the end and closed its side since the count was read leaves it
        // closed too, with nothing unacknowledged: the count read after the state
        // tells the two apart.
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(own, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = 0;
        tcp_info info{};
        socklen_t size = sizeof info;
        const bool closed = ::getsockopt(own, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state == TCP_CLOSE;
        if (err != 0 || closed) return unacknowledgedAt(own) <= 0 ? succeed() : fail(err != 0 ? err : ECONNRESET);
        // The acknowledgements signal nothing: looked at again as soon as the
        // events are handled, at first, then every millisecond, and every five once
        // they take a while.
        if (!again) {
            again = std::make_unique<QTimer>();
            again->setSingleShot(true);
            QObject::connect(again.get(), &QTimer::timeout, again.get(), [this] { pump(); });
            waiting.start();
        }
        again->start(waiting.nsecsElapsed() < 500000 ? 0 : waiting.elapsed() < 20 ? 1 : 5);
    }
    void succeed()
    {
        closeSocket(Close::Later);
        took = data.size();
        phase = Phase::Over;
        finish(true, QString());
    }
    void failNothing(const QString& why)
    {
        phase = Phase::Over;
        finish(false, QStringLiteral("%1: %2. %3Nothing was sent.").arg(named, why, where.isEmpty() ? QString() : where + ' '));
    }
    void fail(int err) { breakOff(QString::fromLocal8Bit(std::strerror(err))); }
    void breakOff(const QString& why)
    {
        closeSocket(Close::Later);
        phase = Phase::Over;
        finish(false, QStringLiteral("%1: the connection to %2 broke off (%3)").arg(named, printer(), why));
    }
    void finish(bool success, const QString& why)
    {
        phase = Phase::Over;
        if (deadline) deadline->stop();
        TransferPtr keep = std::move(self);
        if (keep) end(success, why, keep);
    }
    // Later: the socket is silenced now and goes once the events are handled, as this
    // may run inside its own signal; Now: it stops at once (a look-up is given up);
    // Discard: so does what the system still holds of the job, which is dropped, not sent.
    enum class Close { Later, Now, Discard };
    void closeSocket(Close how)
    {
        if (how == Close::Discard && descriptor() >= 0) {
            const linger now{1, 0};
            ::setsockopt(descriptor(), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        for (QObject* o : {static_cast<QObject*>(socket.get()), static_cast<QObject*>(again.get())})
            if (o) o->disconnect();
        if (socket && how != Close::Later) socket->abort();
        for (QObject* o : {static_cast<QObject*>(socket.release()), static_cast<QObject*>(again.release())})
            if (o) o->deleteLater();
        if (own >= 0) ::close(own);
        own = -1;
    }

    const QString host;
    const quint16 tcpPort;
    const QByteArray data;
    const int waitMs;
    const QString named;
    const QString where;  // where the printer is set, for a refusal
    Phase phase = Phase::Connecting;
    qint64 at = 0;  // bytes the system took from the socket (the socket holds the rest)
    bool shut = false;
    int own = -1;  // the job's own descriptor on the socket, while the end waits for its acknowledgement
    TransferPtr self;  // alive until it ends
    std::unique_ptr<QTcpSocket> socket;
    std::unique_ptr<QTimer> deadline, again;
    QElapsedTimer waiting;  // since every byte was written
};

}  // namespace

TransferPtr SendToPrinter(const QString& host, quint16 tcpPort, const QByteArray& data, int waitMs, const QString& port,
                          const QString& where)
{
    auto t = std::make_shared<SocketTransfer>(host, tcpPort, data, waitMs,
                                              port.isEmpty() ? QStringLiteral("%1:%2").arg(host).arg(tcpPort) : port,
                                              where);
    running().insert(t);
    t->start(t);
    return t;
}

TransferPtr StartHandOff(const Destination& to, const QByteArray& data, const QStringList& dataFolders,
                         QString* error)
{
    if (!to.problem.isEmpty()) {
        if (error) *error = to.problem;
        return nullptr;
    }
    switch (to.kind) {
    case Destination::Kind::Network:
        return SendToPrinter(to.host, to.port, data, HandOffWaitMs(), to.named(), serial::DeviceSettingPlace(to.key));
    case Destination::Kind::Queue:
        return SubmitRawJob(to.queue, data, error, to.named(), serial::DeviceSettingPlace(to.key));
    case Destination::Kind::Device: break;
    }
    return CopyToDevice(to.device, data, error, to.key, dataFolders);
}

LateFailureHandler setLateFailureHandler(LateFailureHandler handler)
{
    LateFailureHandler old = lateHandler();
    lateHandler() = std::move(handler);
    return old;
}

void release(const TransferPtr& transfer)
{
    if (auto* s = dynamic_cast<StateTransfer*>(transfer.get())) s->release();
}

int runningTransfers() { return int(running().size()); }

}  // namespace spool
