#include "Activity.h"

#include "Globals.h"
#include "Values.h"
#include "platform/ui/Ui.h"

namespace {
int activeRuns = 0;
}

void MarkActivity() { LastActivityTime = ui::now(); }

bool IdleTimeExpired()
{
    if (!MainConnection || !LastActivityTime.isValid()) return false;
    db::Recordset rs = MainConnection->query("SELECT QuitSystemTime FROM tblQuitSystemTime ORDER BY rowid");
    if (rs.eof()) return false;
    const qint64 minutes = values::FieldInt(rs.value("QuitSystemTime"));
    if (minutes <= 0) return false;
    return LastActivityTime.secsTo(ui::now()) >= minutes * 60;
}

RunGuard::RunGuard() { ++activeRuns; }
RunGuard::~RunGuard() { --activeRuns; }
bool RunInProgress() { return activeRuns > 0; }
