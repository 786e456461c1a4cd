#include "frmPrintmenu.h"

#include "WindowRegistry.h"

frmPrintmenu::frmPrintmenu(QWidget* parent)
    : LabelMenuWindow("frmPrintmenu", "Print Label", 3930, 4155, "Sign Out", parent)
{
    stampMouseMoves = true;
    setMouseTracking(true);
}

void frmPrintmenu::chosen(const PickerRoute& route)
{
    windows::unload("frmPrintmenu");
    openTarget(route);
}

void frmPrintmenu::lastButton()
{
    windows::unload("frmPrintmenu");
    // Unloading the main window closes every child window, removes the spool file
    // and shows the login window.
    windows::unload("frmMDImain");
    windows::show("frmLogin");
}
