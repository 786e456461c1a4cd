#include "PrintHistory.h"

#include "Connections.h"
#include "Globals.h"
#include "Startup.h"
#include "WindowRegistry.h"
#include "core/history/PrintJournal.h"
#include "core/history/HistoryWriters.h"
#include "platform/ui/Ui.h"

#include <QStringList>
#include <utility>

namespace {

db::Connection& mainDb()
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
    WriteRows(mainDb(), {&rows::MasterReport}, HistoryValues(record));
}

void AddReprintReport(const PrintRecord& record)
{
    WriteRows(mainDb(), {&rows::ReprintReport}, HistoryValues(record));
}

history::Outcome RecordRun(history::Family family, history::Run run, history::HistoryValues values,
                           history::Road road)
{
    values.USER = CurrentStaffName;
    return history::WriteRun(mainDb(), family, run, values, road);
}

int ResetMasterCounter(const QString& mawb, qint32 resetTo)
{
    HistoryValues v;
    v.MAWB = mawb;
    v.resetTo = resetTo;
    return history::WriteRun(mainDb(), history::Family::MasterOnly, history::Run::Reset, v).changed;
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
QString describe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->description();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

bool WritePrintHistory(const std::function<void()>& writeRows)
{
    try {
        db::Connection& c = mainDb();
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

    void drop()
    {
        try {
            if (joined) {
                joined = false;
                conn.execute(QStringLiteral("ROLLBACK TO pending_rows"));
                conn.execute(QStringLiteral("RELEASE pending_rows"));
            }
            // Nothing of the run went out: its entry goes too.
            if (entry.id) {
                db::Transaction t(conn);
                history::ClearRun(conn, entry.id);
                t.commit();
            }
        } catch (...) {
            // It stays pending and is resolved as a run in doubt at the next start.
        }
        entry.id = 0;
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

QString RunInDoubtMessage(const QString& why, const QString& run, bool recorded)
{
    return why + QStringLiteral("\n\nWhat the printer already holds of this print may still come out when it is "
                                "back:\n") + run
           + (recorded ? QStringLiteral("\n\nThese labels are recorded as printed.")
                       : QStringLiteral("\n\nThese labels will be recorded as printed at the next start."))
           + QStringLiteral(" Please check them and reprint the missing ones.");
}

PendingPrintHistory::PendingPrintHistory() = default;
PendingPrintHistory::~PendingPrintHistory() = default;

bool PendingPrintHistory::reserve(const std::function<void()>& writeRows, labels::PrintTalk* talk)
{
    release();
    run.reset();
    told.clear();
    try {
        db::Connection& c = mainDb();
        auto g = std::make_unique<Group>(c);
        g->rows = writeRows;
        if (!g->own) {
            c.execute(QStringLiteral("SAVEPOINT pending_rows"));
            g->joined = true;
            writeRows();
            group = std::move(g);
            return true;
        }
        // One short transaction: the rows are worked out under the write lock and
        // given back (they tell the entry its waybill, house and pieces), the pieces
        // are checked to be still free, and the entry is committed. Taking the lock
        // waits out a short lock of another workstation.
        db::Transaction reservation(c);
        QList<history::JournalWrite> writes;
        {
            history::WriteCapture capture;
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
        reservation.commit();
        run = std::make_shared<const history::JournalEntry>(g->entry);
        group = std::move(g);
        return true;
    } catch (const StartMoved& moved) {
        if (talk) talk->startMoved(moved.next);
        told << labels::Problem{StartMovedMessage(moved.what, moved.first, moved.next), {}, {}, ui::Icon::Warning};
    } catch (const std::exception& e) {
        told << labels::Problem{PrintHistoryRefusedMessage(describe(e)), {}, {}, ui::Icon::Critical};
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
    if (!group) return false;
    std::unique_ptr<Group> g = std::move(group);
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
        rows.commit();
        g->entry.id = 0;
        return true;
    } catch (const std::exception& e) {
        // The labels went out: the entry stays for the next start to resolve.
        g->joined = false;
        g->entry.id = 0;
        told << labels::Problem{HistoryNotRecordedMessage(describe(e), history::RunInDoubtLine(g->entry)), {}, {},
                                ui::Icon::Critical};
    }
    return false;
}

void PendingPrintHistory::release() { group.reset(); }

QString PendingPrintHistory::runLine() const { return run ? history::RunInDoubtLine(*run) : QString(); }

void PendingPrintHistory::showNextStart(labels::PrintTalk& talk) const
{
    if (!run) return;
    try {
        if (const qint64 next = nextFreePiece(mainDb(), *run)) talk.startMoved(next);
    } catch (const std::exception&) {
        // The window keeps what it showed; the next print's reservation checks it.
    }
}

int ResolveRunsInDoubt()
{
    try {
        return history::ResolveRunsInDoubt(mainDb(), history::ThisWorkstation());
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
        const QString notice = history::TakeRunsInDoubtNotice(mainDb(), history::ThisWorkstation());
        if (!notice.isEmpty()) ui::MsgBox(notice, ui::Buttons::Ok, ui::Icon::Warning);
    } catch (const std::exception& e) {
        ui::MsgBox(describe(e), ui::Buttons::Ok, ui::Icon::Critical);
    }
}
