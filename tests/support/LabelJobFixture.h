#pragma once
// The realistic label jobs the label tests share: the demo waybill filled into the
// entry of each label family, the printer settings a job reads, and one expansion
// of a template through a family's catalogue. Header only: a test that includes it
// links the label libraries it uses.
#include "core/OutputRoad.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/families/MasterCatalogue.h"
#include "labels/common/families/MasterHouseCatalogue.h"

#include <QString>

namespace labeljob {

// The master of the demo jobs: Cathay Pacific 160 1234 5675 to Hong Kong, 20+2
// pieces with its total printed, for the forwarder ORIENT FREIGHT (the names are
// those of the demo reference data). Both master entries have these fields.
template <typename MasterEntry>
void fillDemoMaster(MasterEntry& e)
{
    e.mawb = "16012345675";
    e.dest = "HKG";
    e.title = "CATHAY PACIFIC";
    e.comName = "ORIENT FREIGHT";
    e.total = "20";
    e.extra = "2";
    e.totalOn = true;
}

// The demo master, its title printed, with one house KVR-880123 of 10+2 pieces to
// Hong Kong, its total printed, from Frankfurt; 125.5 kg gross, pieces 7 on, twelve
// labels. The 4"x3" label takes the same entry; it carries neither the gross weight
// nor the pieces.
inline masterhouse::Entry masterHouseEntry()
{
    masterhouse::Entry e;
    fillDemoMaster(e);
    e.titleOn = true;
    e.hawb = "KVR-880123";
    e.hdest = "HKG";
    e.htpcs = "10";
    e.hextra = "2";
    e.htotalOn = true;
    e.depa = "FRA";
    e.gross = "125.5";
    e.startFrom = "7";
    e.qty = "12";
    return e;
}

// The demo master alone: pieces 21 on, two labels, the forwarder printed by name.
// The airline title is off.
inline master::Entry masterEntry()
{
    master::Entry e;
    fillDemoMaster(e);
    e.startFrom = "21";
    e.qty = "2";
    return e;
}

// The house alone on the 4"x5" house label, in the serial style: pieces 21 to 32
// of 120 with its total printed and the gross weight, the forwarder printed.
inline house45::Job house45Job()
{
    house45::Job j;
    j.entry.comName = "ORIENT FREIGHT";
    j.entry.hawb = "KVR-880123";
    j.entry.hdest = "HKG";
    j.entry.depa = "FRA";
    j.entry.htpcs = "120";
    j.entry.hextraShown = false;
    j.entry.printTotal = true;
    j.entry.gross = "125.5";
    j.entry.startFrom = "21";
    j.entry.pqty = "12";
    j.intPrintPCS = 0;
    return j;
}

// The printer settings of a job that does not read them from an installation:
// printer, output, baud, status question, density, sensor, mode, speed, ribbon.
inline TecRow tecRow() { return {"300DPI", "temp.tmp", "9600", false, "+05", "0", "C", "3", "1"}; }

// The template of `column` expanded through a family's catalogue with the values
// of a job, as a print run expands it.
inline labels::Expansion expand(const QString& column, const QString& templateText, const labels::Catalogue& catalogue,
                                const labels::LabelValues& values, const TecRow& tec = tecRow())
{
    return labels::ExpandLabelTemplate(column, templateText, catalogue, values, tec);
}

// What an expansion sends, as one text; a refusal as "refused: " and its message.
inline QString sent(const labels::Expansion& x)
{
    return x.ok() ? x.commands.join(QString()) : "refused: " + x.refusal;
}

}  // namespace labeljob
