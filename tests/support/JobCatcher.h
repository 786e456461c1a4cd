#pragma once
// A loopback socket that stands for a network label printer behind a raw CUPS queue
// (socket://127.0.0.1:port). Every connection the socket backend makes is one job;
// the catcher keeps each job's bytes apart. In Hold mode it takes connections but
// never reads nor closes them, so the queue's jobs stay in progress.
#include <QByteArray>
#include <QList>
#include <atomic>
#include <mutex>
#include <thread>

class JobCatcher {
public:
    enum class Mode { Catch, Hold };
    explicit JobCatcher(Mode mode = Mode::Catch);
    ~JobCatcher();
    JobCatcher(const JobCatcher&) = delete;
    JobCatcher& operator=(const JobCatcher&) = delete;

    // Listens on a free loopback port; false when it cannot.
    bool start();
    quint16 port() const { return listenPort; }

    // The jobs that have ended (connection closed by the sender), in arrival order.
    QList<QByteArray> jobs() const;
    // Connections taken so far (held ones included).
    int connections() const { return accepted; }
    // Waits (really, briefly) until `n` jobs have ended.
    bool waitForJobs(int n, int ms) const;
    // The jobs that ended after the first `before`, once `n` of them have; none
    // where they have not within `ms`.
    QList<QByteArray> jobsSince(qsizetype before, int n, int ms = 30000) const;

private:
    void loop();
    Mode mode;
    int listener = -1;
    quint16 listenPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    mutable std::mutex m;
    QList<QByteArray> ended;
    std::thread worker;
};
