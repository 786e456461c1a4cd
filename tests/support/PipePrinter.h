#pragma once
// A parallel printer for tests behind a named pipe: a thread of the test reads
// everything a hand-off writes into it and keeps it, every job after the other.
// A port's device is never a file, so a test's "printer" is such a pipe (outside
// the database folder) rather than a file the copy would write over.
#include "WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

class PipePrinter {
public:
    // `mode`: who may print to it (0666: every account). `atFirstBytes`, when given,
    // runs on the reader's thread as the first bytes come, before they are kept (the
    // printer's moment for another workstation to act). The reader's end is open
    // before this returns, so a print never finds the pipe without a reader, and the
    // reader never waits for a writer that does not come.
    explicit PipePrinter(const QString& path, mode_t mode = 0600, std::function<void()> atFirstBytes = {})
        : path(path), firstBytes(std::move(atFirstBytes))
    {
        ::unlink(QFile::encodeName(path).constData());
        ::mkfifo(QFile::encodeName(path).constData(), mode);
        ::chmod(QFile::encodeName(path).constData(), mode);
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        worker = std::thread([this] {
            char buf[8192];
            while (!stop) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                // Read and kept in one step, so that a pipe found empty under the lock
                // holds nothing that is on its way to `bytes`.
                std::lock_guard l(m);
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0 && bytes.isEmpty() && firstBytes) std::exchange(firstBytes, {})();
                if (n > 0) bytes.append(buf, n);
                // A writer that went away leaves the pipe hung up: read on once it
                // comes back, without spinning meanwhile.
                else if (n == 0) reopen();
            }
        });
    }
    ~PipePrinter()
    {
        stop = true;
        worker.join();
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
    }
    PipePrinter(const PipePrinter&) = delete;
    PipePrinter& operator=(const PipePrinter&) = delete;

    // Everything received, once the pipe holds nothing more (a hand-off that
    // ended has handed every byte to this reader).
    QByteArray received() const
    {
        WaitUntil([this] {
            std::lock_guard l(m);
            int queued = 0;
            return ::ioctl(fd, FIONREAD, &queued) == 0 && queued == 0;
        }, 20000);
        std::lock_guard l(m);
        return bytes;
    }

    // Forgets what was received so far (once the pipe holds nothing more).
    void clear()
    {
        received();
        std::lock_guard l(m);
        bytes.clear();
    }

private:
    void reopen()
    {
        // The new reader is there before the old one goes, so a writer never finds none.
        const int again = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (again < 0) return;
        ::close(fd);
        fd = again;
    }

    const QString path;
    int fd = -1;
    std::atomic<bool> stop{false};
    std::function<void()> firstBytes;
    mutable std::mutex m;
    QByteArray bytes;
    std::thread worker;
};
