#include "Activity.h"

#include "Connections.h"
#include "CoreTestSeams.h"
#include "Globals.h"
#include "PrintScreens.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>

namespace {
int activeRuns = 0;

ProgramEnder& enderStore()
{
    static ProgramEnder e = [] { QCoreApplication::exit(0); };
    return e;
}

// Whole minutes on the clock since the epoch: the difference of two of these is
// the number of minute boundaries passed between the two moments, midnight or not.
qint64 minuteIndex(const QDateTime& t)
{
    const qint64 s = t.toSecsSinceEpoch();
    return s >= 0 ? s / 60 : -((-s + 59) / 60);
}
}  // namespace

void MarkActivity() { LastActivityTime = ui::now(); }

bool IdleTimeExpired()
{
    if (!MainConnection || !LastActivityTime.isValid()) return false;
    qint64 minutes = 0;
    try {
        db::Recordset rs = MainConnection->query("SELECT QuitSystemTime FROM tblQuitSystemTime ORDER BY rowid");
        if (rs.eof()) return false;
        minutes = values::FieldInt(rs.value("QuitSystemTime"));
    } catch (const db::Error&) {
        // A setting that cannot be read never ends the program.
        return false;
    }
    if (minutes <= 0) return false;
    return minuteIndex(ui::now()) - minuteIndex(LastActivityTime) > minutes;
}

RunGuard::RunGuard() : RunGuard(WithinRun)
{
    if (activeRuns == 1) labels::ShowStatusLine(QString());
}
RunGuard::RunGuard(Within)
{
    ++activeRuns;
    // A run may wait for a printer: no read lock of the shared files goes into it.
    db::ReadScope::releaseAll();
}
RunGuard::~RunGuard() { --activeRuns; }
bool RunInProgress() { return activeRuns > 0; }

void IdleWatch::tick()
{
    if (!pending && !IdleTimeExpired()) return;
    if (RunInProgress()) {
        pending = true;
        return;
    }
    pending = false;
    EndProgram();
}

void EndProgram() { enderStore()(); }

ProgramEnder setProgramEnder(ProgramEnder ender)
{
    ProgramEnder old = enderStore();
    enderStore() = ender ? std::move(ender) : ProgramEnder([] { QCoreApplication::exit(0); });
    return old;
}
