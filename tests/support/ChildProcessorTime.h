#pragma once
// The processor time (user and system) of every child process this test has waited
// for so far, in milliseconds: what a child spent, whatever else ran on the machine.
#include <QtGlobal>

#include <sys/resource.h>

inline qint64 childrenProcessorMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 + (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) / 1000;
}
