#pragma once
// A parallel printer for tests behind a named pipe with the smallest buffer the
// system allows: a thread of the test reads what a print hands off, takes `limit`
// bytes and then stops reading (paper out) until resumed; it can also be slow or
// stop now and then for longer than a hand-off waits.
#include "WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class StallingPrinter {
public:
    StallingPrinter(const QString& path, qsizetype limit) : limit(limit)
    {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        ::fcntl(fd, F_SETPIPE_SZ, 4096);
        worker = std::thread([this] {
            char buf[512];
            while (!stop) {
                ssize_t n = -1;
                {
                    // Read and kept in one step, so that a pipe found empty under the
                    // lock holds nothing that is on its way to `bytes`.
                    std::lock_guard l(m);
                    const qsizetype room =
                        resumed ? qsizetype(sizeof buf) : qMin<qsizetype>(sizeof buf, this->limit - bytes.size());
                    if (room > 0) n = ::read(fd, buf, size_t(room));
                    if (n > 0) bytes.append(buf, n);
                }
                if (n > 0) {
                    // Now and then the printer stops for longer than the hand-off waits.
                    if (pauses && QRandomGenerator::global()->bounded(40) == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(250));
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(slowMs > 0 ? slowMs.load() : 2));
                }
                if (slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slowMs.load()));
            }
        });
    }
    ~StallingPrinter()
    {
        stop = true;
        worker.join();
        ::close(fd);
    }
    void resume()
    {
        std::lock_guard l(m);
        resumed = true;
    }
    QByteArray received() const
    {
        std::lock_guard l(m);
        return bytes;
    }
    // Waits until the printer has taken all that its pipe holds, or holds as much
    // as it takes before it stops; false when that did not come within `ms`.
    bool drained(int ms = 20000) const
    {
        return WaitUntil([this] {
            std::lock_guard l(m);
            int queued = 0;
            if (::ioctl(fd, FIONREAD, &queued) != 0) return false;
            return queued == 0 || (!resumed && bytes.size() >= limit);
        }, ms);
    }
    void clear()
    {
        std::lock_guard l(m);
        bytes.clear();
    }
    std::atomic<int> slowMs{0};
    std::atomic<bool> pauses{false};

private:
    qsizetype limit;
    int fd = -1;
    bool resumed = false;
    std::atomic<bool> stop{false};
    mutable std::mutex m;
    QByteArray bytes;
    std::thread worker;
};

