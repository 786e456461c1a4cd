#pragma once
// The print history: every print and reprint leaves rows in PRINTREC (the piece
// counters), PRINTRECBAK (a back-up row per print) and PRINTRECRPT (the rows the
// reports sum up). The rows each family's runs write are described in
// core/history; the entry points below carry them out on MainConnection with the
// logged-in user's staff name.
//
// Every writer works on MainConnection and throws db::Error on a failure; none
// shows a message of its own. A print's rows belong together: run all of them
// inside one WritePrintHistory call, which commits them as one transaction, or
// rolls every one of them back and tells the user when any of them fails.
// Quantities are 32-bit. The rows' P_DATE and printdate come from the clock.
#include "core/PrintTalk.h"
#include "core/history/HistoryLookups.h"
#include "core/history/HistoryValues.h"

#include <QString>
#include <array>

namespace history { struct JournalEntry; }
#include <functional>
#include <memory>
#include <optional>

// The report row of a master or master-with-house print or reprint: one row per
// waybill, user and (when HAWB is not empty) house, accumulated over their prints.
// Call it after the window's own PRINTREC row of this print is written: a new
// report row starts its MTPCS at the waybill's highest PRINTREC MTPCS, which then
// already holds this print's pieces. A reprint (Printed, or reprint_qty above 0)
// adds no pieces to MTPCS, since it prints no piece beyond the last one printed.
void SaveMasterPrintReport(const PrintRecord& record);

// A PRINTRECRPT row for a house reprint.
void AddReprintReport(const PrintRecord& record);

// The rows of one run of a family on a road (core/history), USER being
// CurrentStaffName. A print's counter row gives the run's last piece. Throws
// db::Error; run it inside WritePrintHistory or a job's pending history.
history::Outcome RecordRun(history::Family family, history::Run run, history::HistoryValues values,
                           history::Road road = history::Road::Language);

// A master counter reset: SN and MTPCS := resetTo - 1 on every PRINTREC row of the
// waybill, house rows included, in one transaction. The rows changed; throws db::Error.
int ResetMasterCounter(const QString& mawb, qint32 resetTo);

// Runs `writeRows` (the writers of one print) as one transaction on MainConnection.
// On any failure everything it wrote is rolled back, a message box gives the
// error's description and that nothing was recorded, and the result is false; the
// caller then leaves its piece counters where they were. Inside a transaction the
// caller already holds, the rows join it (a savepoint), so an outer rollback still
// removes them.
bool WritePrintHistory(const std::function<void()>& writeRows);

// Text of the message shown when a print's history could not be written.
QString PrintHistoryFailedMessage(const QString& description);

// Text of the message when the history of a print whose labels went out could not
// be written: `run` names their waybill, house and pieces, which stay reserved and
// are recorded at the program's next start on this workstation.
QString HistoryNotRecordedMessage(const QString& description, const QString& run);

// The history of a print that is about to go out, in two short commits with no
// lock held while the printer or the spooler takes the labels.
//
// reserve, just before the first byte or job goes out: one transaction works out
// the run's rows (read, not written, so the entry is all it writes; written and
// taken back where the database could refuse them itself, HistoryWriters.h),
// checks that the pieces they number are still free, and commits the run's entry in
// the print journal (core/history/PrintJournal.h), which holds its pieces reserved
// for every workstation. A database that cannot take it (another workstation holding its
// write lock past the busy wait, a read-only file or folder, a full disk), or
// pieces that another print took since the window showed its start, refuse the
// print with one problem before anything is sent.
//
// It shows nothing: its refusals and a failed commit are given back (problems()),
// and a start that moved is told through the print's talk.
//
// commit, once the printer took the labels (or may have: a run in doubt): one
// transaction clears the entry and writes the rows. When it fails the entry stays
// pending and is written at the next start. release drops the entry of a run that
// sent nothing.
class PendingPrintHistory {
public:
    PendingPrintHistory();
    ~PendingPrintHistory();
    PendingPrintHistory(const PendingPrintHistory&) = delete;
    PendingPrintHistory& operator=(const PendingPrintHistory&) = delete;

    // False after one refusal in problems() (PrintHistoryRefusedMessage, or
    // StartMovedMessage once `talk` was told where the next print starts now),
    // nothing kept. `writeRows` is kept as the rows the commit writes. The entry
    // names the window of the print's `talk` (PrintTalk::windowName).
    bool reserve(const std::function<void()>& writeRows, labels::PrintTalk* talk = nullptr);
    bool reserved() const { return group != nullptr; }
    // The rows the commit writes in place of those reserved (the printer took
    // fewer labels); nothing is written now.
    void writeInstead(const std::function<void()>& writeRows);
    // Writes the rows and clears the entry. False with HistoryNotRecordedMessage
    // in problems(), or HistoryMayNotBeRecordedMessage when whether the failed
    // commit took effect cannot be read back (commitKnown() false). A commit that
    // failed yet took effect (the disk failed as the journal was closed) is true,
    // with HistoryCommitInDoubtMessage in problems().
    bool commit();
    bool commitKnown() const { return known; }
    // What the last reserve, commit or release has to tell (empty when it went
    // through without a fault).
    const labels::Problems& problems() const { return told; }
    // Drops the entry: nothing of the run went out. False, with
    // NotPrintedPiecesKeptMessage in problems(), when the entry may stand still:
    // the program's next reservation gives its pieces back.
    bool release();
    // The waybill, house and pieces of the run reserved last, as the journal names them.
    QString runLine() const;
    // Tells `talk` where the next print of the run's waybill or house starts now
    // (after a run in doubt, which the window does not count).
    void showNextStart(labels::PrintTalk& talk) const;

    struct Group;

private:
    std::unique_ptr<Group> group;
    std::shared_ptr<const history::JournalEntry> run;
    labels::Problems told;
    bool known = true;
};

// Text of the refusal when another print took the run's pieces since the window
// showed its start: `next` is where the next print starts now.
QString StartMovedMessage(const QString& what, qint64 first, qint64 next);

// Text of the message of a run whose labels may still come out (the printer
// stopped or the copy was stopped after part of it went out): `why` says what
// happened, `run` names its waybill, house and pieces; `recorded` false: their
// history could not be written now and is written at the next start; nothing:
// whether it was written now is not known. `what` leads the pieces in place of
// the printer's text (what holds the labels that may come out).
QString RunInDoubtMessage(const QString& why, const QString& run, std::optional<bool> recorded = true,
                          const QString& what = {});

// Text of the message of a print whose history commit failed and yet took effect:
// `run` is named, as a power cut could still undo it (the next start then records it).
QString HistoryCommitInDoubtMessage(const QString& description, const QString& run);
// Text of the message of a print whose history commit failed, when whether it took
// effect cannot be read back.
QString HistoryMayNotBeRecordedMessage(const QString& description, const QString& run);

// Text of the message shown when a print is refused because its history cannot
// be written.
QString PrintHistoryRefusedMessage(const QString& description);
// The same when the reservation's commit failed and may have taken effect all the
// same: its pieces are named, kept until the program gives them back.
QString PrintHistoryRefusedKeptMessage(const QString& description, const QString& run);
// Text of the message of a run that sent nothing whose reservation could not be
// given back.
QString NotPrintedPiecesKeptMessage(const QString& run);

// At start: this workstation's runs left in doubt get their history written as a
// print. The runs resolved; a database that cannot take them leaves them for the
// next start (its message shown).
int ResolveRunsInDoubt();
// At login: tells the user once of the runs resolved at start (waybill, house,
// pieces), so the labels can be checked and the missing ones reprinted.
void TellRunsInDoubt();
