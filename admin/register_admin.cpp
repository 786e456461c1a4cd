#include "FrmModifyDatabase.h"
#include "frmMaintence.h"

#include "core/WindowRegistry.h"

// The administration windows (one class, three modes) and the reference-data
// window, by name; all are child windows of the main window.
void register_admin()
{
    using M = frmMaintence::Mode;
    for (M m : {M::Staff, M::PrinterSettings, M::Configuration}) {
        windows::registerWindow(frmMaintence::windowName(m), [m] { return new frmMaintence(m); });
        windows::markChild(frmMaintence::windowName(m));
    }
    windows::registerWindow("FrmModifyDatabase", [] { return new FrmModifyDatabase; });
    windows::markChild("FrmModifyDatabase");
}
