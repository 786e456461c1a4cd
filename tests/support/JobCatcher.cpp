/*
 * A worker thread polls the listener and every caught connection, gathering each one's bytes under
 * its descriptor until the sender closes. The finished bytes then move into `ended`, the one
 * container both threads touch, so the mutex guards it. Waiting callers poll a locked copy of that
 * list.
 */
#include "JobCatcher.h"
#include "LoopbackListener.h"
#include "WaitUntil.h"

#include <QDeadlineTimer>
#include <QThread>

#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

JobCatcher::JobCatcher(Mode mode) : mode(mode) {}

JobCatcher::~JobCatcher()
{
    // The flag must be set before the join, or the loop would never end; the listener is closed
    // last because the loop still polls it.
    stopping = true;
    if (worker.joinable()) worker.join();
    if (listener >= 0) ::close(listener);
}

bool JobCatcher::start()
{
    listener = ListenOnLoopback(16, &listenPort);
    if (listener < 0) return false;
    worker = std::thread([this] { loop(); });
    return true;
}

void JobCatcher::loop()
{
    std::map<int, QByteArray> open;  // connection -> bytes so far
    std::vector<int> held;
    char buf[8192];
    while (!stopping) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        for (const auto& [fd, bytes] : open) fds.push_back({fd, POLLIN, 0});
        // The 20 ms limit lets an idle loop notice `stopping`.
        if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                ++accepted;
                if (mode == Mode::Hold) held.push_back(c);
                else open.emplace(c, QByteArray());
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int fd = fds[i].fd;
            // Zero (sender closed) and an error both end the job, so a connection without data
            // counts as an empty job.
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                open[fd].append(buf, n);
                continue;
            }
            {
                std::lock_guard l(m);
                ended.append(open[fd]);
            }
            open.erase(fd);
            ::close(fd);
        }
    }
    for (const auto& [fd, bytes] : open) ::close(fd);
    for (int fd : held) ::close(fd);
}

QList<QByteArray> JobCatcher::jobs() const
{
    std::lock_guard l(m);
    return ended;
}

bool JobCatcher::waitForJobs(int n, int ms) const
{
    return WaitUntil([&] { return jobs().size() >= n; }, ms);
}

QList<QByteArray> JobCatcher::jobsSince(qsizetype before, int n, int ms) const
{
    // With `before` 2 and `n` 3 this waits for five ended jobs, then returns those from index 2
    // on.
    if (!waitForJobs(int(before) + n, ms)) return {};
    return jobs().mid(before);
}
