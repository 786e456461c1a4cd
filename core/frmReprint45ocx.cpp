/*
 * Collects a reprint range and leaves it in the house windows, which do the drawing themselves.
 * Open clears the caller's blnPrint, presets the dialog and shows it modally; cmdOK1_Click sets
 * blnPrint, intStrFrom and intRPQty once the range has passed. After the dialog returns, blnPrint
 * tells the caller whether there is something to draw.
 */
#include "frmReprint45ocx.h"

#include "Activity.h"
#include "ReprintCaller.h"
#include "Values.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const reprint::Layout frmReprint45ocxLayout{
    "frmReprint45ocx", "Reprint Setting", false, 4875, 2670,
    /*frame1*/ {60, 0, 4692, 1680}, /*label1*/ {120, 240, 1692, 252},
    /*label4*/ {150, 720, 1485, 315}, /*label2*/ {120, 1200, 1695, 255},
    /*frame2*/ {60, 1695, 4692, 852}, /*recount*/ {2280, 360, 1092, 288},
    /*cmdOK2*/ {3720, 360, 852, 372},
    false, {}, {}, false};

}  // namespace

frmReprint45ocx::frmReprint45ocx(QWidget* parent) : ReprintDialogFrame(frmReprint45ocxLayout, parent)
{
    connect(cmdOK1, &QPushButton::clicked, this, &frmReprint45ocx::cmdOK1_Click);
    connect(CmdOK2, &QPushButton::clicked, this, &frmReprint45ocx::CmdOK2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReprint45ocx::cmdCancel_Click);
}

void frmReprint45ocx::Open(QWidget* caller)
{
    // Cleared before the dialog is fetched, so the early return below leaves no earlier request
    // standing.
    if (auto* drawer = dynamic_cast<HouseReprintDrawer*>(caller)) drawer->blnPrint = false;
    frmReprint45ocx* d = windows::get<frmReprint45ocx>("frmReprint45ocx");
    if (!d) return;
    d->CallerWindow = caller;
    d->presetFor(caller, true);
    showModal(d);
}

void frmReprint45ocx::cmdOK1_Click()
{
    MarkActivity();
    if (!passes(reprint::HouseRangeRules, false, 0)) return;
    const qint32 from = values::ValInt(txtReprintfrom->text());
    const qint32 qty = values::ValInt(TxtreprintQTY->text());
    // The batch window reads the range from the single-entry window as well, so
    // both hold it when they are loaded.
    QWidget* windowsServed[] = {CallerWindow.data(), windows::find("frmHouse45ocx"),
                                windows::find("frmHouse45ocxGrid")};
    bool handed = false;
    // An entry that is null or no HouseReprintDrawer is passed over. The caller may also be one of
    // the two named windows; it then gets the same values twice, which changes nothing.
    for (QWidget* w : windowsServed) {
        if (auto* drawer = dynamic_cast<HouseReprintDrawer*>(w)) {
            drawer->blnPrint = true;
            drawer->intStrFrom = from;
            drawer->intRPQty = qty;
            handed = true;
        }
    }
    // The dialog stays open when no window took the range.
    if (!handed) {
        ui::MsgBox("There is no label window to take the reprint: nothing is reprinted.");
        return;
    }
    hideDialog();
}

// A reset goes to the caller alone, unlike the range, which several windows may receive.
void frmReprint45ocx::CmdOK2_Click() { runHouseReset(CallerWindow, true); }

// Writes nothing to the windows, so the false set by Open stands.
void frmReprint45ocx::cmdCancel_Click() { unloadSelf(); }
