#pragma once
// A parallel printer for tests behind a named pipe with the smallest buffer the
// system allows: a thread of the test reads what a print hands off, takes `limit`
// bytes and then stops reading (paper out) until resumed; it can also be slow or
// stop now and then for longer than a hand-off waits.
#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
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
                qsizetype room;
                {
                    std::lock_guard l(m);
                    room = resumed ? qsizetype(sizeof buf) : qMin<qsizetype>(sizeof buf, this->limit - bytes.size());
                }
                const ssize_t n = room > 0 ? ::read(fd, buf, size_t(room)) : -1;
                if (n > 0) {
                    std::lock_guard l(m);
                    bytes.append(buf, n);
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

