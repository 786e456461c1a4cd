#include "PrintHistory.h"

#include "Connections.h"
#include "Globals.h"
#include "WindowRegistry.h"
#include "core/history/PrintJournal.h"
#include "core/history/HistoryWriters.h"
#include "platform/ui/Ui.h"

#include <QStringList>
#include <utility>

namespace {

db::Connection& writableMainDb()
{
    if (!MainConnection) throw db::Error(QStringLiteral("The main database is not open."));
    ReopenWhereWritableAgain();
    return *MainConnection;
}

using history::HistoryValues;
using history::WriteRows;
namespace rows = history::rows;

}  // namespace

void SaveMasterPrintReport(const PrintRecord& record)
{
    WriteRows(writableMainDb(), {&rows::MasterReport}, HistoryValues(record));
}

void AddReprintReport(const PrintRecord& record)
{
    WriteRows(writableMainDb(), {&rows::ReprintReport}, HistoryValues(record));
}

history::Outcome RecordRun(history::Family family, history::Run run, history::HistoryValues values,
                           history::Road road)
{
    values.USER = CurrentStaffName;
    return history::WriteRun(writableMainDb(), family, run, values, road);
}

int ResetMasterCounter(const QString& mawb, qint32 resetTo)
{
    HistoryValues v;
    v.MAWB = mawb;
    v.resetTo = resetTo;
    return history::WriteRun(writableMainDb(), history::Family::MasterOnly, history::Run::Reset, v).changed;
}

QString PrintHistoryFailedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history of this job was not recorded.");
}

QString HistoryNotRecordedMessage(const QString& description, const QString& run)
{
    return QStringLiteral("The print history of this job was not recorded.\n") + description
           + QStringLiteral("\n\nThese labels went out to the printer:\n") + run
           + QStringLiteral("\n\nThey will be recorded as printed when the program starts next on this computer.");
}

namespace {
// Commits `t`. A commit that fails while its transaction is still open took no
// effect (it is rolled back); one that failed after the engine ended the
// transaction itself (the disk failed as the journal was written, synced or
// closed) may have: `uncertain` is set then.
void commitTelling(db::Transaction& t, db::Connection& c, bool& uncertain)
{
    try {
        t.commit();
    } catch (...) {
        uncertain = !c.inTransaction();
        throw;
    }
}

QString describe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->description();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

bool WritePrintHistory(const std::function<void()>& writeRows)
{
    try {
        db::Connection& c = writableMainDb();
        history::RowGroup group(c);
        writeRows();
        group.commit();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

QString PrintHistoryRefusedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history cannot be written, so nothing was printed.");
}

// The history of a run on its way out: its journal entry, committed before the
// hand-off, and the rows to write after it. Inside a transaction the caller holds
// (which already has the write lock, and whose end decides what stays) there is
// no entry of its own: the rows join that transaction under a savepoint.
struct PendingPrintHistory::Group {
    explicit Group(db::Connection& c) : conn(c), own(!c.inTransaction()) {}
    ~Group() { drop(); }
    db::Connection& conn;
    bool own;                   // false: inside the caller's transaction
    bool joined = false;        // the rows written under the caller's savepoint
    bool instead = false;       // other rows than those reserved are to be written
    std::function<void()> rows;
    history::JournalEntry entry;

    // Nothing of the run went out: its rows and its entry go. False when the entry
    // may still stand (it could not be given back).
    bool drop()
    {
        try {
            if (joined) {
                joined = false;
                conn.execute(QStringLiteral("ROLLBACK TO pending_rows"));
                conn.execute(QStringLiteral("RELEASE pending_rows"));
            }
        } catch (...) {
            // The caller's transaction ends it.
        }
        if (!entry.id) return true;
        const bool gone = giveBack();
        // One that stays is given back at this program's next reservation.
        if (!gone) KeptUnprinted().append(entry);
        entry.id = 0;
        return gone;
    }

    // Removes the entry; true once it is known to be gone. A commit that failed
    // may have taken effect all the same (the disk failed as the journal was
    // closed), so what the database holds is read back.
    bool giveBack()
    {
        try {
            db::Transaction t(conn);
            history::ClearOwnRun(conn, entry);
            t.commit();
            return true;
        } catch (...) {
        }
        try {
            return !history::RunKept(conn, entry);
        } catch (...) {
            return false;
        }
    }

    // Entries of this program's runs that never went out and could not be given
    // back when they ended.
    static QList<history::JournalEntry>& KeptUnprinted()
    {
        static QList<history::JournalEntry> kept;
        return kept;
    }
};

namespace {

// Where the next print of the run's waybill or house starts now, with every
// committed print and every other workstation's reservation counted; 0 when the
// run numbers no pieces.
qint64 nextFreePiece(db::Connection& c, const history::JournalEntry& e)
{
    if (e.firstPiece <= 0) return 0;
    if (!e.mawb.isEmpty()) return history::NextStartPiece(c, e.mawb);
    if (e.hawb.isEmpty()) return 0;
    const history::HouseKeyOfEntry k = history::HouseKeyOf(e);
    return history::NextHousePiece(c, k.hawb, k.hdest, k.user, k.comName);
}

// The run's pieces were taken by another print since its window showed them.
struct StartMoved {
    QString what;
    qint64 first = 0, next = 0;
};
}  // namespace

QString StartMovedMessage(const QString& what, qint64 first, qint64 next)
{
    return QStringLiteral("Piece %1 of %2 has been printed meanwhile by another print, so nothing was printed.\n"
                          "START FROM now shows %3: press PRINT again to print from there.")
        .arg(first)
        .arg(what)
        .arg(next);
}

QString RunInDoubtMessage(const QString& why, const QString& run, std::optional<bool> recorded, const QString& what)
{
    const QString recordedText = !recorded ? QStringLiteral("\n\nThese labels are recorded as printed now or at the next start.")
                                 : *recorded ? QStringLiteral("\n\nThese labels are recorded as printed.")
                                             : QStringLiteral("\n\nThese labels will be recorded as printed at the next start.");
    return why + QStringLiteral("\n\n")
           + (what.isEmpty() ? QStringLiteral("What the printer already holds of this print may still come out when it is back:")
                             : what)
           + QStringLiteral("\n") + run + recordedText + QStringLiteral(" Please check them and reprint the missing ones.");
}

QString HistoryCommitInDoubtMessage(const QString& description, const QString& run)
{
    return QStringLiteral("The print history of this job was recorded, but the disk reported an error as it was "
                          "written:\n")
           + description
           + QStringLiteral("\n\nShould the disk lose it (a power cut before it kept it), these labels are recorded as "
                            "printed when the program starts next on this computer:\n")
           + run;
}

QString HistoryMayNotBeRecordedMessage(const QString& description, const QString& run)
{
    return QStringLiteral("The print history of this job may not have been recorded.\n") + description
           + QStringLiteral("\n\nThese labels went out to the printer:\n") + run
           + QStringLiteral("\n\nWhat is not recorded now is recorded as printed when the program starts next on this "
                            "computer.");
}

QString PiecesKeptMessage(const QString& lead, const QString& run)
{
    return lead + QStringLiteral("\n") + run
           + QStringLiteral("\n\nThe program gives them back at its next print; should it end before, they are "
                            "recorded as printed when it starts next on this computer.");
}

QString PrintHistoryRefusedKeptMessage(const QString& description, const QString& run)
{
    return PiecesKeptMessage(description + QStringLiteral("\n\nNothing was printed, but the print history may have "
                                                          "kept these pieces reserved:"),
                             run);
}

QString NotPrintedPiecesKeptMessage(const QString& run)
{
    return PiecesKeptMessage(QStringLiteral("Nothing of this print went out, but the print history could not give "
                                            "its pieces back:"),
                             run);
}

PendingPrintHistory::PendingPrintHistory() = default;
PendingPrintHistory::~PendingPrintHistory() = default;

bool PendingPrintHistory::reserve(const std::function<void()>& writeRows, labels::PrintTalk* talk)
{
    release();
    run.reset();
    told.clear();
    std::unique_ptr<Group> g;
    bool uncertain = false;
    try {
        db::Connection& c = writableMainDb();
        g = std::make_unique<Group>(c);
        g->rows = writeRows;
        if (!g->own) {
            c.execute(QStringLiteral("SAVEPOINT pending_rows"));
            g->joined = true;
            writeRows();
            group = std::move(g);
            return true;
        }
        // One short transaction: the rows are worked out under the write lock, read
        // and not written (they tell the entry its waybill, house and pieces), the
        // pieces are checked to be still free, and the entry is committed: the entry
        // is all it writes, as a page changed and taken back under a savepoint would
        // still be journalled and written at the commit. The file's refusals meet
        // the entry as they would the rows; a database that can refuse the rows
        // themselves (a trigger) has them written and taken back, so that its
        // refusal too comes before anything is sent. Taking the lock waits out a
        // short lock of another workstation.
        db::Transaction reservation(c);
        // Earlier runs of this program that never went out give their pieces back.
        QList<history::JournalEntry>& unprinted = Group::KeptUnprinted();
        for (const history::JournalEntry& e : unprinted) history::ClearOwnRun(c, e);
        const qsizetype givenBack = unprinted.size();
        QList<history::JournalWrite> writes;
        {
            history::WriteCapture capture(!history::RowsCanBeRefused(c));
            // Whatever else the rows' writers change goes again with the savepoint.
            c.execute(QStringLiteral("SAVEPOINT reserve_rows"));
            try {
                writeRows();
            } catch (...) {
                // A full disk or another fault may have rolled the whole
                // transaction back already; the first fault is the one told.
                try {
                    if (c.inTransaction()) c.execute(QStringLiteral("ROLLBACK TO reserve_rows"));
                } catch (...) {
                }
                throw;
            }
            c.execute(QStringLiteral("ROLLBACK TO reserve_rows"));
            c.execute(QStringLiteral("RELEASE reserve_rows"));
            writes = capture.writes;
        }
        g->entry = history::EntryOf(talk ? talk->windowName() : QString(), writes);
        const qint64 next = nextFreePiece(c, g->entry);
        if (next > g->entry.firstPiece) {
            const QString what = !g->entry.mawb.isEmpty() ? QStringLiteral("waybill ") + g->entry.mawb
                                                          : QStringLiteral("house ") + g->entry.hawb;
            throw StartMoved{what, g->entry.firstPiece, next};
        }
        g->entry.id = history::AddPendingRun(c, g->entry);
        commitTelling(reservation, c, uncertain);
        unprinted.remove(0, givenBack);
        run = std::make_shared<const history::JournalEntry>(g->entry);
        group = std::move(g);
        return true;
    } catch (const StartMoved& moved) {
        if (talk) talk->startMoved(moved.next);
        told << labels::Problem{StartMovedMessage(moved.what, moved.first, moved.next), {}, {}, ui::Icon::Warning};
    } catch (const std::exception& e) {
        // A reservation whose commit failed may stand all the same: nothing was
        // printed, and its pieces are given back or named.
        const QString why = describe(e);
        const history::JournalEntry entry = g ? g->entry : history::JournalEntry{};
        // Rolled back for certain: there is no entry to give back.
        if (g && !uncertain) g->entry.id = 0;
        if (g && !g->drop())
            told << labels::Problem{PrintHistoryRefusedKeptMessage(why, history::RunInDoubtLine(entry)), {}, {},
                                    ui::Icon::Critical};
        else
            told << labels::Problem{PrintHistoryRefusedMessage(why), {}, {}, ui::Icon::Critical};
    }
    return false;
}

void PendingPrintHistory::writeInstead(const std::function<void()>& writeRows)
{
    if (!group) return;
    group->rows = writeRows;
    group->instead = true;
}

bool PendingPrintHistory::commit()
{
    told.clear();
    known = true;
    if (!group) return false;
    std::unique_ptr<Group> g = std::move(group);
    bool uncertain = false;
    try {
        if (!g->own) {
            // The rows were written under the savepoint; fewer labels write theirs instead.
            if (g->joined) {
                if (g->instead) {
                    g->conn.execute(QStringLiteral("ROLLBACK TO pending_rows"));
                    g->rows();
                }
                g->conn.execute(QStringLiteral("RELEASE pending_rows"));
                g->joined = false;
            }
            return true;
        }
        db::Transaction rows(g->conn);
        // The entry goes first: the writers, and whatever the window looks up
        // among them, see the other runs' reservations, not this run's own.
        history::ClearRun(g->conn, g->entry.id);
        g->rows();
        commitTelling(rows, g->conn, uncertain);
        g->entry.id = 0;
        return true;
    } catch (const std::exception& e) {
        // The labels went out: the entry stays for the next start to resolve. The
        // entry goes with the rows, so whether a failed commit took effect after
        // all (a disk that failed only as the journal was closed) is read back.
        g->joined = false;
        const QString why = describe(e), line = history::RunInDoubtLine(g->entry);
        std::optional<bool> kept = true;
        if (uncertain) {
            kept.reset();
            try {
                kept = history::RunKept(g->conn, g->entry);
            } catch (const std::exception&) {
            }
        }
        g->entry.id = 0;
        known = kept.has_value();
        if (kept == false) {
            told << labels::Problem{HistoryCommitInDoubtMessage(why, line), {}, {}, ui::Icon::Warning};
            return true;
        }
        told << labels::Problem{kept.has_value() ? HistoryNotRecordedMessage(why, line) : HistoryMayNotBeRecordedMessage(why, line),
                                {}, {}, ui::Icon::Critical};
    }
    return false;
}

bool PendingPrintHistory::release()
{
    if (!group) return true;
    std::unique_ptr<Group> g = std::move(group);
    const QString line = history::RunInDoubtLine(g->entry);
    if (g->drop()) return true;
    told << labels::Problem{NotPrintedPiecesKeptMessage(line), {}, {}, ui::Icon::Critical};
    return false;
}

QString PendingPrintHistory::runLine() const { return run ? history::RunInDoubtLine(*run) : QString(); }

void PendingPrintHistory::showNextStart(labels::PrintTalk& talk) const
{
    if (!run) return;
    try {
        if (const qint64 next = nextFreePiece(writableMainDb(), *run)) talk.startMoved(next);
    } catch (const std::exception&) {
        // The window keeps what it showed; the next print's reservation checks it.
    }
}

int ResolveRunsInDoubt()
{
    try {
        return history::ResolveRunsInDoubt(writableMainDb(), history::ThisWorkstation());
    } catch (const std::exception& e) {
        ui::MsgBox(describe(e) + QStringLiteral("\n\nThe labels printed when the program last ended cannot be "
                                                "recorded now; they will be at the next start."),
                   ui::Buttons::Ok, ui::Icon::Critical);
    }
    return 0;
}

void TellRunsInDoubt()
{
    try {
        const QString notice = history::TakeRunsInDoubtNotice(writableMainDb(), history::ThisWorkstation());
        if (!notice.isEmpty()) ui::MsgBox(notice, ui::Buttons::Ok, ui::Icon::Warning);
    } catch (const std::exception& e) {
        ui::MsgBox(describe(e), ui::Buttons::Ok, ui::Icon::Critical);
    }
}
