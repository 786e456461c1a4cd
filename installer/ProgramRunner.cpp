#include "ProgramRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace instavo {
namespace {

// Only an absolute path names a program: a bare name would be found wherever the
// search path happens to lead.
bool runnable(const ProgramCall& call, QString* error)
{
    if (QDir::isAbsolutePath(call.program) && QFileInfo(call.program).isFile()) return true;
    if (error) *error = QStringLiteral("Program not found: %1").arg(call.program);
    return false;
}

}  // namespace

qint64 StartProgram(const ProgramCall& call, bool /*hidden*/, QString* error)
{
    if (!runnable(call, error)) return 0;
    QProcess p;
    p.setProgram(call.program);
    p.setArguments(call.arguments);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    qint64 pid = 0;
    if (!p.startDetached(&pid)) {
        if (error) *error = p.errorString();
        return 0;
    }
    return pid;
}

bool RunProgramAndWait(const ProgramCall& call, int timeoutMs, bool idleOnly, bool /*hidden*/)
{
    // A program only waited for until it runs goes on after the installer stops waiting.
    if (idleOnly) return StartProgram(call, true) != 0;
    if (!runnable(call, nullptr)) return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(call.program, call.arguments);
    const int limit = timeoutMs <= 0 ? -1 : timeoutMs;
    // A program still running past the time-out is stopped with the wait.
    return p.waitForStarted(limit) && p.waitForFinished(limit);
}

}  // namespace instavo
