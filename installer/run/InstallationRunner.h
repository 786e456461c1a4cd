#pragma once
// The installation as one queue of steps in its fixed order, run by one runner
// that turns a step's failure into Retry or Cancel and ends through the
// installation's end. The steps ask and show through the screen, which the runner
// puts the pages behind.
#include <QStringList>

namespace instavo {

class Step;

// Runs `step` to its end. A failure of one of its operations is shown with its
// message and text 507, Retry and Cancel: Retry runs that operation again; Cancel
// ends with code 4 and, when the user declines to quit, the operation runs again
// as well. Silent mode answers Cancel.
void RunToItsEnd(Step& step);

class InstallationRunner {
public:
    // The installation over the background window the caller has made
    // (BackgroundWindow): the end and the pages put in place.
    InstallationRunner();
    // The whole installation (Form_Load of the background window), from the command
    // line (`arguments` without the program's name) to the final report. It ends by throwing InstallEnded, whose
    // exit code is the program's.
    [[noreturn]] void run(const QStringList& arguments);
};

}  // namespace instavo
