#include "SheetRun.h"

#include "SheetRefusals.h"
#include "SheetRunPacer.h"
#include "core/Activity.h"
#include "core/RunLookups.h"
#include "core/RunProgress.h"

#include <QScopeGuard>

namespace sheetrun {

namespace detail {

namespace {

// One row from its checks to the end of its label job. The row's checks run here,
// before its job starts and before anything goes to a printer.
PrintEnd PrintRow(const Steps& s)
{
    if (!s.passes()) return PrintEnd::NotPrinted;
    return s.print();
}

}  // namespace

bool Walk(const Steps& s, labels::PrintTalk& talk, const Screen& screen)
{
    // One run at a time, which the idle time-out waits for.
    RunGuard run(RunGuard::WithinRun);
    const auto tell = [&screen](const QString& m) {
        if (screen.tell) screen.tell(m);
    };
    labels::SheetRunPacer pacer(screen.paint);
    labels::SheetRefusals refusals(tell, screen.show ? std::function<void(const labels::Problem&)>(
                                                              [&screen](const labels::Problem& p) {
                                                                  labels::PrintResult r;
                                                                  r.problems << p;
                                                                  screen.show(r);
                                                              })
                                                        : std::function<void(const labels::Problem&)>{});
    const auto finished = qScopeGuard([&refusals] { refusals.finish(); });
    RunProgress progress(s.rows, talk);
    const auto flush = [&refusals] { refusals.rowGoesOn(); };
    if (s.heldFlush) s.heldFlush(flush);
    for (int row = 0; row < s.rows; ++row) {
        // The row's reads share one read transaction, which lets go when its label
        // job starts or before anything waits for the user.
        RunLookups::rowStarts();
        progress.row(row + 1);
        QString message;
        const RowTaken taken = s.take(row, message);
        if (taken == RowTaken::Refused) {
            refusals.refused(message);
            continue;
        }
        // Through a family's procedure a taken row may still be refused by its
        // checks: the refusals held wait until the row says or asks something.
        if (taken != RowTaken::Taken || !s.spoken) refusals.rowGoesOn();
        if (taken != RowTaken::Taken) {
            if (!message.isEmpty()) tell(message);
            return false;
        }
        if (!s.complete(row)) {
            refusals.rowGoesOn();
            return false;
        }
        pacer.rowWritten();
        PrintEnd end;
        if (s.spoken) {
            // The refusals held are told before the row says or asks anything.
            const labels::PrintResult result = s.spoken(flush);
            end = result.end;
            if (result.refused() && result.problems.size() == 1) {
                refusals.refused(result.problems.first());
            } else {
                refusals.rowGoesOn();
                if (screen.show) {
                    screen.show(result);
                } else {
                    for (const labels::Problem& p : result.problems)
                        if (!p.message.isEmpty()) tell(p.message);
                }
            }
        } else {
            end = PrintRow(s);
        }
        if (!labels::RunGoesOn(end)) return false;
        s.rowPrinted(end);
        pacer.rowPrinted();
    }
    return true;
}

}  // namespace detail

}  // namespace sheetrun
