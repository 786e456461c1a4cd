/*
 * Plays the printer on one end of a pseudo-terminal pair or behind a loopback socket. One worker
 * thread reads; both loops pass their bytes to take(), which records them under the mutex, counts
 * the status questions and answers through `fd`. Only startSerial() opens `fd`, so on the socket
 * road alone questions are counted but not answered. The test's thread reads locked copies of the
 * record and steers the worker through atomics. The worker has to be joined before the descriptors
 * it polls are closed.
 */
#include "PrinterStandIn.h"
#include "LoopbackListener.h"
#include "TecStream.h"
#include "WaitUntil.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

// 16 characters, so it meets the 13 a full answer needs; the reply of Mode::Short has 7.
QByteArray PrinterStandIn::statusAnswer() { return QByteArrayLiteral("{WS00,00000000|}"); }

PrinterStandIn::PrinterStandIn() = default;

PrinterStandIn::~PrinterStandIn()
{
    stopping = true;
    if (worker.joinable()) worker.join();
    if (fd >= 0) ::close(fd);
    if (listener >= 0) ::close(listener);
    if (socat) {
        socat->terminate();
        if (!socat->waitForFinished(2000)) socat->kill();
        socat->waitForFinished(2000);
        delete socat;
    }
}

QString PrinterStandIn::programDevice() const { return dir.path() + "/ttyKELVANE"; }

bool PrinterStandIn::startSerial(QString* error)
{
    const QString printerEnd = dir.path() + "/ttyPRINTER";
    socat = new QProcess;
    socat->setProgram("socat");
    // Raw mode without echo passes bytes unchanged both ways; otherwise the terminal could turn
    // the CR that ends a status question into a newline.
    socat->setArguments({"pty,raw,echo=0,link=" + programDevice(), "pty,raw,echo=0,link=" + printerEnd});
    socat->start();
    if (!socat->waitForStarted(5000)) {
        if (error) *error = "socat: " + socat->errorString();
        return false;
    }
    // A started socat has not necessarily made its links yet, so both are awaited for up to 5
    // seconds. If the printer's is still missing, the open below fails and reports it.
    QDeadlineTimer deadline(5000);
    while (!(QFile::exists(programDevice()) && QFile::exists(printerEnd)) && !deadline.hasExpired())
        QThread::msleep(5);
    fd = ::open(QFile::encodeName(printerEnd).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = "printer end of the pty pair did not appear";
        return false;
    }
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    worker = std::thread([this] { serialLoop(); });
    return true;
}

bool PrinterStandIn::programEndHeldOpen() const
{
    // The entries of /proc/self/fd name the real terminal, such as /dev/pts/7, not the link to it,
    // so the link is resolved before comparing. No link means nothing to find.
    const QString end = QFileInfo(programDevice()).canonicalFilePath();
    if (end.isEmpty()) return false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == end) return true;
    return false;
}

void PrinterStandIn::vanish()
{
    stopping = true;
    if (worker.joinable()) worker.join();
    // Cleared again once the worker is gone, or the loop that comeBack() starts would end at once.
    stopping = false;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (socat) {
        socat->terminate();
        if (!socat->waitForFinished(5000)) socat->kill();
        socat->waitForFinished(2000);
        delete socat;
        // Keeps the destructor from deleting the process a second time.
        socat = nullptr;
    }
    // socat takes its links away as it ends; a killed one leaves them.
    QFile::remove(programDevice());
    QFile::remove(dir.path() + "/ttyPRINTER");
}

bool PrinterStandIn::startSocket(QString* error)
{
    listener = ListenOnLoopback(4, &port);
    if (listener < 0) {
        if (error) *error = QString("socket: %1").arg(errno);
        return false;
    }
    worker = std::thread([this] { socketLoop(); });
    return true;
}

void PrinterStandIn::setMode(Mode md, int delay)
{
    // The delay is stored before the mode, so a worker that sees Mode::Slow already finds the
    // delay meant for it.
    delayMs = delay;
    mode = md;
}

void PrinterStandIn::take(const char* data, qsizetype n)
{
    // Questions are counted under the lock but answered after it is released, so the sleep of
    // Mode::Slow does not hold up received() or the other readers.
    int answers = 0;
    {
        std::lock_guard l(m);
        bytes.append(data, n);
        for (;;) {
            const qsizetype at = bytes.indexOf(StatusQuestion, scanned);
            if (at < 0) {
                // A question has 6 bytes, so the last 5 may be the start of one split between
                // reads. With 10 bytes ending in "{WS", `scanned` becomes 5; once the rest
                // arrives, the search finds the question at 7. qMax keeps the position from going
                // negative while fewer than 5 bytes are there.
                scanned = qMax<qsizetype>(scanned, bytes.size() - 5);
                break;
            }
            scanned = at + 6;
            ++questions;
            ++answers;
        }
    }
    for (int i = 0; i < answers && fd >= 0; ++i) {
        QByteArray reply;
        switch (mode.load()) {
        case Mode::Answer: reply = statusAnswer(); break;
        case Mode::Short: reply = "{WS00|}"; break;
        case Mode::Slow:
            QThread::msleep(delayMs.load());
            reply = statusAnswer();
            break;
        case Mode::Silent:
        case Mode::Stalled: break;
        }
        if (!reply.isEmpty()) [[maybe_unused]] auto w = ::write(fd, reply.constData(), size_t(reply.size()));
    }
}

void PrinterStandIn::serialLoop()
{
    char buf[4096];
    while (!stopping) {
        // Unread bytes fill the terminal's buffers until the program's writes stall. The loop
        // still wakes every 5 ms to notice a new mode or the stop.
        if (mode == Mode::Stalled) {
            QThread::msleep(5);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) take(buf, n);
    }
}

void PrinterStandIn::socketLoop()
{
    char buf[4096];
    while (!stopping) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept(listener, nullptr, nullptr);
        if (c < 0) continue;
        // One connection is served to its end before the next is accepted. The short poll lets the
        // destructor stop the worker even while a client stays connected and silent.
        while (!stopping) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 20) <= 0) continue;
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            take(buf, n);
        }
        ::close(c);
        // Counted after the connection's last bytes went through take(), so when waitForJobs()
        // succeeds received() already holds them.
        ++finishedJobs;
    }
}

QByteArray PrinterStandIn::received() const
{
    std::lock_guard l(m);
    return bytes;
}

QByteArray PrinterStandIn::printed() const
{
    // Works on a copy of the whole record, so the record keeps its questions and one that came in
    // two reads is still taken out.
    QByteArray b = received();
    b.replace(StatusQuestion, "");
    return b;
}

int PrinterStandIn::statusQuestions() const
{
    std::lock_guard l(m);
    return questions;
}

void PrinterStandIn::clear()
{
    // These go back together: a `scanned` left beyond the emptied buffer would let new questions
    // pass uncounted. `finishedJobs` is not reset, so waitForJobs() goes on counting from the
    // object's start.
    std::lock_guard l(m);
    bytes.clear();
    scanned = 0;
    questions = 0;
}

bool PrinterStandIn::waitForBytes(qsizetype n, int ms) const
{
    return WaitUntil([&] { return received().size() >= n; }, ms, 2);
}

int PrinterStandIn::issuedLabels() const { return tec::parse(printed()).issuedLabels(); }

bool PrinterStandIn::waitForLabels(int labels, int ms) const
{
    return QTest::qWaitFor([&] { return issuedLabels() >= labels; }, ms);
}

bool PrinterStandIn::waitForPrinted(qsizetype n, int ms) const
{
    return QTest::qWaitFor([&] { return printed().size() >= n; }, ms);
}

bool PrinterStandIn::waitForJobs(int jobs, int ms) const
{
    return WaitUntil([&] { return finishedJobs >= jobs; }, ms);
}
