#pragma once
// Where the print menu and the three label-size pickers lead: one table of every
// button with the window it opens on each printer road, single entry or batch.
// The printer-language road is UseTecPrinter true; "batch" is a tbl_Setting row
// whose BatchPrint is true, and no row counts as single entry. An empty target
// opens nothing.
#include <QList>
#include <QString>

struct PickerRoute {
    const char* picker;   // window of the button
    const char* button;   // objectName of the button
    const char* caption;
    const char* languageSingle;
    const char* languageBatch;
    const char* driverSingle;
    const char* driverBatch;
    bool stampsActivity;  // the button stamps the activity before it goes on
};

// Every row of the table, in the pickers' button order.
const QList<PickerRoute>& PickerRoutes();
QList<PickerRoute> PickerRoutesOf(const QString& picker);

// True when the target of the row depends on tbl_Setting.BatchPrint.
bool RouteReadsBatchSetting(const PickerRoute& route);
// The target on the given road and entry mode ("" = nothing opens).
QString RouteTarget(const PickerRoute& route, bool printerLanguage, bool batch);
// tbl_Setting.BatchPrint of the first row; false when the table is empty.
bool BatchPrintSetting();
// The target for the current road, reading tbl_Setting only when it matters.
QString ResolveRoute(const PickerRoute& route);
