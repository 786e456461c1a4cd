#pragma once
// The spool file temp.tmp as the devices that write their commands into it use
// it: made afresh for each job, written as ANSI bytes.
#include "core/OutputRoad.h"

namespace road {

// Replaces the spool file with an empty one of the job's own (owner and group
// only; a link planted under its name is replaced, never written through) and
// keeps it open in `out`. False after the reason was told through `talk`.
bool OpenSpoolFile(OutputState& out, labels::PrintTalk& talk);
// Appends `text` to the job's spool file; false after the failure was told.
bool WriteSpoolFile(OutputState& out, const QString& text, labels::PrintTalk& talk);

}  // namespace road
