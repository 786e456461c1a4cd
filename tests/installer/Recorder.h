#pragma once
// The record the stand-in program (standins/recorder.cpp) writes: one list of
// arguments per start.
#include "../support/WaitUntil.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace installer_test {

class Recorder {
public:
    explicit Recorder(const QString& file) : path(file)
    {
        QFile::remove(path);
        qputenv("STANDIN_RECORD", QFile::encodeName(path));
    }
    ~Recorder() { qunsetenv("STANDIN_RECORD"); }
    QString program() const { return QStringLiteral(RECORDER); }

    QList<QStringList> calls() const
    {
        QFile f(path);
        QList<QStringList> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        QStringList current;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line == "--") {
                out << current;
                current.clear();
            } else {
                current << line;
            }
        }
        return out;
    }
    // A program started without waiting writes its record a moment later.
    bool waitForCalls(int n) const
    {
        return WaitUntil([&] { return calls().size() >= n; }, 5000);
    }

private:
    QString path;
};

}  // namespace installer_test
