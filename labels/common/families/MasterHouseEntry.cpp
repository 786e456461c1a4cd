#include "MasterHouseEntry.h"

#include "MasterChecks.h"
#include "labels/common/families/HouseEntry.h"
#include "platform/sheet/Sheet.h"

namespace masterhouse {

std::optional<labels::EntryProblem> CheckMaster(const Entry& e)
{
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, labels::MasterHouse45Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    return labels::CheckMasterQuantity({e.startFrom, e.total, e.extra, e.qty}, labels::MasterHouse45Family().quantity);
}

std::optional<labels::EntryProblem> CheckHouse(const Entry& e, const QString& numberBox)
{
    house::HouseFields f;
    f.hawb = e.hawb;
    f.hdest = e.hdest;
    f.depa = e.depa;
    f.comName = e.comName;
    f.checkDeparture = true;
    return house::CheckHouseFields(f, numberBox);
}

Entry ReadSheetRow(const sheet::Table& t, int row, const SheetRowBoxes& boxes)
{
    Entry e;
    e.mawb = t.text(row, "MAWB#");
    e.comName = t.text(row, "FORWARDERS_NAME");
    e.dest = t.text(row, "DESTINATION");
    e.total = sheet::countText(t.value(row, "TOTAL_PCS1"));
    if (boxes.extra) e.extra = sheet::countText(t.value(row, "TOTAL_PCS2"));
    e.totalOn = sheet::flagTicked(t.value(row, 5));
    e.hawb = t.text(row, "HAWB#");
    e.hdest = t.text(row, "HOUSE_DEST");
    e.htpcs = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS1"));
    if (boxes.hextra) e.hextra = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS2"));
    e.htotalOn = sheet::flagTicked(t.value(row, "Print_HOUSE_TOTAL_PCS"));
    e.depa = t.text(row, "DEPARTURE");
    if (boxes.gross) e.gross = t.text(row, "GROSS_WEIGHT");
    e.qty = sheet::countText(t.value(row, "PRINT_QTY"));
    return e;
}

}  // namespace masterhouse
