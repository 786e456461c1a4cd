/*
 * Makes special files under a given name and watches a thread for getting stuck on a pipe. The
 * making functions return an empty string on success, otherwise a text saying what failed.
 * PipeWatch runs a second thread from its constructor to its destructor; every 50 ms that thread
 * looks at where the watched one sleeps and, if need be, feeds the pipe. The two share `stop`
 * under the lock and `seen` as an atomic.
 */
#include "PlantedNodes.h"

#include <QByteArray>
#include <QFile>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace planted {

QString make(const QString& path, Node node, mode_t mode, uid_t uid, gid_t gid)
{
    const QByteArray p = QFile::encodeName(path);
    int made = -1;
    if (node == Node::Pipe) {
        made = ::mkfifo(p.constData(), mode);
    } else if (node == Node::Device) {
        made = ::mknod(p.constData(), S_IFCHR | mode, makedev(1, 3));
    } else {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The name has to leave room for its closing zero: with the 108 bytes Linux gives
        // sun_path, 107 pass and 108 are refused.
        if (size_t(p.size()) >= sizeof address.sun_path) return "the socket's name is too long: " + path;
        std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        made = s < 0 ? -1 : ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // close() may overwrite errno, which the message below reads, so the error of socket() or
        // bind() is carried across it. The socket's name stays in the folder after the close.
        const int error = errno;
        if (s >= 0) ::close(s);
        errno = error;
    }
    if (made != 0) return QString("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if ((uid != uid_t(-1) || gid != gid_t(-1)) && ::lchown(p.constData(), uid, gid) != 0)
        return QString("cannot give %1 away: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    // The umask cuts down the mode a node is made with (0666 under 022 gives 0644), and bind()
    // takes no mode, so it is set again here.
    if (::chmod(p.constData(), mode) != 0)
        return QString("cannot set the mode of %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

QString makeDevice(const QString& path, unsigned major, unsigned minor)
{
    const QByteArray p = QFile::encodeName(path);
    ::unlink(p.constData());
    if (::mknod(p.constData(), S_IFCHR | 0600, makedev(major, minor)) == 0) return QString();
    return QString("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool relink(const QString& at, const QString& to)
{
    // symlink() refuses a name that exists, so a leftover goes first. The rename replaces `at`
    // whole: whoever looks it up meets the old target or the new one.
    const QByteArray next = QFile::encodeName(at + ".next");
    ::unlink(next.constData());
    return ::symlink(QFile::encodeName(to).constData(), next.constData()) == 0
           && ::rename(next.constData(), QFile::encodeName(at).constData()) == 0;
}

// gettid() runs on the constructing thread, so that is the one watched. `watcher` is declared last
// in the class, so the lock, the condition and `stop` exist before its thread uses them.
PipeWatch::PipeWatch(QString pipe, int safetyBound)
    : fifo(std::move(pipe)), bound(safetyBound), thread(::gettid()), watcher([this] { watch(); })
{
}

PipeWatch::~PipeWatch()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        stop = true;
    }
    wake.notify_all();
    watcher.join();
}

bool PipeWatch::sleepsOnAPipe() const
{
    QFile wchan(QString("/proc/self/task/%1/wchan").arg(thread));
    if (!wchan.open(QIODevice::ReadOnly)) return false;
    const QByteArray where = wchan.readAll();
    return where.contains("fifo") || where.contains("pipe") || where.contains("wait_for_partner");
}

void PipeWatch::watch()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(bound);
    std::unique_lock<std::mutex> hold(lock);
    while (!stop) {
        wake.wait_for(hold, std::chrono::milliseconds(50));
        if (stop) break;
        // Past the bound this lets every round through, wherever the thread sleeps, so `waited()`
        // then also reports plain slowness.
        if (!sleepsOnAPipe() && std::chrono::steady_clock::now() < until) continue;
        seen = true;
        // A writer lets a waiting open go on; the bytes, a waiting read. The pipe is
        // not the acting account's to write, so this thread alone takes back the
        // super-user's rights, where the test has them (the system call itself: the
        // C library's would change every thread).
        [[maybe_unused]] const long back = ::syscall(SYS_setresuid, -1, 0, -1);
        // Without a reader a non-blocking open for writing fails at once instead of hanging the
        // watcher; the next round tries again.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            static const char block[4096] = {};
            [[maybe_unused]] const ssize_t n = ::write(fd, block, sizeof block);
            ::close(fd);
        }
    }
}

}  // namespace planted
