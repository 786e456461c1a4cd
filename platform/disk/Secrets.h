#pragma once
// A secret (the database key) lives in the program's memory only as long as it is
// used, and the process leaves no memory image behind that could hold one.
#include <QByteArray>

namespace secrets {

// Overwrites the bytes of `secret` (its whole allocation, what a shortening left
// beyond its end included) and empties it. A copy that shares the bytes is wiped
// with it; copies made elsewhere are not.
void wipe(QByteArray& secret);

// Holds a secret and wipes it when it goes out of scope, on every path.
class Wiped {
public:
    explicit Wiped(QByteArray secret) : bytes(std::move(secret)) {}
    ~Wiped() { wipe(bytes); }
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    const QByteArray& get() const { return bytes; }

private:
    QByteArray bytes;
};

// No core dump of this process: its size limit goes to 0, and the process is
// marked not dumpable (which also keeps other processes of the same user from
// reading its memory). Both are open to any process; nothing is left to report.
void turnOffCoreDumps();

}  // namespace secrets
