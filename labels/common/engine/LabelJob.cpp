#include "LabelJob.h"

#include "core/PrintHistory.h"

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
        refused = !pending.write([&] { history(all); });
        return !refused;
    };
    const HandOff handed = backend.hand(take);
    if (refused) {
        result.status = LabelJobResult::Status::HistoryRefused;
        return result;
    }
    result.taken = qBound(0, handed.taken, result.labels);
    if (result.taken == 0) {
        // Nothing went out: nothing is recorded (the pending rows roll back).
        pending.rollback();
        result.status = handed.stopped ? LabelJobResult::Status::Stopped : LabelJobResult::Status::NotSent;
        return result;
    }
    result.status = result.taken < result.labels || handed.stopped ? LabelJobResult::Status::Stopped
                                                                     : LabelJobResult::Status::Printed;
    if (!history) return result;
    // Whatever the printer took is recorded, and only that.
    if (result.taken < result.labels) {
        const int taken = result.taken;
        if (!pending.rewrite([&] { history(taken); })) return result;
    }
    result.recorded = pending.commit();
    return result;
}

}  // namespace labels
