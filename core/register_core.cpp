#include "WindowRegistry.h"
#include "FrmReprint.h"
#include "FrmReprintocx.h"
#include "frmLicense.h"
#include "frmReprint45.h"
#include "frmReprint45ocx.h"

// The windows of the application core, by name.
void register_core()
{
    windows::registerWindow("frmLicense", [] { return new frmLicense; });
    windows::registerWindow("FrmReprint", [] { return new FrmReprint; });
    windows::registerWindow("FrmReprintocx", [] { return new FrmReprintocx; });
    windows::registerWindow("frmReprint45", [] { return new frmReprint45; });
    windows::registerWindow("frmReprint45ocx", [] { return new frmReprint45ocx; });
}
