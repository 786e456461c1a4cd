/*
 * Runs the reprint dialog whose accepted range goes straight to the calling window. Open presets
 * the dialog and shows it modally; OK checks the entries, finds the caller again by the name in
 * the request and hands it the first piece and the quantity. The second button resets the counter
 * through the shared frame, and Cancel unloads the dialog.
 */
#include "FrmReprintocx.h"

#include "Activity.h"
#include "Globals.h"
#include "ReprintCaller.h"
#include "Values.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const reprint::Layout FrmReprintocxLayout{
    "FrmReprintocx", "Reprint Setting", false, 5265, 2955,
    /*frame1*/ {240, 120, 4692, 1680}, /*label1*/ {120, 240, 1692, 252},
    /*label4*/ {150, 720, 1485, 315}, /*label2*/ {120, 1200, 1695, 255},
    /*frame2*/ {240, 1815, 4692, 852}, /*recount*/ {2280, 360, 1092, 288},
    /*cmdOK2*/ {3720, 360, 852, 372},
    false, {}, {}, false};

const reprint::CallerRule DrawnCallers[] = {
    {"frmMasterocx", true, true},
    {"frmFullocx", true, true},
    {"frmFullocxGrid", true, false},
};

const reprint::Rule OwnRules[] = {
    {reprint::Test::FromIsZero, reprint::Gate::Always, "RePrintfrom NO. can't be 0.",
     ui::Icon::None, reprint::Focus::Stay},
    {reprint::Test::LastReachesMax, reprint::Gate::Always, "The printto NO must be less than ",
     ui::Icon::None, reprint::Focus::Stay},
};

}  // namespace

FrmReprintocx::FrmReprintocx(QWidget* parent) : ReprintDialogFrame(FrmReprintocxLayout, parent)
{
    connect(cmdOK1, &QPushButton::clicked, this, &FrmReprintocx::cmdOK1_Click);
    connect(CmdOK2, &QPushButton::clicked, this, &FrmReprintocx::CmdOK2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmReprintocx::cmdCancel_Click);
}

FrmReprintocx* FrmReprintocx::Open(QWidget* caller, const QString& strQty, std::optional<qint32> maxNum)
{
    FrmReprintocx* d = windows::get<FrmReprintocx>("FrmReprintocx");
    if (!d) return nullptr;
    d->presetFor(caller, false);
    // Comes after presetFor, which sets its own bound from the caller; the other order would lose
    // the given one.
    if (maxNum) d->intMaxNum = *maxNum;
    d->strQTY = strQty;
    return showModal(d) ? d : nullptr;
}

void FrmReprintocx::cmdOK1_Click()
{
    MarkActivity();
    if (refuseNotPrinted(strQTY, ui::Icon::None)) return;
    if (!passes(OwnRules, false, 0)) return;
    QWidget* caller = windows::find(request.callerName);
    if (!passes(reprint::MasterRangeRules, rangeAgainstTotal(caller, DrawnCallers, false), masterTotal(caller))) return;
    // The cast gives null both when no window of that name was found and when the window takes no
    // reprint range. The dialog then stays open and unconfirmed.
    auto* receiver = dynamic_cast<MasterReprintReceiver*>(caller);
    if (!receiver) {
        ui::MsgBox("There is no label window to take the reprint: nothing is reprinted.");
        return;
    }
    // The range is handed over before `confirmed` is raised, so a caller that finds the dialog
    // confirmed already holds its range.
    receiver->TakeReprintRange(values::ValInt(txtReprintfrom->text()), values::ValInt(TxtreprintQTY->text()));
    confirmed = true;
    hideDialog();
}

void FrmReprintocx::CmdOK2_Click() { runMasterReset(DrawnCallers); }

void FrmReprintocx::cmdCancel_Click()
{
    MarkActivity();
    confirmed = false;
    unloadSelf();
}
