#pragma once
// The one sheet run of every label window that prints from a sheet, whichever
// family and road. Row by row: the row reader makes the row into the family's
// entry (the window shows it in its boxes as it goes), then the row's checks and
// its label job run on that entry. The run shows no box and needs no window: the
// window hands it a reader, a back-end and the way its messages reach the clerk.
//
// A row refused for what it holds gives its message and the run goes on with the
// next row; while every row so far was refused for one reason their message is
// held, so a sheet refused whole shows one message (SheetRefusals). A row whose
// labels went out unrecorded, or whose history the database refused, ends the run:
// a later row would meet the same. The progress line follows the run row by row
// (through the run's talk), and the run counts as running for the idle time-out
// throughout. The
// parallel port asked at the first printed row serves the rows after it: the window
// that runs the sheet holds it (SheetRunPort) and passes it to each row's job.
#include "BatchRun.h"
#include "PrintResult.h"
#include "core/PrintTalk.h"

#include <QString>
#include <functional>

namespace sheetrun {

using labels::PrintEnd;

// How far the reading of a row went.
enum class RowTaken {
    Taken,    // the row goes on to the rest of its reading and its print
    Refused,  // the row is refused for what it holds, and the run goes on with the next
    EndsRun,  // the run ends here
};

// The rows of a sheet as a family's entries.
template <class Entry>
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual int rowCount() const = 0;
    // Takes row `row` into `entry` as far as what the row holds decides its way:
    // Refused gives `message` as the row's refusal; EndsRun ends the run, with
    // `message` when the reader left it to the run to say why.
    virtual RowTaken take(int row, Entry& entry, QString& message) = 0;
    // The rest of the row's reading, once the row is not refused (it may ask the
    // clerk): false ends the run, and the reader said why.
    virtual bool complete(int row, Entry& entry)
    {
        Q_UNUSED(row);
        Q_UNUSED(entry);
        return true;
    }
    // The same in a run through a family's procedure: what it says or asks goes
    // through `talk`, which tells the refusals the run holds first.
    virtual bool complete(int row, Entry& entry, labels::PrintTalk& talk)
    {
        Q_UNUSED(talk);
        return complete(row, entry);
    }
};

// What the run does with an entry.
template <class Entry>
class Backend {
public:
    virtual ~Backend() = default;
    // The row's checks: false refuses the row (they said why), and the run goes on.
    virtual bool passes(Entry& entry) = 0;
    // The row's label job with its history: Printed or NotPrinted go on, any other
    // end ends the run.
    virtual PrintEnd print(Entry& entry) = 0;
    // After a row that reached its checks and the run goes on from.
    virtual void rowPrinted(Entry& entry, PrintEnd end)
    {
        Q_UNUSED(entry);
        Q_UNUSED(end);
    }
};

// How the run reaches the clerk.
struct Screen {
    // Puts the run's entry into the boxes; the run calls it at a human rate
    // (SheetRunPacer) and once when it ends.
    std::function<void()> paint;
    // Shows one message (the refusals held and the run's own).
    std::function<void(const QString&)> tell;
    // Shows what a row's print procedure gave back when it is not a refusal the run
    // holds (its problems, then its sent notice); without it its problems' messages
    // go to `tell`.
    std::function<void(const labels::PrintResult&)> show = {};
};

// A family's print procedure for the entry a row was taken into: the row's checks,
// its history values and its label job, with how the print ended.
template <class Entry>
using RowPrint = std::function<labels::PrintResult(Entry&)>;

namespace detail {
struct Steps {
    int rows = 0;
    std::function<RowTaken(int, QString&)> take;
    std::function<bool(int)> complete;
    std::function<bool()> passes;
    std::function<PrintEnd()> print;
    std::function<void(PrintEnd)> rowPrinted;
    // In place of passes and print: the family's procedure, handed what tells the
    // held refusals before the row says anything.
    std::function<labels::PrintResult(const std::function<void()>& flush)> spoken;
    // Hands a run through a procedure what tells the held refusals, for the rest of
    // a row's reading.
    std::function<void(const std::function<void()>& flush)> heldFlush;
};
// The run's progress line goes through `talk`.
bool Walk(const Steps& steps, labels::PrintTalk& talk, const Screen& screen);
}  // namespace detail

// Runs the sheet, its progress line told through `talk`; `entry` holds each row as
// it goes and the last one when the run ends. True when every row was walked,
// false when a row ended the run.
template <class Entry>
bool Run(RowReader<Entry>& reader, Backend<Entry>& backend, labels::PrintTalk& talk, Entry& entry,
         const Screen& screen)
{
    detail::Steps s;
    s.rows = reader.rowCount();
    s.take = [&](int row, QString& message) { return reader.take(row, entry, message); };
    s.complete = [&](int row) { return reader.complete(row, entry); };
    s.passes = [&] { return backend.passes(entry); };
    s.print = [&] { return backend.print(entry); };
    s.rowPrinted = [&](PrintEnd end) { backend.rowPrinted(entry, end); };
    return detail::Walk(s, talk, screen);
}

// A family's print procedure that speaks while it goes on (its questions, the
// output road's, the port choice) through the talk it is given.
template <class Entry>
using RowPrintTalk = std::function<labels::PrintResult(Entry&, labels::PrintTalk&)>;

namespace detail {
// The talk a row's procedure speaks through: the refusals the run holds are told
// before anything the row says or asks, so the clerk reads them in the order the
// rows came.
class HeldFirst final : public labels::PrintTalk {
public:
    HeldFirst(labels::PrintTalk& talk, std::function<void()> flush) : talk(talk), flush(std::move(flush)) {}
    void tell(const labels::Problems& problems) override
    {
        flush();
        talk.tell(problems);
    }
    ui::Answer ask(const labels::Problem& question, ui::Buttons buttons) override
    {
        flush();
        return talk.ask(question, buttons);
    }
    std::optional<QString> choosePort() override
    {
        flush();
        return talk.choosePort();
    }
    bool handOffWaits(const QString& port, qint64 taken, qint64 size) override
    {
        return talk.handOffWaits(port, taken, size);
    }
    void handOffEnded() override { talk.handOffEnded(); }
    void progress(const QString& line) override { talk.progress(line); }
    void startMoved(qint64 next) override { talk.startMoved(next); }
    QString windowName() const override { return talk.windowName(); }

private:
    labels::PrintTalk& talk;
    std::function<void()> flush;
};
}  // namespace detail

// Runs the sheet through the family's print procedure, which speaks through
// `talk`, as the run's progress line does: a row it refuses before anything went out (NotPrinted with one problem)
// is held with the rows refused for the same reason one after another and told
// once with their number, before anything a later row says or asks; any other
// end is shown as it came (Screen::show). After Printed or NotPrinted the run
// goes on; any other end ends it. `rowPrinted` runs after a row the run goes on
// from.
template <class Entry>
bool Run(RowReader<Entry>& reader, const RowPrintTalk<Entry>& print, labels::PrintTalk& talk, Entry& entry,
         const Screen& screen, const std::function<void(Entry&, const labels::PrintResult&)>& rowPrinted = {})
{
    detail::Steps s;
    s.rows = reader.rowCount();
    s.take = [&](int row, QString& message) { return reader.take(row, entry, message); };
    std::function<void()> flushHeld;
    s.heldFlush = [&](const std::function<void()>& flush) { flushHeld = flush; };
    s.complete = [&](int row) {
        detail::HeldFirst held(talk, flushHeld);
        return reader.complete(row, entry, held);
    };
    labels::PrintResult last;
    s.spoken = [&](const std::function<void()>& flush) {
        detail::HeldFirst held(talk, flush);
        last = print(entry, held);
        return last;
    };
    s.rowPrinted = [&](PrintEnd) {
        if (rowPrinted) rowPrinted(entry, last);
    };
    return detail::Walk(s, talk, screen);
}

// The same for a procedure that says nothing while it goes on (it only returns
// what it has to tell): `talk` is told the run's progress line and nothing else.
template <class Entry>
bool Run(RowReader<Entry>& reader, const RowPrint<Entry>& print, labels::PrintTalk& talk, Entry& entry,
         const Screen& screen, const std::function<void(Entry&, const labels::PrintResult&)>& rowPrinted = {})
{
    // Nothing to tell or ask.
    struct Quiet final : labels::SilentTalk {
        explicit Quiet(labels::PrintTalk& to) : to(to) {}
        void progress(const QString& line) override { to.progress(line); }
        labels::PrintTalk& to;
    } quiet(talk);
    return Run<Entry>(
        reader, RowPrintTalk<Entry>([&print](Entry& e, labels::PrintTalk&) { return print(e); }), quiet, entry,
        screen, rowPrinted);
}

}  // namespace sheetrun
