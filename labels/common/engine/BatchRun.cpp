/*
 * Walks a queue by row index, so that the Run template can serve every row type with one compiled
 * loop. Walk returns the indexes left over, Run turns them into house waybills, and StillQueued
 * makes those into a message, or nothing for an empty list.
 */
#include "BatchRun.h"

#include "core/Activity.h"
#include "core/Public.h"
#include "core/RunProgress.h"

#include <QCoreApplication>

namespace batchrun {

namespace detail {

void HandleEvents() { QCoreApplication::processEvents(); }

QList<qsizetype> Walk(qsizetype count, const Pace& pace, const std::function<void(qsizetype)>& load,
                      const std::function<PrintEnd(qsizetype)>& print, labels::PrintTalk& talk)
{
    // The idle time-out waits for the whole run, pauses and messages included.
    RunGuard run(RunGuard::WithinRun);
    RunProgress progress(static_cast<int>(count), talk);
    QList<qsizetype> left;
    bool stopped = false;
    for (qsizetype i = 0; i < count; ++i) {
        progress.row(int(i) + 1);
        // After an end that stops the run, the loop goes on only to collect indexes: stopped at
        // index 2 of 5 rows, it returns 2, 3 and 4, with rows 3 and 4 neither loaded nor printed.
        if (stopped) {
            left << i;
            continue;
        }
        load(i);
        if (pace.yield) HandleEvents();
        if (pace.pauseSeconds > 0) {
            int pause = pace.pauseSeconds;
            Delay(pause);
        }
        const PrintEnd end = print(i);
        if (end == PrintEnd::Printed) continue;
        left << i;
        stopped = !labels::RunGoesOn(end);
    }
    return left;
}

}  // namespace detail

QString EmptyQueueMessage() { return QStringLiteral("No HAWB to print!"); }

QString StillQueuedMessage(const QStringList& hawbs)
{
    return QStringLiteral("These houses were not printed and stay queued: ") + hawbs.join(QStringLiteral(", "));
}

std::optional<labels::Problem> StillQueued(const QStringList& hawbs)
{
    if (hawbs.isEmpty()) return std::nullopt;
    return labels::Problem{StillQueuedMessage(hawbs)};
}

}  // namespace batchrun
