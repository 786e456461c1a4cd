// The report engine's part in the program's start: the main window calls the
// printer choice when it loads. The reporter's windows register here as they come.
#include "ReportEngine.h"
#include "core/Globals.h"
#include "core/frmMDImain.h"

void register_reports()
{
    ::SelectTecPrinter = [] { reports::SelectTecPrinter(MainConnection); };
}
