#pragma once
// The process's memory as the bench reads it: its resident size (VmRSS) or its
// peak (VmHWM) in kilobytes, and the peak set back to the resident size, so that a
// figure's peak is its own.
#include <QByteArray>
#include <QFile>

inline long memoryKb(const char* field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline void resetMemoryPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
