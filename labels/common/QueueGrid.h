#pragma once
// What the batch windows' queues share, whichever table holds the queue: the
// window's fields read and written by control name, the queue grid (whole rows
// picked, never edited, a current row that must also be selected to be deleted),
// its binding to a fresh read of the queue, and the work done in one transaction.
#include "core/Public.h"
#include "labels/common/PrintJob.h"
#include "platform/db/Database.h"

#include <QCoreApplication>

#include <QAbstractItemView>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QTableView;
class QWidget;

namespace queuegrid {

// The fields of a window by their control names; a name the window lacks reads as
// empty (unticked, hidden) and takes nothing.
class Fields {
public:
    explicit Fields(QWidget* window) : win(window) {}
    QString text(const char* box) const;
    void setText(const char* box, const QString& value);
    bool ticked(const char* box) const;
    void setTicked(const char* box, bool on);
    // Shown as the control stands in the window, the window shown or not.
    bool shown(const char* control) const;
    void focus(const char* control);
    QWidget* window() const { return win; }

private:
    QWidget* win;
};

// Sets the grid up for a queue: rows picked whole, never edited.
void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode);

// Column `column` of the grid shows its 0/1 values as a check box.
void ShowAsCheckBox(QTableView* grid, int column);

// Binds `grid` to a new read of `sql`; the columns from `shownColumns` on stay
// hidden. The model `old` (the grid's previous one) is deleted; the new one is
// returned. A failing read throws db::Error and leaves the grid as it was.
db::QueryModel* Bind(QTableView* grid, db::QueryModel* old, const db::ConnectionPtr& c, const QString& sql,
                     const QVariantList& params, int shownColumns);

// The values of the grid's current row (empty: none).
QVariantList CurrentRow(const QTableView* grid, const db::QueryModel* model);
// The grid has a current row and it is among the selected rows.
bool CurrentRowSelected(const QTableView* grid);

// The closing message of a run that left houses queued.
QString StillQueuedMessage(const QStringList& hawbs);

// A batch run over the queue as it was read when the run started: each row is
// loaded into the fields, the window's pending events run, the pause of
// `pauseSeconds` passes, then the row prints. A row stays queued unless its print
// answered Sent; once the database refused a history or labels went out
// unrecorded, the rows left are not tried. The house waybills still queued.
template <class Row>
QStringList RunQueue(const QList<Row>& rows, int pauseSeconds, const std::function<void(const Row&)>& load,
                     const std::function<labels::PrintJobResult(const Row&)>& print)
{
    QStringList stillQueued;
    bool stop = false;
    for (const Row& row : rows) {
        if (stop) {
            stillQueued << row.hawb;
            continue;
        }
        load(row);
        QCoreApplication::processEvents();
        int pause = pauseSeconds;
        Delay(pause);
        const labels::PrintJobResult result = print(row);
        if (result == labels::PrintJobResult::Sent) continue;
        stillQueued << row.hawb;
        stop = result == labels::PrintJobResult::HistoryRefused || result == labels::PrintJobResult::SentNotRecorded;
    }
    return stillQueued;
}

// Runs `work` in a transaction of its own unless the caller holds one.
template <typename F>
auto InTransaction(db::Connection& c, F work)
{
    std::unique_ptr<db::Transaction> t;
    if (!c.inTransaction()) t = std::make_unique<db::Transaction>(c);
    auto result = work();
    if (t) t->commit();
    return result;
}

}  // namespace queuegrid
