#pragma once
// Another workstation that reads the staff table (as its login does) every
// `everyMs` milliseconds while it lives, on a connection of its own in a thread of
// its own, and counts the reads the database refused: a read that waited longer
// than `waitMs` for a lock counts as refused. The wait is far longer than one short
// commit's syncs on a disk and a processor however busy, so that no verdict depends
// on the load: whether a lock is held across a hand-off is asked by
// `WritableWhileHeld` at a moment the test knows the hand-off to be under way.
#include "platform/db/Database.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// Whether another workstation could take the whole database for itself (as a
// writer's commit must) while this program stands where it is: called from the
// thread that holds the program's print still (its printer stalled, its spooler's
// call not returned), it waits up to `waitMs` for the locks of other readers to
// pass. A lock this program holds across that moment is never given up meanwhile,
// so it refuses, whatever the load. `why` says the engine's refusal.
inline bool WritableWhileHeld(const QString& mainFile, const QByteArray& key, QString* why, int waitMs = 10000)
{
    try {
        const db::ConnectionPtr c = db::Connection::open(mainFile, key, db::Connection::Mode::OpenExisting, waitMs);
        c->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        c->execute(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const db::Error& e) {
        if (why) *why = e.description();
        return false;
    }
}

class StaffReader {
public:
    StaffReader(const QString& mainFile, const QByteArray& key, int everyMs = 100, int waitMs = 10000)
    {
        conn = db::Connection::open(mainFile, key, db::Connection::Mode::OpenExisting, waitMs);
        worker = std::thread([this, everyMs] {
            while (!stopping) {
                try {
                    conn->scalar(QStringLiteral("SELECT COUNT(*) FROM STAFF"));
                    ++read;
                } catch (const db::Error& e) {
                    std::lock_guard l(m);
                    why << e.description();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
            }
        });
    }
    ~StaffReader() { stop(); }
    void stop()
    {
        stopping = true;
        if (worker.joinable()) worker.join();
    }
    int reads() const { return read; }
    QStringList refused() const
    {
        std::lock_guard l(m);
        return why;
    }

private:
    db::ConnectionPtr conn;
    std::atomic<bool> stopping{false};
    std::atomic<int> read{0};
    mutable std::mutex m;
    QStringList why;
    std::thread worker;
};
