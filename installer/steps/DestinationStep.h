#pragma once
// The destination: the background and the welcome, the default folder of the setup
// list and, when it cannot be used, the folder dialog; the start of the
// installation, where the folder may still change; and the disk-space gate. Its
// part folder() makes the destination folder, once the uninstall log has begun.
#include "Step.h"

#include <functional>

namespace instavo {

// ---- disk space --------------------------------------------------------------------
int CountSpaceDrives();
// False when a drive is short of space and the user does not install anyway.
bool CheckDiskSpace();
bool AskInstallWithoutSpace();

class DestinationStep : public Step {
public:
    DestinationStep();
    // The destination folder made, its creation logged.
    Step& folder() { return folderPart; }

private:
    Step folderPart{"destination folder"};
};

}  // namespace instavo
