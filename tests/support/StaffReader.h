#pragma once
// Another workstation that reads the staff table (as its login does) every
// `everyMs` milliseconds while it lives, on a connection of its own in a thread of
// its own, and counts the reads the database refused: a read that waited longer
// than `waitMs` for a lock counts as refused. The wait is far shorter than the
// program's own, and far longer than one short commit's syncs on a busy disk:
// only a lock held across the hand-off outlasts it.
#include "platform/db/Database.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class StaffReader {
public:
    StaffReader(const QString& mainFile, const QByteArray& key, int everyMs = 100, int waitMs = 500)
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
