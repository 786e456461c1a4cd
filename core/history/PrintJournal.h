#pragma once
// The print journal: every run is entered in PRINTJOURNAL of the main database,
// and that entry committed, before its first byte or job goes to the printer; the
// commit of the run's history removes it. So a run that a crash, a kill or a power
// cut stopped between the hand-off and the history commit is still known at the
// next start: its history writes, kept with the entry, are written then as a print
// (the next start piece and the reprint bounds see its pieces), and the next user
// to log in on that workstation is told once which waybill, house and pieces may
// not have come out. An entry names the program instance that made it: only one
// whose instance is gone is resolved, so another program still printing on the
// same computer keeps its run. Every workstation's pending entries keep their
// pieces reserved: the next-start look-ups count them (HistoryLookups.h).
#include "core/history/HistoryWriters.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace history {

// One WriteRows of a run: the row writes by name and the values they took.
struct JournalWrite {
    QStringList rows;
    HistoryValues values;
    Outcome outcome;
};

// Collects every WriteRows carried out while it lives (the innermost one only).
// A rehearsal writes nothing: each WriteRows reads the rows it would change and
// gives back the outcome it would have, so a run's waybill, house and pieces are
// known without a page of its rows written, journalled and written back.
class WriteCapture {
public:
    explicit WriteCapture(bool rehearse = false);
    ~WriteCapture();
    WriteCapture(const WriteCapture&) = delete;
    WriteCapture& operator=(const WriteCapture&) = delete;
    QList<JournalWrite> writes;
    const bool rehearse;

private:
    WriteCapture* outer;
};
// Whether the history writes now carried out are a rehearsal (WriteCapture): the
// writers of other tables that a print's history calls write nothing then either.
bool Rehearsing();
// Called by WriteRows for each group it carried out.
void NoteWrite(const QList<const RowWrite*>& writes, const HistoryValues& values, const Outcome& outcome);

struct JournalEntry {
    qint64 id = 0;
    QString state;  // "pending" or "resolved"
    QString window, mawb, hawb, user, workstation, instance;
    qint64 firstPiece = 0, lastPiece = 0;  // 0: the run numbers no pieces
    qint64 labels = 0;
    QList<JournalWrite> writes;
};

// The entry of a run from the writes its history makes: waybill, house, user,
// labels and the pieces they number.
JournalEntry EntryOf(const QString& window, const QList<JournalWrite>& writes);

// This workstation's name in the journal.
QString ThisWorkstation();

// The pending entries of every workstation for the waybill (blank: the house
// alone, with the house given), in the order they were made.
QList<JournalEntry> PendingRuns(db::Connection& c, const QString& mawb, const QString& hawb = QString());
// The pending entries of every workstation for houses alone (no waybill).
QList<JournalEntry> PendingHouseRuns(db::Connection& c);
// The house key of an entry's first write: house waybill, destination, user and
// forwarder as its rows store them.
struct HouseKeyOfEntry {
    QString hawb, hdest, user, comName;
};
HouseKeyOfEntry HouseKeyOf(const JournalEntry& e);

// Adds a pending entry (on the caller's transaction, when one is open); its id.
qint64 AddPendingRun(db::Connection& c, const JournalEntry& entry);
// Removes an entry: on the history commit, or when nothing of the run went out.
void ClearRun(db::Connection& c, qint64 id);
// Removes the pending entry `e` of this program (its id, workstation and instance
// all match): the pieces of a run that never went out, given back. An id alone
// could by then name another workstation's entry, should this one's insert have
// been rolled back.
void ClearOwnRun(db::Connection& c, const JournalEntry& e);
// Whether the pending entry `e` of this program stands in the database.
bool RunKept(db::Connection& c, const JournalEntry& e);
// The entries of a workstation (every state), in the order they were made.
QList<JournalEntry> JournalEntries(db::Connection& c, const QString& workstation);

// At start: each pending entry of `workstation` whose program instance is gone
// gets its history written as a print and becomes resolved, each in one
// transaction that reads the entry again first (another start may have resolved
// it meanwhile). An entry of a program still running is left alone. The entries
// resolved.
int ResolveRunsInDoubt(db::Connection& c, const QString& workstation);
// At login: the resolved entries of `workstation`, removed; the text telling the
// user about them (empty when there were none).
QString TakeRunsInDoubtNotice(db::Connection& c, const QString& workstation);
// What the notice says of one run.
QString RunInDoubtLine(const JournalEntry& e);
QString RunsInDoubtNotice(const QStringList& lines);

// A row write by its name, among every family's runs; nullptr when unknown.
const RowWrite* FindRowWrite(const QString& name);

}  // namespace history
