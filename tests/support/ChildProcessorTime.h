#pragma once
// Processor time, in milliseconds: what a process spent, whatever else ran on the
// machine and whatever the wall clock says.
#include <QtGlobal>

#include <ctime>
#include <sys/resource.h>

// That (user and system) of every child process this test has waited for so far.
inline qint64 childrenProcessorMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 + (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) / 1000;
}

// That of this process so far: what the program itself spent.
inline qint64 ownProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
