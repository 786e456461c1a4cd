/*
 * Returns the shared globals to their unset state in one call: connections are released, texts
 * emptied, the printer switch lowered and the last activity time made invalid.
 */
#include "Globals.h"

#include "Connections.h"
#include "CoreTestSeams.h"

void ResetSharedState()
{
    MainConnection.reset();
    CompanyConnection.reset();
    DatabaseFolder.clear();
    CurrentStaffId.clear();
    CurrentStaffName.clear();
    CurrentUserType.clear();
    CurrentLoginId.clear();
    UseTecPrinter = false;
    LastActivityTime = QDateTime();
    CallerFormName.clear();
    ReportDataConnection.reset();
    ReportLocalConnection.reset();
    DatabaseKind.clear();
    ShortDateFormat.clear();
    TimeFormat.clear();
    SqlDateTimeFormat.clear();
}
