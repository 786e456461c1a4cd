#pragma once
// Starting the programs the installer hands work to (self-registering programs, the
// remote registrar, the data-access package, the removal program). A program is
// always named by its absolute path and given its arguments as a list: nothing is
// looked up on the search path and no shell reads a command text.
#include <QString>
#include <QStringList>

namespace instavo {

struct ProgramCall {
    QString program;        // absolute path
    QStringList arguments;
};

// Starts the program and returns at once; the process identifier, or 0 when it could
// not be started (`error` then says why). The desktop shows no window of ours for a
// hidden start, so `hidden` changes nothing here.
qint64 StartProgram(const ProgramCall& call, bool hidden, QString* error = nullptr);

// Starts the program and waits for its end (or, with `idleOnly`, only until it has
// started: this desktop has no "waiting for input" state to wait for). A time-out of 0
// or less waits without limit. True when the wait ended in time.
bool RunProgramAndWait(const ProgramCall& call, int timeoutMs, bool idleOnly, bool hidden);

}  // namespace instavo
