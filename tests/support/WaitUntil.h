#pragma once

#include <QDeadlineTimer>
#include <QThread>

// Polls a condition that another thread makes true (a stand-in's reader, a job
// catcher) until it holds or the time is up; true when it held in time.
template <typename Condition>
bool WaitUntil(Condition done, int ms, int stepMs = 5)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(stepMs);
    }
    return true;
}
