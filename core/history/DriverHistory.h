#pragma once
// The print-history rows that only the printer-driver windows write, beside those
// of the other families: they are runs of the drawn road in the family-by-run table
// (HistoryWriters.h), so the drawn runs are written, journalled and resolved after a
// crash like every other run. The look-ups the drawn master windows count on are
// here too.
//
// frmMasterocx keeps the waybill's master-only row (no HAWB; the first in insertion
// order when there are several): a waybill printed only with houses gets a row of
// its own. Its piece counter MTPCS is the highest piece printed, never less than it
// was; its report row carries the waybill, destination, user and labels only. A
// reprint counts on the master-only row (any row of the waybill when it has none);
// a waybill without any row is refused. frmFullocx keeps the pair's PRINTREC and
// PRINTRECBAK rows; the pair's MTPCS is the last piece it printed, which continues
// the whole master's pieces, and its screen values are kept as typed whether the
// totals print or not. A pair reprint counts the labels on the pair's PRINTREC row
// only; a pair without a row is refused. The 4"x5" house windows' reprint rows (one
// PRINTREC row and its PRINTRECRPT twin, never marked printed, no PRINTRECBAK row)
// carry the house's next piece as it stood when the reprint began in PQTY.
#include "core/history/HistoryWriters.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

namespace history {

namespace rows {
// The drawn windows' own writers: frmMasterocx's SavePrintRecord is DriverMasterPrint,
// frmFullocx's SavePrintRecord is DriverPairPrint with PairPrintBackup (their report
// rows, SaveMasterPrintReport's, follow in the same run); the 4"x5" house windows'
// AddHousLocal is HouseDrawnReprint and AddHousLocalRpt HouseDrawnReprintReport.
extern const RowWrite DriverMasterPrint;       // frmMasterocx: the master-only row of a new print
extern const RowWrite DriverMasterReport;      // its report row, without screen values
extern const RowWrite DriverMasterReprint;     // a reprint on the waybill's row
extern const RowWrite DriverPairPrint;         // frmFullocx: the pair's PRINTREC row of a new print
extern const RowWrite DriverPairReprint;       // a reprint on the pair's PRINTREC row
extern const RowWrite HouseDrawnReprint;       // the 4"x5" house windows' reprint row
extern const RowWrite HouseDrawnReprintReport; // its PRINTRECRPT twin
}  // namespace rows

// The row of a waybill that the printer-driver master window counts on.
struct MasterRow {
    bool found = false;
    qint64 SN = 0;            // labels printed, reprints included
    qint64 PRINTONLY_QTY = 0; // labels newly printed
    qint64 MTPCS = 0;         // highest piece printed
};
// The waybill's master-only row.
MasterRow FindMasterOnlyRow(db::Connection& c, const QString& mawb);
// The row a master-only reprint counts on: the master-only row, else the first row
// of a house pair.
MasterRow FindReprintRow(db::Connection& c, const QString& mawb);

// The labels newly printed for a pair (PRINTONLY_QTY of its first PRINTREC row,
// empty as 0), reprints not counted; nothing when the pair has no row.
std::optional<qint64> PairNewLabels(db::Connection& c, const QString& mawb, const QString& hawb);

}  // namespace history
