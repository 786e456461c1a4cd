#pragma once
// The print history of the printer-driver master windows. Each writer writes the
// rows of one print or reprint and throws db::Error on a failure; the window runs
// it inside WritePrintHistory, after the spooler took the labels, with the number
// of labels it took, so the rows, the report row and the counter move together.
//
// frmMasterocx keeps the waybill's master-only row (no HAWB; the first in insertion
// order when there are several): a waybill printed only with houses gets a row of its
// own. Its piece counter MTPCS is the highest piece printed, never less than it was.
#include "MasterCatalogue.h"

#include <QString>

namespace driverhistory {

// The master-only row of a waybill, for the checks before a print.
struct MasterRow {
    bool found = false;
    qint64 SN = 0;            // labels printed, reprints included
    qint64 PRINTONLY_QTY = 0; // labels newly printed
    qint64 MTPCS = 0;         // highest piece printed
};
MasterRow FindMasterOnlyRow(const QString& mawb);
// The row a reprint counts on: the master-only row, else the first row of a house pair.
MasterRow FindReprintRow(const QString& mawb);

// A new print of `printed` labels from piece `first`: the master-only row (added or
// updated) and the report row. Returns the row's MTPCS afterwards.
qint64 SaveMasterOnlyPrint(const master::Entry& entry, qint64 first, qint32 printed);

// A reprint of `printed` labels: the master-only row (any row of the waybill when it
// has none) counts them as printed again, its MTPCS unchanged, and the report row.
void SaveMasterOnlyReprint(const master::Entry& entry, qint32 printed);

}  // namespace driverhistory
