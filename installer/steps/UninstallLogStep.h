#pragma once
// The uninstall log: begun (the part begin()) in this run's own copy of the
// temporary log before anything is changed; the App Paths entry of the program
// (the part appPath()); and at the end, with no action left open, the log put into
// the destination folder with its Uninstall entry.
#include "Step.h"

namespace instavo {

class UninstallLogStep : public Step {
public:
    UninstallLogStep();
    Step& begin() { return beginPart; }
    Step& appPath() { return appPathPart; }

private:
    Step beginPart{"uninstall log begun"};
    Step appPathPart{"application path"};
};

}  // namespace instavo
