#pragma once
// A serial line that sends at its baud rate, for ports whose device takes every byte
// at once (the pseudo-terminal of the printer stand-in): it answers the port's
// question how many handed-on bytes the line still holds, as a UART's queue would,
// and counts how often it was asked.
#include <QElapsedTimer>
#include <QtGlobal>

class PacedLine {
public:
    explicit PacedLine(qint64 baud, int bitsPerChar = 10) : charsPerSecond(double(baud) / bitsPerChar) {}
    // Bytes not yet sent of the `handedOn` bytes given to the line so far.
    qint64 queued(qint64 handedOn)
    {
        ++asked;
        if (!clock.isValid()) clock.start();
        const double now = clock.nsecsElapsed() / 1e9;
        if (sent >= double(taken)) lastIdle = now;  // the line was idle until these came
        sent = qMin(double(handedOn), sent + (now - lastIdle) * charsPerSecond);
        lastIdle = now;
        taken = handedOn;
        return qMax<qint64>(0, handedOn - qint64(sent));
    }
    int questions() const { return asked; }
    // Seconds the line takes for `bytes`.
    double lineSeconds(qint64 bytes) const { return bytes / charsPerSecond; }

private:
    double charsPerSecond;
    QElapsedTimer clock;
    double sent = 0;
    double lastIdle = 0;
    qint64 taken = 0;
    int asked = 0;
};
