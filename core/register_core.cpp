/*
 * Fills the window registry for the application core: it marks which window names are MDI
 * children, then ties names to factories that build the windows. The two sets overlap only in
 * part. Many marked names get no factory here, and several factories, such as those of the login
 * and reprint windows, belong to names that are not marked. Nothing is constructed while
 * registering; each factory makes a new object when it is called.
 */
#include "WindowRegistry.h"
#include "FrmReprint.h"
#include "FrmReprintocx.h"
#include "Frmsel_for.h"
#include "frmImportDlg.h"
#include "frmReprint45.h"
#include "frmReprint45ocx.h"
#include "frmAbout.h"
#include "frmLicense.h"
#include "FrmMsgbox.h"
#include "frmSelLpt.h"
#include "frmLogin.h"
#include "frmMDImain.h"
#include "frmPassConf.h"
#include "frmPasscheck.h"
#include "frmPrintmenu.h"
#include "frmProsetting.h"
#include "frmSelFull.h"
#include "frmSelMaster.h"
#include "frmSelhouse.h"

namespace {

// Every window that lives in the main window's MDI area, whoever builds it; the
// top-level ones (agreement screen, login, main window, reporter and the modal
// dialogs) are not listed.
constexpr const char* ChildWindows[] = {
    "frmPrintmenu", "frmSelMaster", "frmSelFull", "frmSelhouse", "frmProsetting", "frmAbout",
    // label windows, printer language
    "frmFull", "frmFull43", "frmFull165", "frmTlFull", "frmFullGrid", "frmHouse45", "frmHouse43",
    "frmHouse42", "frmHouse41", "frmHouse45Grid", "frmHouse43Grid", "frmHouse42Grid", "frmHouse41Grid",
    "frmMaster", "frmMaster165",
    // label windows, printer driver
    "frmMasterocx", "frmFullocx", "frmFullocxGrid", "frmHouse45ocx", "frmHouse43ocx", "frmHouse42ocx",
    "frmHouse41ocx", "frmHouse45ocxGrid", "frmHouse43ocxgrid", "frmHouse42ocxGrid", "FrmHouse41ocxGrid",
    // administration, reference data, print-history query
    "frmStaff", "frmPrnSetting", "frmMaintence", "FrmModifyDatabase", "frmQuery",
};

}  // namespace

// The windows of the application core, by name.
void register_core()
{
    // Marking needs only the name, so a window built elsewhere can be listed without its header
    // being included here. A new MDI child needs its name in the list above, even when its factory
    // is added below.
    for (const char* name : ChildWindows) windows::markChild(name);
    // The name is plain text that the compiler does not compare with the class beside it, so a
    // misspelled one still builds. The lambdas capture nothing and hand back a raw pointer from
    // new, so whoever calls the factory receives an object that somebody must own.
    windows::registerWindow("frmLicense", [] { return new frmLicense; });
    windows::registerWindow("Frmsel_for", [] { return new Frmsel_for; });
    windows::registerWindow("frmImportDlg", [] { return new frmImportDlg; });
    windows::registerWindow("FrmReprint", [] { return new FrmReprint; });
    windows::registerWindow("FrmReprintocx", [] { return new FrmReprintocx; });
    windows::registerWindow("frmReprint45", [] { return new frmReprint45; });
    windows::registerWindow("frmReprint45ocx", [] { return new frmReprint45ocx; });
    windows::registerWindow("frmLogin", [] { return new frmLogin; });
    windows::registerWindow("frmPasscheck", [] { return new frmPasscheck; });
    windows::registerWindow("frmPassConf", [] { return new frmPassConf; });
    windows::registerWindow("frmMDImain", [] { return new frmMDImain; });
    windows::registerWindow("frmAbout", [] { return new frmAbout; });
    windows::registerWindow("frmPrintmenu", [] { return new frmPrintmenu; });
    windows::registerWindow("frmSelMaster", [] { return new frmSelMaster; });
    windows::registerWindow("frmSelFull", [] { return new frmSelFull; });
    windows::registerWindow("frmSelhouse", [] { return new frmSelhouse; });
    windows::registerWindow("frmProsetting", [] { return new frmProsetting; });
    windows::registerWindow("frmSelLpt", [] { return new frmSelLpt; });
    windows::registerWindow("FrmMsgbox", [] { return new FrmMsgbox; });
}
