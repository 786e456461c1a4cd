#pragma once
// The print history of the printer-driver master windows, beside the writers of
// the other families. Each writer writes the rows of one print or reprint as one
// group (a transaction of its own, or a savepoint inside the caller's) and throws
// db::Error on a failure; the window runs it inside WritePrintHistory, after the
// spooler took the labels, with the number of labels it took as SN, so the rows,
// the report row and the counter move together.
//
// frmMasterocx keeps the waybill's master-only row (no HAWB; the first in insertion
// order when there are several): a waybill printed only with houses gets a row of
// its own. Its piece counter MTPCS is the highest piece printed, never less than it
// was. frmFullocx keeps the pair's PRINTREC and PRINTRECBAK rows; the pair's MTPCS
// is the last piece it printed, which continues the whole master's pieces.
#include "HistoryWriters.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

namespace history {

namespace rows {
// frmMasterocx: the waybill's master-only row of a new print (its screen values
// too; no forwarder).
extern const RowWrite DriverMasterPrint;
// frmFullocx: the pair's PRINTREC row of a new print, its screen values as typed
// whether the totals print or not; HTPCS only while the house total prints.
extern const RowWrite DriverPairPrint;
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

// frmMasterocx, a new print: `v` holds MAWB, MDEST, USER, SN (labels taken),
// lastPiece, SCRMTPCS and SCRMEXTRA; the report row gets the waybill, destination,
// user and labels only. Returns the row's MTPCS afterwards.
qint64 WriteDriverMasterPrint(db::Connection& c, const HistoryValues& v);
// frmMasterocx, a reprint of v.SN labels: the master-only row (any row of the
// waybill when it has none) counts them as printed again, MTPCS unchanged, and the
// report row. A waybill without any row is refused (db::Error).
void WriteDriverMasterReprint(db::Connection& c, const HistoryValues& v);

// frmFullocx, a new print: the pair's PRINTREC row (values `pair`, startFrom the
// first piece of the run), its PRINTRECBAK row and the report row (`report`).
// Returns the pair's MTPCS afterwards, the last piece printed.
qint64 WriteDriverPairPrint(db::Connection& c, const HistoryValues& pair, const HistoryValues& report);
// frmFullocx, a reprint of v.SN labels: the pair's PRINTREC row (SN, Label,
// Printed, reprint_qty; MTPCS and PRINTRECBAK unchanged) and the report row. A pair
// without a row is refused (db::Error).
void WriteDriverPairReprint(db::Connection& c, const HistoryValues& v);

}  // namespace history
