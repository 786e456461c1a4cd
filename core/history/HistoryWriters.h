#pragma once
// The print-history writers as data: each row write names its table, how it
// finds the row it changes (or that it always adds one), the columns of a new
// row and the columns it changes in a found one, each column with the value of
// the print it takes. Each family's runs are lists of such writes, and one
// routine carries any list out on a connection. Nothing here knows a window.
//
// A list's rows are one group: a transaction of their own, or a savepoint inside
// the transaction the caller holds, so a failure (db::Error) leaves none of them.
// P_DATE and printdate come from the clock.
#include "core/history/HistoryValues.h"

#include <QList>
#include <QVariant>

namespace db { class Connection; }

namespace history {

// Where a column's value comes from. "Trimmed" texts are stored without
// surrounding blanks; "AsGiven" ones as the record holds them.
enum class Value {
    Null, Zero, One, Five, Blank, Today, Now,
    Mawb, MawbAsGiven, Hawb, HawbAsGiven,
    HawbWhenGiven,        // the record's HAWB, only when it is not blank
    Mdest, MdestAsGiven, Hdest, HdestAsGiven, ComName, ComNameAsGiven, TypedComName,
    User, Sn, Mtpcs, Pqty, Label, PrintedFlag, ReprintQty,
    ScrMtpcs, ScrMextra, ScrHtpcs, ScrHextra, Htpcs,
    HtpcsNonZero,         // HTPCS, only when it is not 0
    HtpcsIfPrinted,       // HTPCS, only while the house total is printed
    ScrHextraIfPrinted,   // SCRHEXTRA, only while the house total is printed
    ScrMextraIfPrinted,   // SCRMEXTRA, only while the master total is printed
    TypedMextra, TypedHextra,  // the extra pieces as typed, totals printed or not
    FiveTimesSn,          // master rows: 5 per label
    TwoTimesSn,           // the 4"x1.65" master-with-house print's back-up rows: 2 per label
    SnTimesLength,        // house rows: labels times the label length
    MtpcsTimesLength,     // house back-up rows: the piece figure times the label length
    PrintedPieces,        // SN, or 0 for a reprint (it prints no new piece)
    PrintOnlyPieces,      // SN, only when reprint_qty is 0
    LastPiece,            // the master-only run's last piece
    PairLastPiece,        // startFrom - 1 (or the waybill's highest piece) + SN
    HighestPiece,         // the highest MTPCS of the waybill's PRINTREC rows now
    ResetPiece,           // resetTo - 1
};

// How a found row's column changes. The "IfGiven" forms leave it alone when the
// value is empty (null); a new row leaves out every empty value.
enum class Op {
    Set,
    SetIfGiven,
    Add,         // an empty column counts as 0
    AddIfGiven,
    RaiseTo,     // the larger of the column (empty: 0) and the value
};

// How a write finds the row it changes. MAWB and HAWB are compared trimmed.
enum class Match {
    Append,             // always adds a row
    FirstOfPair,        // first row of the waybill and house
    FirstMasterRow,     // first row of the waybill without a house
    FirstMasterFirst,   // first row of the waybill, rows without a house first
    ReportRow,          // first row of the waybill and USER (and house, when given)
    EveryWaybillRow,    // every row of the waybill
};

// Whether a found row is changed.
enum class When { Always, SameDay /* its P_DATE is today */ };

// What a write does when it finds no row and adds none: nothing, or it refuses
// the run (db::Error) because a reprint has no print to count on.
enum class Missing { Skip, RefuseWaybill, RefuseHouse };

struct Column {
    const char* name;
    Value value;
    Op op = Op::Set;
};

struct RowWrite {
    const char* name;
    const char* table;
    Match match;
    QList<Column> insert;  // empty: a row that is not found is not added
    QList<Column> update;  // empty: a found row stays as it is
    When when = When::Always;
    bool counter = false;  // the row whose MTPCS is the run's last piece
    Missing missing = Missing::Skip;
};

// The row writes, by what they record.
namespace rows {
// AddHousePrintRecord is HousePrint then HousePrintBackup, AddHousePrintReport is
// HousePrintReport: a house print's run writes the three, in this order.
extern const RowWrite HousePrint;        // PRINTREC row of a house print (the house's next piece in PQTY)
extern const RowWrite HousePrintBackup;  // its PRINTRECBAK row (the piece figure, not the labels)
extern const RowWrite HousePrintReport;  // its PRINTRECRPT row (the columns of the PRINTREC row)
extern const RowWrite HouseReprint;      // PRINTREC row of a house reprint
extern const RowWrite ReprintReport;     // PRINTRECRPT row of a house reprint, from its record
extern const RowWrite HouseReprintReport; // the house windows' reprint report row
extern const RowWrite MasterReport;      // the accumulated PRINTRECRPT row of a waybill and user
extern const RowWrite PairPrint;         // master-with-house: the pair's PRINTREC row
extern const RowWrite PairPrintBackup;   // the pair's PRINTRECBAK row
extern const RowWrite PairPrintBackup165; // the same on the 4"x1.65" label: 2 per label
extern const RowWrite PairReprint;       // a reprint on the pair's PRINTREC row
extern const RowWrite PairReprintBackup; // a reprint on the pair's PRINTRECBAK row
extern const RowWrite MasterPrint;       // master-only: the waybill's counter row
extern const RowWrite MasterReprint;     // master-only: a reprint on the waybill's first row
extern const RowWrite MasterOlderPrint;  // master-only older print: the day's labels on the row
extern const RowWrite CounterReset;      // every PRINTREC row of the waybill
}  // namespace rows

struct RunRows {
    Family family;
    Run run;
    QList<const RowWrite*> rows;
    Road road = Road::Language;
};

// Every family's runs on both roads with their row writes, in the order they are
// written.
const QList<RunRows>& Runs();
// The writes of one run; empty when the family has no such run on that road.
QList<const RowWrite*> RowsOf(Family family, Run run, Road road = Road::Language);

// Whether the database can refuse a row the writers give it on its own: only a
// trigger can (the history's tables hold no constraint that their values could
// break), where every other refusal (busy, read-only, full, a failing disk) is of
// the file, which any commit meets alike.
bool RowsCanBeRefused(db::Connection& c);

// Carries the writes out, in order, as one group; throws db::Error.
Outcome WriteRows(db::Connection& c, const QList<const RowWrite*>& writes, const HistoryValues& values);
// WriteRows of one run; throws db::Error also for a run the family does not have.
Outcome WriteRun(db::Connection& c, Family family, Run run, const HistoryValues& values,
                 Road road = Road::Language);

// The group of one writer or print: a transaction of its own when none is open,
// otherwise a savepoint inside the caller's transaction. Rolled back unless
// committed.
class RowGroup {
public:
    explicit RowGroup(db::Connection& c);
    ~RowGroup();
    void commit();
    RowGroup(const RowGroup&) = delete;
    RowGroup& operator=(const RowGroup&) = delete;

private:
    db::Connection& conn;
    bool own;
    bool done = false;
};

}  // namespace history
