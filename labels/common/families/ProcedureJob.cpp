/*
 * Turns the outcomes of the two kinds of run into the PrintResult a print procedure returns. Both
 * RunProcedureJob overloads go through run(), differing only in the RunPrintJob call they wrap;
 * ResultOfDrawnRun converts a finished drawn run.
 */
#include "ProcedureJob.h"
#include "FamiliesTestSeams.h"

#include <functional>

namespace labels {

namespace {

// The job's notices go to the talk as the job runs (RunPrintJob's own way).
PrintResult run(PrintJob job, const std::function<PrintJobOutcome(PrintJob)>& runJob)
{
    const PrintJobOutcome outcome = runJob(std::move(job));
    PrintResult result;
    result.end = outcome.status;
    result.problems = outcome.problems;
    result.taken = outcome.taken;
    result.notice = outcome.notice;
    return result;
}

}  // namespace

PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk)
{
    return run(std::move(job), [&talk](PrintJob j) { return RunPrintJob(std::move(j), talk); });
}

PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk, CommandOutput& output)
{
    // Capturing by reference holds because run() calls the lambda before it returns.
    return run(std::move(job), [&talk, &output](PrintJob j) { return RunPrintJob(std::move(j), talk, output); });
}

// Leaves the notice at its default.
PrintResult ResultOfDrawnRun(const drawn::DrawnRunResult& run)
{
    PrintResult result;
    result.end = run.status;
    result.problems = run.problems;
    result.taken = run.printed;
    return result;
}

}  // namespace labels
