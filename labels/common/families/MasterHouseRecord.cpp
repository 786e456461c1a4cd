#include "MasterHouseRecord.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/MasterHouseCatalogue.h"

namespace masterhouse {

namespace {

qint32 count(const QString& box) { return values::ValInt(box); }

}  // namespace

history::HistoryValues HistoryValuesOf(const Entry& e, qint32 qty)
{
    history::HistoryValues r;
    r.MAWB = e.mawb.trimmed();
    r.HAWB = e.hawb.trimmed();
    r.MDEST = e.dest.trimmed();
    r.HDEST = e.hdest.trimmed();
    r.COM_NAME = e.comName.trimmed();
    r.USER = CurrentStaffName;
    r.SN = qty;
    r.Label = 5 * qty;
    r.MTPCS = qty;
    r.SCRMTPCS = count(e.total);
    r.SCRHTPCS = count(e.htpcs);
    if (e.htotalOn) {
        r.HTPCS = count(e.htpcs) + (e.hextraShown ? count(e.hextra) : 0);
        r.SCRHEXTRA = e.hextraShown ? count(e.hextra) : 0;
    }
    if (e.totalOn) r.SCRMEXTRA = e.extraShown ? count(e.extra) : 0;
    r.houseTotalPrinted = e.htotalOn;
    r.masterTotalPrinted = e.totalOn;
    return r;
}

std::optional<labels::EntryProblem> NamesProblem(const Entry& e)
{
    if (e.titleOn && e.title.trimmed().size() > 30) return labels::EntryProblem{AirlineTooLarge, {}};
    if (e.comName.trimmed().size() > 30) return labels::EntryProblem{ForwarderTooLarge, QStringLiteral("txtCom_name")};
    return std::nullopt;
}

QList<entry::LabelValue> PrintedValues(const Entry& e)
{
    return {{"M.A.W.B #", e.mawb},           {"AIRLINE", e.title},         {"DESTINATION", e.dest},
            {"TOTAL PCS", e.total},          {"TOTAL PCS", e.extra},       {"FORWARDERS NAME", e.comName},
            {"H.A.W.B.#", e.hawb},           {"HOUSE DESTINATION", e.hdest}, {"HOUSE TOTAL PCS", e.htpcs},
            {"HOUSE TOTAL PCS", e.hextra},   {"DEPARTURE", e.depa},        {"GROSS WEIGHT", e.gross},
            {"START FROM:", e.startFrom},    {"PRINT QTY:", e.qty}};
}

}  // namespace masterhouse
