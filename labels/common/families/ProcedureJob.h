#pragma once
// The label job of a family's print procedure on the printer-language road: run
// through the procedure's talk, its end given back as the procedure returns it.
#include "core/PrintTalk.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/PrintResult.h"

namespace labels {

// Runs `job`: what it tells and asks while it goes on, its notices of composing
// included, goes through `talk`; the result holds how it ended, its problems in
// order, the labels taken as the job counted them and its sent notice.
PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk);

// How a drawn run ended, as the procedure returns it: its end, its problems and
// the labels the spooler took (the next start is the procedure's to say).
PrintResult ResultOfDrawnRun(const drawn::DrawnRunResult& run);

}  // namespace labels
