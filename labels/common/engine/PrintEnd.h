#pragma once
// How one print ended, whichever road took it and whoever ran it: the label job,
// a window's print procedure, a queued row of a batch or a row of a sheet. A run of
// rows reads it alone: after Printed or NotPrinted it goes on with the next row;
// every other end leaves the rows after it for the next run.
namespace labels {

enum class PrintEnd {
    Printed,         // every label was taken and recorded
    NotPrinted,      // nothing went out and nothing was recorded: a check, the composing,
                     // a declined question, a missing printer or the output refused it
    HistoryRefused,  // nothing went out: the database could not take the history
    Stopped,         // the print stopped short of its labels: those taken before were recorded
    InDoubt,         // the hand-off stopped part way: recorded as printed, its pieces named
    NotRecorded,     // labels went out but their history could not be committed
};

// Whether a run of rows goes on after a row whose print ended so.
constexpr bool RunGoesOn(PrintEnd end) { return end == PrintEnd::Printed || end == PrintEnd::NotPrinted; }

}  // namespace labels
