/*
 * Decides which window a picker button opens, from a constant table with four window names per
 * row. ResolveRoute first asks whether single and batch names differ in the row, queries the
 * setting only if they do, and then lets RouteTarget choose by printer road and entry mode. The
 * table is the only place that ties buttons to windows.
 */
#include "PickerRoutes.h"

#include "Connections.h"
#include "Globals.h"
#include "Values.h"

namespace {

// picker, button, caption, language single, language batch, driver single, driver batch, stamps
const QList<PickerRoute> Table = {
    {"frmPrintmenu", "cmdMasteronly", "Print Master Only",
     "frmSelMaster", "frmSelMaster", "frmSelMaster", "frmSelMaster", true},
    {"frmPrintmenu", "cmdMasterhouse", "Print Master with House",
     "frmSelFull", "frmSelFull", "frmFullocx", "frmFullocxGrid", true},
    {"frmPrintmenu", "cmdHouseonly", "Print House Only",
     "frmSelhouse", "frmSelhouse", "frmSelhouse", "frmSelhouse", true},

    {"frmSelMaster", "cmdMaster45", "4\"x5\" Label",
     "frmMaster", "frmMaster", "frmMasterocx", "frmMasterocx", false},
    {"frmSelMaster", "cmdFull4165", "4\"x1.65\" Label",
     "frmMaster165", "frmMaster165", "", "", false},

    {"frmSelFull", "cmdFull45", "4\"x5\" Label",
     "frmFull", "frmFullGrid", "frmFullocx", "frmFullocxGrid", true},
    {"frmSelFull", "cmdFull43", "4\"x3\" Label",
     "frmFull43", "frmFull43", "frmFull43", "frmFull43", false},
    {"frmSelFull", "cmdFull4165", "4\"x1.65\" Label (Logo)",
     "frmTlFull", "frmTlFull", "frmTlFull", "frmTlFull", false},
    {"frmSelFull", "cmdBarcode165", "4\"x1.65\" Label (Barcode)",
     "frmFull165", "frmFull165", "frmFull165", "frmFull165", false},

    {"frmSelhouse", "cmdHouse45", "4\"x5\" Label (Barcode)",
     "frmHouse45", "frmHouse45Grid", "frmHouse45ocx", "frmHouse45ocxGrid", true},
    {"frmSelhouse", "cmdHouse43", "4\"x3\" Label (Barcode)",
     "frmHouse43", "frmHouse43Grid", "frmHouse43ocx", "frmHouse43ocxgrid", true},
    {"frmSelhouse", "cmdHouse42", "4\"x2\" Label (Barcode)",
     "frmHouse42", "frmHouse42Grid", "frmHouse42ocx", "frmHouse42ocxGrid", true},
    {"frmSelhouse", "cmdHouse41", "4\"x1.65\" Label",
     "frmHouse41", "frmHouse41Grid", "frmHouse41ocx", "FrmHouse41ocxGrid", true},
};

}  // namespace

const QList<PickerRoute>& PickerRoutes() { return Table; }

QList<PickerRoute> PickerRoutesOf(const QString& picker)
{
    QList<PickerRoute> out;
    // Picker names match in any letter case, and an unknown picker gives an empty list. The copied
    // rows still point at the table's string literals, which live as long as the program.
    for (const PickerRoute& r : Table)
        if (picker.compare(r.picker, Qt::CaseInsensitive) == 0) out << r;
    return out;
}

bool RouteReadsBatchSetting(const PickerRoute& route)
{
    // Compares the text, since equal literals need not share an address. Both roads are checked
    // whichever is in use: cmdMasterhouse differs only on the driver road, yet gives true on
    // either.
    return qstrcmp(route.languageSingle, route.languageBatch) != 0
        || qstrcmp(route.driverSingle, route.driverBatch) != 0;
}

QString RouteTarget(const PickerRoute& route, bool printerLanguage, bool batch)
{
    // For cmdHouse45, the driver road with batch on gives frmHouse45ocxGrid.
    if (printerLanguage) return QString::fromLatin1(batch ? route.languageBatch : route.languageSingle);
    return QString::fromLatin1(batch ? route.driverBatch : route.driverSingle);
}

bool BatchPrintSetting()
{
    // Ordering by rowid fixes which row counts when the table holds several.
    db::Recordset rs = MainConnection->query("SELECT BatchPrint FROM tbl_Setting ORDER BY rowid LIMIT 1");
    return !rs.eof() && values::FieldBool(rs.value("BatchPrint"));
}

QString ResolveRoute(const PickerRoute& route)
{
    // The short circuit skips the query for rows such as cmdMaster45, whose single and batch names
    // agree, so batch staying false cannot change their target.
    const bool batch = RouteReadsBatchSetting(route) && BatchPrintSetting();
    return RouteTarget(route, UseTecPrinter, batch);
}
