#include "PrintHistory.h"

#include "Globals.h"
#include "WindowRegistry.h"
#include "core/history/PrintJournal.h"
#include "core/history/HistoryWriters.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QStringList>
#include <utility>

namespace {

db::Connection& mainDb()
{
    if (!MainConnection) throw db::Error(QStringLiteral("The main database is not open."));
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

// The history of a run on its way out. The run is entered in the print journal
// and that entry committed first, so a run stopped after the hand-off is known at
// the next start; then the write lock is taken and the rows written (the run's
// writers are worked out once, in a trial that never reaches the file, and the
// statements they made are made again for real). The history commit clears the
// entry with the rows.
struct PendingPrintHistory::Group {
    explicit Group(db::Connection& c) : conn(c), own(!c.inTransaction()) {}
    ~Group() { drop(); }
    db::Connection& conn;
    bool own;            // the run's own transaction (a caller's holds it otherwise)
    bool open = false;   // rows written, not committed
    qint64 journalId = 0;

    void beginRows()
    {
        if (own) conn.begin();
        conn.execute(QStringLiteral("SAVEPOINT pending_rows"));
        open = true;
    }
    void dropRows()
    {
        conn.execute(QStringLiteral("ROLLBACK TO pending_rows"));
    }
    void commit()
    {
        if (journalId) history::ClearRun(conn, journalId);
        conn.execute(QStringLiteral("RELEASE pending_rows"));
        if (own) conn.commit();
        open = false;
        journalId = 0;
    }
    void drop()
    {
        try {
            if (open) {
                open = false;
                if (own) {
                    conn.rollback();
                } else {
                    conn.execute(QStringLiteral("ROLLBACK TO pending_rows"));
                    conn.execute(QStringLiteral("RELEASE pending_rows"));
                }
            }
            // Nothing of the run went out: its entry goes too.
            if (journalId && own) history::ClearRun(conn, journalId);
        } catch (...) {
        }
        journalId = 0;
    }
};

namespace {
// The label window the run belongs to, for the journal.
QString runningWindow()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (windows::isRegistered(w->objectName())) return w->objectName();
    const QStringList children = windows::loadedChildren();
    return children.isEmpty() ? QString() : children.last();
}
}  // namespace

PendingPrintHistory::PendingPrintHistory() = default;
PendingPrintHistory::~PendingPrintHistory() = default;

bool PendingPrintHistory::write(const std::function<void()>& writeRows)
{
    rollback();
    try {
        db::Connection& c = mainDb();
        auto g = std::make_unique<Group>(c);
        if (!g->own) {
            g->beginRows();
            writeRows();
            c.flushCache();
            group = std::move(g);
            return true;
        }
        // The run's writers are worked out once, under the write lock, in a trial
        // that never reaches the file: what they wrote tells the journal entry
        // what to keep, and the statements that wrote it are the run's rows.
        // Taking the write lock waits out a short lock of another workstation.
        db::Changes rows;
        QList<history::JournalWrite> writes;
        qint64 version = 0;
        {
            db::TrialTransaction trial(c);
            history::WriteCapture capture;
            db::ChangeRecorder recorder(c);
            writeRows();
            version = c.dataVersion();
            rows = recorder.changes();
            writes = capture.writes;
        }
        {
            db::Transaction entry(c);
            g->journalId = history::AddPendingRun(c, history::EntryOf(runningWindow(), writes));
            entry.commit();
        }
        g->beginRows();
        // Another workstation that wrote between the trial and now may have changed
        // what the writers find: then they work it out again.
        if (rows.complete && c.dataVersion() == version) c.apply(rows);
        else writeRows();
        c.flushCache();
        group = std::move(g);
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryRefusedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

bool PendingPrintHistory::rewrite(const std::function<void()>& writeRows)
{
    if (!group) return false;
    try {
        group->dropRows();
        writeRows();
        return true;
    } catch (const std::exception& e) {
        rollback();
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

bool PendingPrintHistory::commit()
{
    if (!group) return false;
    std::unique_ptr<Group> g = std::move(group);
    try {
        g->commit();
        return true;
    } catch (const std::exception& e) {
        // The labels went out: the entry stays for the next start to resolve.
        g->journalId = 0;
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

void PendingPrintHistory::rollback() { group.reset(); }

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
