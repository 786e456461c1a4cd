// The report engine's part in the program's start: the main window calls the
// printer choice when it loads, and the reporter's windows register by name.
#include "ReportEngine.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "frmQuery.h"
#include "frmReport.h"
#include "frmRpttitle.h"

void register_reports()
{
    ::SelectTecPrinter = [] { reports::SelectTecPrinter(MainConnection); };
    windows::registerWindow("frmReport", [] { return new frmReport; });
    windows::registerWindow("frmRpttitle", [] { return new frmRpttitle; });
    windows::registerWindow("frmQuery", [] { return new frmQuery; });
    windows::markChild("frmQuery");
}
