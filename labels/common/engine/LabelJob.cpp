#include "LabelJob.h"

#include "core/PrintHistory.h"

namespace labels {

LabelJobResult RunLabelJob(LabelBackend& backend, PrintTalk& talk, const JobHistory& history,
                           const Tell& beforeHandOff)
{
    LabelJobResult result;
    const Composed composed = backend.compose();
    if (!composed.ok || !beforeHandOff) result.problems << composed.told;
    else if (!composed.told.isEmpty()) beforeHandOff(composed.told);
    if (!composed.ok) return result;
    result.labels = backend.labels();

    PendingPrintHistory pending;
    bool refused = false;
    const auto take = [&] {
        if (!history) return true;
        const int all = result.labels;
        refused = !pending.reserve([&history, all] { history(all); }, &talk);
        return !refused;
    };
    const HandOff handed = backend.hand(take);
    // A refused reservation came before anything the hand-off had to tell after it.
    if (refused) result.problems << pending.problems();
    result.problems << handed.told;
    if (refused) {
        result.status = PrintEnd::HistoryRefused;
        return result;
    }
    // What may have reached the printer counts as printed: never a piece twice.
    result.taken = qBound(0, handed.taken + handed.inDoubt, result.labels);
    if (result.taken == 0) {
        // Nothing went out: nothing is recorded, and the reservation goes.
        if (!pending.release()) result.problems << pending.problems();
        result.status = handed.stopped ? PrintEnd::Stopped : result.labels == 0 ? PrintEnd::Printed : PrintEnd::NotPrinted;
        return result;
    }
    if (handed.inDoubt > 0) result.status = PrintEnd::InDoubt;
    else if (result.taken < result.labels || handed.stopped) result.status = PrintEnd::Stopped;
    else result.status = PrintEnd::Printed;
    if (!history) return result;
    if (result.taken < result.labels) {
        const int taken = result.taken;
        pending.writeInstead([&history, taken] { history(taken); });
    }
    result.recorded = pending.commit();
    result.problems << pending.problems();
    // Labels out that may not be counted: a run of rows must not go on from them.
    if (!result.recorded && handed.inDoubt == 0) result.status = PrintEnd::NotRecorded;
    if (handed.inDoubt > 0) {
        pending.showNextStart(talk);
        const QString why = handed.doubt.isEmpty()
                                ? QStringLiteral("The printer stopped before it had taken all of this print.")
                                : handed.doubt;
        const QString what = handed.doubt.isEmpty() ? QString()
                                                    : QStringLiteral("Printed from it, these labels come out:");
        const std::optional<bool> recorded = pending.commitKnown() ? std::optional<bool>(result.recorded) : std::nullopt;
        result.problems << Problem{RunInDoubtMessage(why, pending.runLine(), recorded, what), {}, {}, ui::Icon::Warning};
    }
    return result;
}

}  // namespace labels
