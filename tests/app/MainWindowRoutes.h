#pragma once
// The ways a clerk opens a window of the program: the main window's menus, the
// print menu and its label-size pickers, the toolbar's keys.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/LabelMenuWindow.h"
#include "core/PickerRoutes.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "../core/WindowTestKit.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace app_test {

// The menu command of the windows the main window's menus open.
inline QAction* menuCommand(frmMDImain* m, const QString& name)
{
    const QList<QPair<const char*, QAction*>> commands = {
        {"frmPrintmenu", m->mnuprint},    {"frmProsetting", m->mnuprosetting}, {"frmAbout", m->submnuabout},
        {"frmStaff", m->mnustaff},        {"FrmModifyDatabase", m->mnudatabase}, {"frmMaintence", m->mnumaintain},
        {"frmPrnSetting", m->mnuprnsetting},
    };
    for (const auto& [window, action] : commands)
        if (name.compare(window, Qt::CaseInsensitive) == 0) return action;
    return nullptr;
}

// The print menu or picker button that leads to `name` on the printer-language road.
// The route to a window on the printer-language road, else on the printer-driver
// road (`*driver` then says so).
// A batch window is reached with batch printing on (`*batch` then says so).
inline const PickerRoute* routeTo(const QString& name, bool* driver = nullptr, bool* batch = nullptr)
{
    for (bool grid : {false, true})
        for (bool language : {true, false})
            for (const PickerRoute& r : PickerRoutes())
                if (RouteTarget(r, language, grid).compare(name, Qt::CaseInsensitive) == 0) {
                    if (driver) *driver = !language;
                    if (batch) *batch = grid;
                    return &r;
                }
    return nullptr;
}

// Opens `name` the way a clerk reaches it; false when it has no such way.
inline bool openAsTheProgramDoes(frmMDImain* m, const QString& name)
{
    if (QAction* a = menuCommand(m, name)) {
        a->trigger();
        return true;
    }
    // The query window is reached only through the toolbar's button key "query".
    if (name == "frmQuery") {
        m->Toolbarmain_ButtonClick("query");
        return true;
    }
    bool driver = false;
    bool batch = false;
    const PickerRoute* r = routeTo(name, &driver, &batch);
    if (!r) return false;
    if (batch) MainConnection->execute("UPDATE tbl_Setting SET BatchPrint = 1");
    if (!windows::find(r->picker) && !openAsTheProgramDoes(m, r->picker)) return false;
    WindowTestKit::flush();
    auto* picker = qobject_cast<LabelMenuWindow*>(windows::find(r->picker));
    QPushButton* button = picker ? picker->findChild<QPushButton*>(r->button) : nullptr;
    if (!button) return false;
    UseTecPrinter = !driver;
    QTest::mouseClick(button, Qt::LeftButton);
    UseTecPrinter = true;
    return true;
}

// `name` opened as a clerk reaches it; null when it has no such way or did not open.
inline QWidget* openedAsTheProgramDoes(frmMDImain* m, const QString& name)
{
    if (!openAsTheProgramDoes(m, name)) return nullptr;
    WindowTestKit::flush();
    return windows::find(name);
}

// The program started as its menu entry starts it, the agreement screen's Next
// pressed and the login window answered with admin and `password`: the main window,
// or null (the boxes shown then say why).
inline frmMDImain* startedAndLoggedIn(const QString& password)
{
    if (!Main()) return nullptr;
    windows::find("frmLicense")->findChild<QPushButton*>("cmdAccess")->click();
    auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
    if (!login) return nullptr;
    WindowTestKit::flush();
    login->cboLoginID->setEditText("admin");
    login->txtPassword->setText(password);
    login->cmdOK->click();
    WindowTestKit::flush();
    frmMDImain* m = frmMDImain::instance();
    if (m) m->resize(1280, 800);
    return m;
}

}  // namespace app_test
