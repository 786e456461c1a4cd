#pragma once
// A TEC label printer stand-in for tests. On the serial road it sits at one end of
// a pseudo-terminal pair made by socat (the program opens the other end); on the
// default-printer road it listens on a loopback socket, as a network printer that
// CUPS's socket backend feeds. It records every byte it receives and answers the
// status question "{WS|}" + CR as a TEC printer does, with a block of 13 or more
// characters; other modes stay silent, answer short, answer late or stop reading.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class QProcess;

class PrinterStandIn {
public:
    enum class Mode {
        Answer,   // answers every status question at once
        Silent,   // never answers
        Short,    // answers with fewer than 13 characters
        Slow,     // answers after delayMs
        Stalled,  // stops reading: the line stops draining
    };
    static constexpr const char* StatusQuestion = "{WS|}\r";
    static QByteArray statusAnswer();

    PrinterStandIn();
    ~PrinterStandIn();

    // Starts the pseudo-terminal pair; false with a reason in `error`.
    bool startSerial(QString* error = nullptr);
    // The device the program opens (a symbolic link to its pty end).
    QString programDevice() const;
    // The pseudo-terminal pair goes away, as a port whose cable is pulled, and its
    // name with it; comeBack() makes it anew under the same name.
    void vanish();
    // Whether this process holds the program's end of the pair open (a port the
    // program opened and has not closed).
    bool programEndHeldOpen() const;
    bool comeBack(QString* error = nullptr) { return startSerial(error); }
    // Listens on 127.0.0.1 on a free port; false with a reason.
    bool startSocket(QString* error = nullptr);
    quint16 socketPort() const { return port; }

    void setMode(Mode m, int delay = 0);
    QByteArray received() const;
    // What was received with every status question taken out.
    QByteArray printed() const;
    int statusQuestions() const;
    void clear();
    // Waits (really, briefly) until at least `n` bytes have arrived.
    bool waitForBytes(qsizetype n, int ms) const;
    // The labels of printed() that arrived whole, up to their issue command.
    int issuedLabels() const;
    // Waits, handling the events of this thread, until at least `labels` labels have
    // arrived whole: what a test then reads of them has all come, however slowly
    // the stand-in's reader gets its turns. False when they did not come in `ms`.
    bool waitForLabels(int labels, int ms = 30000) const;
    // The same until printed() holds at least `n` bytes (the stream without the
    // status questions that came before or between its parts).
    bool waitForPrinted(qsizetype n, int ms = 30000) const;
    // Socket road: waits until a connection has come and ended.
    bool waitForJobs(int jobs, int ms) const;

private:
    void serialLoop();
    void socketLoop();
    void take(const char* data, qsizetype n);
    QTemporaryDir dir;
    QProcess* socat = nullptr;
    int fd = -1;
    int listener = -1;
    quint16 port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<Mode> mode{Mode::Answer};
    std::atomic<int> delayMs{0};
    std::atomic<int> finishedJobs{0};
    mutable std::mutex m;
    QByteArray bytes;
    qsizetype scanned = 0;
    int questions = 0;
    std::thread worker;
};
