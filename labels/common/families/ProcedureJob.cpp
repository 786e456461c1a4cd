#include "ProcedureJob.h"

namespace labels {

PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk)
{
    job.talk = &talk;
    job.notices = [&talk](const Problems& told) { talk.tell(told); };
    const PrintJobOutcome outcome = RunPrintJob(std::move(job));
    PrintResult result;
    result.end = outcome.status;
    result.problems = outcome.problems;
    result.taken = outcome.taken;
    result.notice = outcome.notice;
    return result;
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
