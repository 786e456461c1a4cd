#pragma once
// What tests read of the label engine, and nothing else does.

namespace labels {

// True while a print job runs (from its opening to its end).
bool PrintJobRunning();

}  // namespace labels
