#pragma once
// The one print procedure of the master-with-house family on the printer-language
// road: an entry (typed into the window, a row of the sheet "masterhouse" or a
// queued house of the batch window) through the member's checks, its history
// values and its label job, with how the print ended. It shows nothing: the
// problems come back in order, and what the job asks goes through the talk.
#include "MasterHouse165.h"
#include "MasterHouseFamily.h"
#include "PrintedBefore.h"
#include "core/PrintTalk.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/PrintResult.h"

#include <QString>
#include <optional>

namespace masterhouse {

// Where the entry came from.
enum class Origin {
    Typed,     // the window's boxes, PRINT
    SheetRow,  // a row of a sheet run
    QueueRow,  // a queued house of a batch run
};

struct PrintRequest {
    Member member = Member::Full;
    // The 4"x1.65" unit's label (Member::Full165).
    mh165::Label label165 = mh165::Label::Barcode;
    Origin origin = Origin::Typed;
    // The pair's history as the caller has just read it (a sheet row reads it once
    // for its start piece); none: the procedure reads it.
    std::optional<printed::PairStart> known = std::nullopt;
    // A sheet row's destination that DEST lacks was already told (a Superior was
    // asked whether to add it): its refusal says nothing more.
    bool destinationTold = false;
    // A row of a sheet run: the parallel port the run chose at its first printed row.
    QString* runPort = nullptr;
    // A queued house: the queue's writer of the labels taken, called inside the
    // history's transaction, with the labels queued.
    batchrun::TakenWriter taken = {};
    qint32 queued = 0;
};

// The master of a batch window's queue as its print checks it (waybill,
// destination, title); the house waybill is checked for each queued house.
std::optional<labels::Problem> QueueMasterProblem(const Entry& e);

// A sheet row's destination that DEST lacks, as the row's one refusal.
QString UnknownDestinationMessage(const QString& code);

// Prints `e` as the request's member: its print checks, the history rows of a
// print (a sheet row's when it is one) and the label job, whose questions and
// notices go to `talk`. The next start is the piece after the labels recorded.
labels::PrintResult Print(const Entry& e, labels::PrintTalk& talk, const PrintRequest& request = {});

// Reprints the range of `e` (its start and quantity the range the reprint dialog
// accepted) as the request's member: the values that reach the printer and the
// names the label places (the 4"x1.65" label: its airline row) are checked, then
// the job with the rows of a reprint. The batch window's reprint places the
// forwarder name in bands of its own.
labels::PrintResult Reprint(const Entry& e, labels::PrintTalk& talk, const PrintRequest& request = {});

// The 4"x3" label (frmFull43), which keeps no history: its print checks, the
// airline and forwarder rows read for composing, and the job.
labels::PrintResult Print43(const Entry& e, labels::PrintTalk& talk);

// ---- the printer-driver road (frmFullocx, frmFullocxGrid) --------------------------

// What a drawn print of the 4"x5" master-with-house label draws and records.
struct DrawnRequest {
    bool reprint = false;
    qint32 first = 1;   // the first piece of the run
    qint32 count = 0;   // labels of the run
    // A queued house: the queue's writer of the labels taken, in the history's transaction.
    batchrun::TakenWriter taken = {};
    // A queued house: its pieces must still be free (another workstation may have
    // printed the master past them since the queue was numbered).
    bool queued = false;
};

// The rows of a new print of `printed` labels from piece `first` (the pair's
// PRINTREC and PRINTRECBAK rows and the report row), or of a reprint (the pair's
// PRINTREC row counts them again, MTPCS unchanged, and the report row). Throws
// db::Error; the pair's last piece afterwards (0 for a reprint).
qint64 WriteDriverPairRows(const Entry& e, bool reprint, qint32 first, qint32 printed);

// Composes the labels of `e` the request numbers, takes their history and hands
// them one by one to the current printer. The end as the drawn run gave it, its
// problems, the labels the spooler took and, after a new print recorded, the
// piece after the pair's last. A queued house whose pieces were printed meanwhile
// ends the run before anything is drawn (Stopped). The run is the print of the
// window `talk` speaks for: its progress and a start that moved are told there,
// and a run left in doubt is named by that window at the next start.
labels::PrintResult PrintDrawn(const Entry& e, labels::PrintTalk& talk, const DrawnRequest& request);

}  // namespace masterhouse
