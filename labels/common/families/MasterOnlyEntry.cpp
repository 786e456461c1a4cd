#include "MasterOnlyEntry.h"

#include "MasterChecks.h"
#include "platform/sheet/Sheet.h"

namespace master {

std::optional<labels::EntryProblem> CheckMaster(const Entry& e)
{
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, {}}, labels::MasterOnly45Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    return labels::CheckMasterQuantity({e.startFrom, e.total, e.extra, e.qty}, labels::MasterOnly45Family().quantity);
}

Entry ReadSheetRow(const sheet::Table& t, int row)
{
    Entry e;
    e.mawb = t.text(row, "MAWB#");
    e.comName = t.text(row, "FORWARDERS_NAME");
    e.dest = t.text(row, "DESTINATION");
    e.total = sheet::countText(t.value(row, "TOTAL_PCS1"));
    e.extra = sheet::countText(t.value(row, "TOTAL_PCS2"));
    e.totalOn = sheet::flagTicked(t.value(row, "PrintTOTAL_PCS"));
    e.qty = sheet::countText(t.value(row, "PRINT_QTY"));
    return e;
}

}  // namespace master
