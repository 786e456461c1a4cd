#pragma once
// One label job, whichever road its labels take: every label composed whole, then
// the run reserved in the print journal in one short commit just before the first
// byte or job goes out, the labels handed to the back-end with no lock held, and
// the rows of what the printer took (and of what may still come out) written in a
// second short commit. A database that cannot take the reservation refuses the job
// before anything is sent; a job that provably sent nothing records nothing.
//
// The two back-ends: the printer language (one command stream to the serial port,
// the spool file with its hand-off, or the file alone: the printer takes all of it
// or none, and a stream stopped part way is in doubt) and drawn (each label one
// PDF job on an installed printer, taken when the spooler returns its job id: a
// refused label k leaves labels 1 to k-1 taken).
#include "PrintEnd.h"
#include "Problem.h"
#include "core/PrintTalk.h"

#include <QString>
#include <functional>

namespace labels {

// What a back-end's hand-off ended with.
struct HandOff {
    int taken = 0;     // labels the printer took, from the first
    bool stopped = false;  // the printer or the spooler stopped the run at label taken + 1
    // Labels after those taken that went out in part and may still print (the
    // hand-off stopped part way, its message told): recorded as printed, and the
    // job names their pieces.
    int inDoubt = 0;
    Problems told = {};  // what the hand-off has to tell, in order
    // Why those in doubt may still print, when it is not that the printer stopped
    // part way (the file alone may hold part of the job).
    QString doubt = {};
};

// What composing ended with: whether the job goes on, and what it has to tell
// either way (a refusal's message, a notice the job goes on after), in order.
struct Composed {
    bool ok = true;
    Problems told = {};
};

// Where a job tells what it has to say while it goes on, before anything goes out
// (the notices of composing): the window shows them then.
using Tell = std::function<void(const Problems&)>;

class LabelBackend {
public:
    virtual ~LabelBackend() = default;
    // Composes every label whole and settles whatever could stop the job before
    // anything goes out; not ok refuses the job (its message told).
    virtual Composed compose() = 0;
    // The labels composed.
    virtual int labels() const = 0;
    // Hands the labels on. `take` runs once, just before the first byte or job goes
    // to the printer; when it answers false nothing is sent. Every message of the
    // hand-off is told in what it returns, once.
    virtual HandOff hand(const std::function<bool()>& take) = 0;
};

// Writes the history rows of `taken` labels on MainConnection (throwing db::Error);
// it may run once more with fewer, in place of the rows of the time before.
using JobHistory = std::function<void(int taken)>;

struct LabelJobResult {
    // Printed, NotPrinted (refused before anything went out, or nothing was taken),
    // HistoryRefused, Stopped (the printer stopped the run: the labels before were
    // taken), InDoubt, NotRecorded. A job of no labels has Printed them all.
    PrintEnd status = PrintEnd::NotPrinted;
    int labels = 0;        // composed
    int taken = 0;         // taken by the printer, from the first (those in doubt included)
    bool recorded = false; // the history of the labels taken was committed
    // What the job has to tell, in the order it came: the back-end's refusal or
    // failure, a history that could not be committed, the pieces of a run in doubt.
    // The job shows none of it.
    Problems problems;
    bool complete() const { return status == PrintEnd::Printed; }
};

// Runs the job on the back-end, for the window (or the run with no clerk) that
// `talk` speaks for: the job's journal entry names its window, and `talk` is told
// where the window's next start stands when the reservation finds it moved or a
// run in doubt was recorded. Without a history the job records nothing. The
// notices of a composing that goes on are told through `beforeHandOff` when it is
// given, before the hand-off; otherwise they lead the result's problems. The
// refusals and failures of the history come back in the result.
LabelJobResult RunLabelJob(LabelBackend& backend, PrintTalk& talk, const JobHistory& history = {},
                           const Tell& beforeHandOff = {});

}  // namespace labels
