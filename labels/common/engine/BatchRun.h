#pragma once
// The one batch run of every queue window, whichever road its labels take
// (printer language or drawn): the queued rows as they were read when the run
// started, walked in that order. Per row: the row loaded into the window's fields,
// the window's pending events and its pause, then the row's print.
//
// A queued house leaves the queue only when the printer took all its labels; one
// stopped part way stays queued with only the labels not yet taken, so the next
// run prints the rest with the next pieces and no piece twice. The print writes
// that change of the queue row in the transaction of the labels' history, through
// the writer the run hands it, so the queue and the history never disagree.
//
// Once the database refused a history, labels went out that may not be recorded,
// or the printer stopped part way, the rows left are not tried: they wait for the
// next run. The progress line follows the run row by row (through the run's talk),
// and the run counts as running for the idle time-out throughout.
#include "PrintJob.h"
#include "PrintResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace batchrun {

// How the print of one queued row ended (PrintEnd.h). Printed: every label was
// taken and recorded, and the row left the queue with them. NotPrinted: no label
// went out (the print said why): the row stays and the run goes on. Any other end:
// the row keeps the labels not taken and the rows after it wait.
using labels::PrintEnd;

// The print calls it inside its history transaction with the labels the printer
// took (a printer-language job that went out took all of them).
using TakenWriter = std::function<void(qint32 taken)>;

// The pace of a run.
struct Pace {
    bool yield = true;     // the window's pending events run once before each row's print
    int pauseSeconds = 0;  // then a pause of this many seconds (the window stays responsive)
};

// A run over `rows`, rows of a queue (with its `id`, the house waybill `hawb` and
// the labels `pqty` queued). `load` puts a row into the window's fields; `print`
// prints the row now in the fields and writes through the TakenWriter what the
// printer took; `labelsTaken(row, taken, all)` is the queue's own writer of that.
template <class Row>
struct Batch {
    QList<Row> rows;
    Pace pace;
    std::function<void(const Row&)> load;
    std::function<PrintEnd(const Row&, const TakenWriter&)> print;
    std::function<void(const Row&, qint32 taken, qint32 all)> labelsTaken;
    // In place of `print`: the family's print procedure for the row now in the
    // fields. What it gives back is shown through `show` as it comes (its problems,
    // then its sent notice), and its end decides the run as `print`'s does.
    std::function<labels::PrintResult(const Row&, const TakenWriter&)> procedure = {};
    std::function<void(const labels::PrintResult&)> show = {};
};

namespace detail {
void HandleEvents();
// The walk on row indexes; the indexes of the rows left queued.
QList<qsizetype> Walk(qsizetype count, const Pace& pace, const std::function<void(qsizetype)>& load,
                      const std::function<PrintEnd(qsizetype)>& print, labels::PrintTalk& talk);
}  // namespace detail

// Runs the batch, its progress line told through `talk` (the window's that runs
// it); the house waybills still queued, in queue order.
template <class Row>
QStringList Run(const Batch<Row>& b, labels::PrintTalk& talk)
{
    // A row whose print ended in doubt was recorded as printed with every label:
    // it left the queue, though the run ends after it.
    QList<bool> leftQueue(b.rows.size(), false);
    const QList<qsizetype> left = detail::Walk(
        b.rows.size(), b.pace,
        [&](qsizetype i) {
            if (b.load) b.load(b.rows[i]);
        },
        [&](qsizetype i) {
            const Row& row = b.rows[i];
            bool allTaken = false;
            const TakenWriter writer = [&](qint32 taken) {
                allTaken = taken >= row.pqty;
                b.labelsTaken(row, taken, row.pqty);
            };
            PrintEnd end;
            if (!b.procedure) {
                end = b.print(row, writer);
            } else {
                const labels::PrintResult result = b.procedure(row, writer);
                if (b.show) b.show(result);
                end = result.end;
            }
            leftQueue[i] = end == PrintEnd::InDoubt && allTaken;
            return end;
        },
        talk);
    QStringList hawbs;
    for (qsizetype i : left)
        if (!leftQueue[i]) hawbs << b.rows[i].hawb;
    return hawbs;
}

// The check of a queue before its run: each row in turn loaded into the fields
// (the window's pending events run when `yield`), then checked by `passes`, which
// says why it refuses one. The first row refused, if any.
template <class Row>
std::optional<Row> FirstRefused(const QList<Row>& rows, bool yield, const std::function<void(const Row&)>& load,
                                const std::function<bool()>& passes)
{
    for (const Row& r : rows) {
        load(r);
        if (yield) detail::HandleEvents();
        if (!passes()) return r;
    }
    return std::nullopt;
}

// The messages of a run: a queue with nothing to print, and the houses a run
// left queued (none: no message).
QString EmptyQueueMessage();
QString StillQueuedMessage(const QStringList& hawbs);
// What a run that left `hawbs` queued tells (none when it left none).
std::optional<labels::Problem> StillQueued(const QStringList& hawbs);

}  // namespace batchrun
