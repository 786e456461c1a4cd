#pragma once
// A serial line that sends at its baud rate, for ports whose device takes every byte
// at once (the pseudo-terminal of the printer stand-in): it answers the port's
// question how many handed-on bytes the line still holds, as a UART's queue would,
// and keeps its answers.
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#include <algorithm>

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
        const qint64 left = qMax<qint64>(0, handedOn - qint64(sent));
        answers.append(left);
        return left;
    }
    int questions() const { return asked; }
    // How many answers said the line held at most `bytes`.
    qsizetype answersUpTo(qint64 bytes) const
    {
        return std::count_if(answers.cbegin(), answers.cend(), [bytes](qint64 a) { return a <= bytes; });
    }
    // Seconds the line takes for `bytes`.
    double lineSeconds(qint64 bytes) const { return bytes / charsPerSecond; }

private:
    double charsPerSecond;
    QElapsedTimer clock;
    double sent = 0;
    double lastIdle = 0;
    qint64 taken = 0;
    int asked = 0;
    QList<qint64> answers;
};
