#include "ProcedureJob.h"

#include <functional>

namespace labels {

namespace {

PrintResult run(PrintJob job, PrintTalk& talk, const std::function<PrintJobOutcome(PrintJob)>& runJob)
{
    job.talk = &talk;
    job.notices = [&talk](const Problems& told) { talk.tell(told); };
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
    return run(std::move(job), talk, [](PrintJob j) { return RunPrintJob(std::move(j)); });
}

PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk, CommandOutput& output)
{
    return run(std::move(job), talk, [&output](PrintJob j) { return RunPrintJob(std::move(j), output); });
}

PrintResult ResultOfDrawnRun(const drawn::DrawnRunResult& run)
{
    PrintResult result;
    result.end = run.status;
    result.problems = run.problems;
    result.taken = run.printed;
    return result;
}

}  // namespace labels
