/*
 * Reprints a range of house labels through the label window while the dialog stays open. Open
 * presets the dialog for its caller and shows it modally; cmdOK1_Click then checks the typed
 * range, finds the window through target() and calls its RePrint for each copy. The caller's name
 * in the request decides which window prints and which one a reset is applied to.
 */
#include "frmReprint45.h"

#include "Activity.h"
#include "Globals.h"
#include "ReprintCaller.h"
#include "Values.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

const reprint::Layout frmReprint45Layout{
    "frmReprint45", "4X5\" Reprint", true, 5400, 3555,
    /*frame1*/ {240, 120, 4692, 2340}, /*label1*/ {120, 300, 1695, 255},
    /*label4*/ {150, 780, 1485, 315}, /*label2*/ {120, 1260, 1695, 255},
    /*frame2*/ {240, 2535, 4692, 852}, /*recount*/ {2340, 306, 1092, 360},
    /*cmdOK2*/ {3660, 300, 852, 372},
    true, /*label5*/ {180, 1740, 1485, 315}, /*copy*/ {1920, 1717, 1212, 360}, false};

}  // namespace

frmReprint45::frmReprint45(QWidget* parent) : ReprintDialogFrame(frmReprint45Layout, parent)
{
    connect(cmdOK1, &QPushButton::clicked, this, &frmReprint45::cmdOK1_Click);
    connect(CmdOK2, &QPushButton::clicked, this, &frmReprint45::CmdOK2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReprint45::cmdCancel_Click);
}

void frmReprint45::Open(QWidget* caller)
{
    Open(caller, values::ValInt(reprint::FactsOf(caller).startFrom));
}

void frmReprint45::Open(QWidget* caller, qint32 maxNum)
{
    frmReprint45* d = windows::get<frmReprint45>("frmReprint45");
    if (!d) return;
    d->presetFor(caller, true);
    // Assigned after presetFor, so the bound given by the caller is the one that stands.
    d->intMaxNum = maxNum;
    showModal(d);
}

QWidget* frmReprint45::target() const
{
    // Case does not matter in the name, and any name other than frmHouse45 leads to the grid
    // window.
    return windows::find(request.callerName.toUpper() == QLatin1String("FRMHOUSE45") ? "frmHouse45"
                                                                                   : "frmHouse45Grid");
}

void frmReprint45::cmdOK1_Click()
{
    MarkActivity();
    if (!passes(reprint::HouseRangeRules, false, 0)) return;
    const qint32 copies = takeCopies();
    // No copies to make ends the click with the dialog still open.
    if (copies == 0) return;
    // Either window can go away during a RePrint, so both are held in a QPointer that turns null
    // with them. printer is a plain pointer into the label window and may be used only while
    // window is not null, which the loop tests before each copy.
    QPointer<QWidget> window = target();
    auto* printer = dynamic_cast<HouseReprintPrinter*>(window.data());
    if (!printer) {
        ui::MsgBox("There is no label window to take the reprint: nothing is reprinted.");
        return;
    }
    {
        // The dialog stays shown, its buttons off, until the last copy is out.
        RunGuard run;
        QPointer<frmReprint45> self(this);
        setRunning(true);
        // A copy that could not be sent ends the job: no further copies.
        for (qint32 i = 0; i < copies && window && self; ++i)
            if (!printer->RePrint(values::ValInt(txtReprintfrom->text()), values::ValInt(TxtreprintQTY->text())))
                break;
        // With the dialog destroyed, setRunning and hideDialog would work on a dead object.
        if (!self) return;
        setRunning(false);
    }
    // Reached also when a copy failed: if the second of three fails, the third is not tried and
    // the dialog still closes.
    hideDialog();
}

void frmReprint45::CmdOK2_Click() { runHouseReset(target(), false); }

void frmReprint45::cmdCancel_Click()
{
    MarkActivity();
    unloadSelf();
}
