#pragma once
// What a member of a staff group can put under the name of a database's file in the
// folder the group shares, instead of a file: a named pipe, a UNIX socket, or (the
// super-user only) a device node. And a watch that tells whether this thread waited
// on such a pipe, and ends the wait, so that a program that waits fails its test
// instead of hanging the run.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace planted {

enum class Node { Pipe, Socket, Device };
inline const char* nameOf(Node n) { return n == Node::Pipe ? "named pipe" : n == Node::Socket ? "socket" : "device"; }

// Makes the node at `path` (nothing may stand there) with `mode`, owned by
// `uid`:`gid` when the test may give it away. A device node is a copy of
// /dev/null's and takes the super-user. Returns "" or why not.
QString make(const QString& path, Node node, mode_t mode, uid_t uid = uid_t(-1), gid_t gid = gid_t(-1));
// A device node at `path` (whatever stood there goes) with the numbers of a real
// device, 0600, for a look at what it is: takes the super-user. "" or why not.
QString makeDevice(const QString& path, unsigned major, unsigned minor);
// Puts a link at `at` to `to` in one step (a new link renamed over the name), as a
// member swapping what a name leads to would. False when it could not.
bool relink(const QString& at, const QString& to);

// Watches the thread that makes it, while it lives. A thread that sleeps in a named
// pipe's open or read (the kernel's own account of where it waits, not a timing)
// has waited; so has one that is still at its work after `safetyBound` seconds.
// The watch then opens the pipe for writing and gives it a block of bytes, which
// ends that wait, and keeps doing so until it ends (as the super-user where the
// test runs as one, whichever account the test acts as).
class PipeWatch {
public:
    explicit PipeWatch(QString pipe, int safetyBound = 120);
    ~PipeWatch();
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    bool waited() const { return seen.load(); }

private:
    void watch();
    bool sleepsOnAPipe() const;
    QString fifo;
    int bound;
    pid_t thread;
    std::atomic<bool> seen{false};
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread watcher;
};

}  // namespace planted
