/*
 * Each mapping fills a fresh drawn entry by plain copying through two shared templates, which work
 * on any source and label types whose fields carry the same names. The master-with-house label
 * passes through both, the others through one. The switches are read while the entry is built, so
 * a later change to them does not reach an entry already made.
 */
#include "DrawnEntries.h"

#include "core/FormEntry.h"

namespace {

// The master part of either label, with the title switch of the family `family`.
template <class Label, class Source>
void fillMaster(Label& label, const Source& e, const char* family)
{
    label.mawb = e.mawb;
    label.title = e.title;
    label.titleOn = ReadPrintCheck(QLatin1String(family), QStringLiteral("chkTitlep")).value_or(false);
    label.dest = e.dest;
    label.total = e.total;
    label.extra = e.extra;
    label.extraShown = e.extraShown;
    label.totalOn = e.totalOn;
}

// The house waybill's part of any label: forwarder, house waybill and its codes.
template <class Label, class Source>
void fillHouse(Label& label, const Source& e)
{
    label.comName = e.comName;
    label.hawb = e.hawb;
    label.hdest = e.hdest;
    label.depa = e.depa;
}

}  // namespace

namespace master {

drawn::MasterLabelEntry DrawnLabelOf(const Entry& e)
{
    drawn::MasterLabelEntry label;
    fillMaster(label, e, "frmMaster");
    return label;
}

}  // namespace master

namespace masterhouse {

drawn::MasterHouseLabelEntry DrawnLabelOf(const Entry& e)
{
    drawn::MasterHouseLabelEntry label;
    fillMaster(label, e, "frmFull");
    label.grossOn = ReadPrintCheck("frmFull", "chkCrossWeight").value_or(false);
    fillHouse(label, e);
    // The house's own pieces and extra stay apart from the master's total and extra, which
    // fillMaster has already set.
    label.htpcs = e.htpcs;
    label.hextra = e.hextra;
    label.hextraShown = e.hextraShown;
    label.htotalOn = e.htotalOn;
    label.gross = e.gross;
    return label;
}

}  // namespace masterhouse

namespace house {

drawn::HouseLabel45Entry DrawnLabel45Of(const HouseEntry& e, bool totalPlusExtra)
{
    drawn::HouseLabel45Entry label;
    fillHouse(label, e);
    label.gross = e.gross;
    // This label takes one finished total, worked out here from pieces, extra and the shown flag;
    // the small label gets the three separately.
    label.total = drawn::HouseLabelTotal(e.htpcs, e.hextra, e.hextraShown);
    label.totalOn = e.printTotal;
    // Chosen by the caller's print format, not read from the entry.
    label.totalPlusExtra = totalPlusExtra;
    return label;
}

drawn::SmallHouseLabelEntry DrawnSmallLabelOf(const HouseEntry& e)
{
    drawn::SmallHouseLabelEntry label;
    fillHouse(label, e);
    label.htpcs = e.htpcs;
    label.hextra = e.hextra;
    label.extraShown = e.hextraShown;
    label.totalOn = e.printTotal;
    return label;
}

}  // namespace house
