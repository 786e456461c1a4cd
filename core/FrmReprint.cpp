/*
 * Runs the reprint dialog that collects a first piece, a quantity and a copy count. Open presets
 * the dialog and shows it modally; OK passes the entries through a chain of checks and, when all
 * hold, leaves them in the request for the caller to print. The second button resets the counter
 * through the shared frame, and Cancel unloads the dialog.
 */
#include "FrmReprint.h"

#include "Activity.h"
#include "Globals.h"
#include "ReprintCaller.h"
#include "Values.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const reprint::Layout FrmReprintLayout{
    "FrmReprint", "reprint setting", false, 5265, 3510,
    /*frame1*/ {240, 120, 4692, 2220}, /*label1*/ {120, 240, 1692, 252},
    /*label4*/ {150, 720, 1485, 315}, /*label2*/ {120, 1200, 1695, 255},
    /*frame2*/ {240, 2460, 4692, 852}, /*recount*/ {2280, 306, 1092, 360},
    /*cmdOK2*/ {3720, 300, 852, 372},
    true, /*label5*/ {180, 1680, 1485, 315}, /*copy*/ {1920, 1680, 1212, 360}, true};

// Both the range check behind OK and the counter reset read this table, so a changed entry affects
// both.
const reprint::CallerRule Callers[] = {
    {"frmMaster", true, true},     {"frmFull", true, true},      {"frmFullGrid", true, false},
    {"frmMaster165", false, false}, {"frmFull165", false, false}, {"frmTlFull", false, false},
    {"frmMasterocx", true, true},
};

// The dialog's own checks ahead of the copy count, and the last piece after it.
const reprint::Rule ZeroRules[] = {
    {reprint::Test::QtyZeroOrNotNumber, reprint::Gate::Always, "REPRINT QTY NO. can't be 0.",
     ui::Icon::Critical, reprint::Focus::Stay},
    {reprint::Test::FromZeroOrNotNumber, reprint::Gate::Always, "REPRINT FROM NO. can't be 0.",
     ui::Icon::Critical, reprint::Focus::Stay},
};
const reprint::Rule MaxRules[] = {
    {reprint::Test::LastReachesMax, reprint::Gate::Always, "The printto NO must be less than ",
     ui::Icon::Critical, reprint::Focus::Stay},
};

}  // namespace

FrmReprint::FrmReprint(QWidget* parent) : ReprintDialogFrame(FrmReprintLayout, parent)
{
    connect(cmdOK1, &QPushButton::clicked, this, &FrmReprint::cmdOK1_Click);
    connect(CmdOK2, &QPushButton::clicked, this, &FrmReprint::CmdOK2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmReprint::cmdCancel_Click);
}

FrmReprint* FrmReprint::Open(QWidget* caller, const QString& strQty, bool presetRecount)
{
    FrmReprint* d = windows::get<FrmReprint>("FrmReprint");
    if (!d) return nullptr;
    d->presetFor(caller, presetRecount);
    // Must be set before showModal, which blocks while cmdOK1_Click reads it.
    d->strQTY = strQty;
    return showModal(d) ? d : nullptr;
}

void FrmReprint::cmdOK1_Click()
{
    if (refuseNotPrinted(strQTY, ui::Icon::Critical)) return;
    if (!passes(ZeroRules, false, 0)) return;
    // A count of 0 ends the click with the dialog still open and the request unfilled.
    const qint32 copies = takeCopies();
    if (copies == 0) return;
    if (!passes(MaxRules, false, 0)) return;
    QWidget* caller = windows::find(request.callerName);
    if (!passes(reprint::MasterRangeRules, rangeAgainstTotal(caller, Callers, false), masterTotal(caller))) return;
    // Reached only when every check has passed. Entries 3 and 2 with 4 copies leave from 3, qty 2,
    // copies 4. Hiding instead of unloading keeps the request readable for the caller.
    confirmed = true;
    request.from = values::ValInt(txtReprintfrom->text());
    request.qty = values::ValInt(TxtreprintQTY->text());
    request.copies = copies;
    hideDialog();
}

void FrmReprint::CmdOK2_Click() { runMasterReset(Callers); }

void FrmReprint::cmdCancel_Click()
{
    MarkActivity();
    confirmed = false;
    unloadSelf();
}
