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
#include "core/history/HistoryLookups.h"
#include "core/history/HistoryValues.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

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

// The history of a print that is about to go out. The run is first entered in
// the print journal (core/history/PrintJournal.h), and that entry committed, so a
// run stopped between the hand-off and the history commit is accounted for at
// the next start; the commit clears the entry, a run that sent nothing drops it.
// The rows are written before
// the first byte reaches the printer and committed only once the labels were
// sent, so the history never holds a print the printer did not take, and a
// database that cannot take the rows (another workstation holding its write lock
// past the busy wait, a read-only file or folder, a full disk) refuses the print
// before anything is sent. A short lock of another workstation is waited for.
// Unless committed, everything written is rolled back when it goes out of scope.
class PendingPrintHistory {
public:
    PendingPrintHistory();
    ~PendingPrintHistory();
    PendingPrintHistory(const PendingPrintHistory&) = delete;
    PendingPrintHistory& operator=(const PendingPrintHistory&) = delete;

    // Takes the write lock, runs `writeRows` and puts the changed pages into the
    // file. False after one message (PrintHistoryRefusedMessage), nothing kept.
    bool write(const std::function<void()>& writeRows);
    bool written() const { return group != nullptr; }
    // Writes the rows again in place of those written (the labels the printer took
    // were fewer than the rows counted); false after PrintHistoryFailedMessage,
    // nothing kept.
    bool rewrite(const std::function<void()>& writeRows);
    // Makes the rows last; false after PrintHistoryFailedMessage.
    bool commit();
    // Drops the rows (a send that failed or was cancelled).
    void rollback();

    struct Group;

private:
    std::unique_ptr<Group> group;
};

// Text of the message shown when a print is refused because its history cannot
// be written.
QString PrintHistoryRefusedMessage(const QString& description);

// At start: this workstation's runs left in doubt get their history written as a
// print. The runs resolved; a database that cannot take them leaves them for the
// next start (its message shown).
int ResolveRunsInDoubt();
// At login: tells the user once of the runs resolved at start (waybill, house,
// pieces), so the labels can be checked and the missing ones reprinted.
void TellRunsInDoubt();
