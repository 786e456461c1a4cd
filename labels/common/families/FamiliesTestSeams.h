#pragma once
// What tests put in place of the families' output, and nothing else does.
#include "core/PrintTalk.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/PrintResult.h"

namespace labels {

// RunProcedureJob on another back-end of the output seam.
PrintResult RunProcedureJob(PrintJob job, PrintTalk& talk, CommandOutput& output);

}  // namespace labels
