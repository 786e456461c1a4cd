#include "LabelJob.h"

#include "core/PrintHistory.h"
#include "platform/ui/Ui.h"

namespace labels {

LabelJobResult RunLabelJob(LabelBackend& backend, const JobHistory& history)
{
    LabelJobResult result;
    if (!backend.compose()) {
        result.status = LabelJobResult::Status::NotComposed;
        return result;
    }
    result.labels = backend.labels();

    PendingPrintHistory pending;
    bool refused = false;
    const auto take = [&] {
        if (!history) return true;
        const int all = result.labels;
        refused = !pending.reserve([&history, all] { history(all); });
        return !refused;
    };
    const HandOff handed = backend.hand(take);
    if (refused) {
        result.status = LabelJobResult::Status::HistoryRefused;
        return result;
    }
    // What may have reached the printer counts as printed: never a piece twice.
    result.taken = qBound(0, handed.taken + handed.inDoubt, result.labels);
    if (result.taken == 0) {
        // Nothing went out: nothing is recorded, and the reservation goes.
        pending.release();
        result.status = handed.stopped ? LabelJobResult::Status::Stopped : LabelJobResult::Status::NotSent;
        return result;
    }
    if (handed.inDoubt > 0) result.status = LabelJobResult::Status::InDoubt;
    else if (result.taken < result.labels || handed.stopped) result.status = LabelJobResult::Status::Stopped;
    else result.status = LabelJobResult::Status::Printed;
    if (!history) return result;
    if (result.taken < result.labels) {
        const int taken = result.taken;
        pending.writeInstead([&history, taken] { history(taken); });
    }
    result.recorded = pending.commit();
    if (handed.inDoubt > 0) {
        pending.showNextStart();
        ui::MsgBox(RunInDoubtMessage(QStringLiteral("The printer stopped before it had taken all of this print."),
                                     pending.runLine(), result.recorded),
                   ui::Buttons::Ok, ui::Icon::Warning);
    }
    return result;
}

}  // namespace labels
