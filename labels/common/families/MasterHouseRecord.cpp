/*
 * Turns an entry's text boxes into the values its history rows are written from, and gathers or
 * measures the same boxes for the checks. The 4"x1.65" values are built on the general ones, so a
 * change there reaches both. The batch reprint takes the ordinary reprint job and replaces its
 * catalogues with copies that point to other forwarder bands.
 */
#include "MasterHouseRecord.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/families/MasterHouseCatalogue.h"

namespace masterhouse {

namespace {

qint32 count(const QString& box) { return values::ValInt(box); }

labels::NameBandTable batchForwarderBands(Dpi dpi)
{
    // A copy, so the single window's reprint keeps its own sizes.
    labels::NameBandTable t = forwarderBands(dpi, Run::Reprint);
    for (int band : dpi == Dpi::D300 ? QList<int>{4, 7} : QList<int>{2}) t[band][3] = QStringLiteral("15");
    return t;
}

// The catalogue with the forwarder name's bands swapped for `bands`.
labels::Catalogue withForwarderBands(labels::Catalogue c, const labels::NameBandTable* from,
                                     const labels::NameBandTable* bands)
{
    // Bands are recognised by the table's address, not its contents: an equal copy passed as
    // `from` would match nothing and leave the catalogue unchanged.
    for (labels::Step& step : c)
        for (labels::Effect& e : step.effects)
            if (e.kind == labels::Effect::Kind::Bands && e.bands == from) e.bands = bands;
    return c;
}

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
    // Widened before multiplying, so a large quantity is clamped instead of overflowing: 12 labels
    // give 60, but 500,000,000 would give 2,500,000,000, past 32 bits.
    r.Label = values::Clamp32(5 * qint64(qty));
    r.MTPCS = qty;
    r.SCRMTPCS = count(e.total);
    r.SCRHTPCS = count(e.htpcs);
    // An extra count enters only while its box is shown: 10 house pieces and 2 extra give HTPCS
    // 12, or 10 with the box hidden.
    if (e.htotalOn) {
        r.HTPCS = values::Clamp32(qint64(count(e.htpcs)) + (e.hextraShown ? count(e.hextra) : 0));
        r.SCRHEXTRA = e.hextraShown ? count(e.hextra) : 0;
    }
    if (e.totalOn) r.SCRMEXTRA = e.extraShown ? count(e.extra) : 0;
    r.houseTotalPrinted = e.htotalOn;
    r.masterTotalPrinted = e.totalOn;
    return r;
}

history::HistoryValues HistoryValuesOf165(const Entry& e, qint32 qty)
{
    history::HistoryValues r = HistoryValuesOf(e, qty);
    r.Label = 0;
    return r;
}

std::optional<labels::EntryProblem> NamesProblem(const Entry& e)
{
    // After trimming, 30 characters pass and 31 are refused. The title comes first, so when both
    // names are too long only the airline is reported.
    if (e.titleOn && e.title.trimmed().size() > 30) return labels::EntryProblem{AirlineTooLarge, {}};
    if (e.comName.trimmed().size() > 30) return labels::EntryProblem{ForwarderTooLarge, QStringLiteral("txtCom_name")};
    return std::nullopt;
}

QList<labels::LabelValue> PrintedValues(const Entry& e, const char* grossCaption)
{
    QList<labels::LabelValue> v{{"M.A.W.B #", e.mawb},         {"AIRLINE", e.title},
                               {"DESTINATION", e.dest},       {"TOTAL PCS", e.total},
                               {"TOTAL PCS", e.extra},        {"FORWARDERS NAME", e.comName},
                               {"H.A.W.B.#", e.hawb},         {"HOUSE DESTINATION", e.hdest},
                               {"HOUSE TOTAL PCS", e.htpcs},  {"HOUSE TOTAL PCS", e.hextra},
                               {"DEPARTURE", e.depa}};
    if (grossCaption) v.append({QString::fromLatin1(grossCaption), e.gross});
    v.append({{"START FROM:", e.startFrom}, {"PRINT QTY:", e.qty}});
    return v;
}

labels::PrintJob BatchReprintJob(const Entry& e)
{
    // Static because the catalogues keep bare pointers to these tables, which must outlive the
    // jobs made here.
    static const labels::NameBandTable bands300 = batchForwarderBands(Dpi::D300);
    static const labels::NameBandTable bands200 = batchForwarderBands(Dpi::D200);
    labels::PrintJob job = printJob(e, Run::Reprint);
    labels::SetCatalogue(job.profile, "masterhouse",
                         withForwarderBands(labelCatalogue(Dpi::D300, Run::Reprint),
                                            &forwarderBands(Dpi::D300, Run::Reprint), &bands300));
    labels::SetCatalogue(job.profile, "masterhouse200",
                         withForwarderBands(labelCatalogue(Dpi::D200, Run::Reprint),
                                            &forwarderBands(Dpi::D200, Run::Reprint), &bands200));
    return job;
}

}  // namespace masterhouse
