#include "WindowRegistry.h"
#include "frmLicense.h"

// The windows of the application core, by name.
void register_core()
{
    windows::registerWindow("frmLicense", [] { return new frmLicense; });
}
