#pragma once
// What the reprint dialogs need of the label window they serve. They never reach
// into its boxes: the window tells them what its boxes hold (ReprintCallerWindow::
// reprintFacts, asked each time a dialog needs it) and takes back a counter reset
// (counterReset), each through its own controls.
//
// The master windows (FrmReprint, FrmReprintocx) tell their next piece number, the
// waybill and the master total with its "Print" tick; the printer-driver master
// windows also take an accepted range through MasterReprintReceiver.
//
// The 4"x5" house windows (frmReprint45, frmReprint45ocx) tell their next piece
// number, the house's pieces, extra pieces and total tick, and the house key
// (forwarder, house waybill, destination), and keep their next piece number in
// `printedpcs` (HouseCounterWindow). The printer-language ones print a range
// through HouseReprintPrinter::RePrint; the printer-driver ones are handed the range
// in HouseReprintDrawer's members and draw it after the dialog has returned.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace reprint {

// What a window's boxes hold that a reprint dialog reads, as texts the way the
// boxes show them.
struct CallerFacts {
    QString startFrom;          // the next piece number not printed yet
    // master windows
    QString waybill;            // the whole master waybill number
    QString totalPieces, extraPieces;
    bool totalTicked = false;   // the master total's "Print" box
    // 4"x5" house windows
    QString housePieces, houseExtra;
    bool houseExtraShown = false;  // the extra pieces' box is shown in the window
    bool houseTotalTicked = false;
    QString comName, hawb, hdest;
};

}  // namespace reprint

// A label window that opens a reprint dialog.
class ReprintCallerWindow {
public:
    virtual ~ReprintCallerWindow() = default;
    // What its boxes hold now.
    virtual reprint::CallerFacts reprintFacts() const = 0;
    // A counter reset made `next` its next piece number: the window shows it (a
    // house window also starts its quantity at 1).
    virtual void counterReset(qint32 next) = 0;
};

// frmMasterocx, frmFullocx, frmFullocxGrid: take the accepted reprint range (first
// piece, number of labels) into their own members (intSartFrom/intReprintQty or
// intFrom/intPQty).
class MasterReprintReceiver {
public:
    virtual ~MasterReprintReceiver() = default;
    virtual void TakeReprintRange(qint32 from, qint32 qty) = 0;
};

// A 4"x5" house window whose piece counter the house reprint dialogs reset.
class HouseCounterWindow : public ReprintCallerWindow {
public:
    // The next piece number of the current house.
    qint32 printedpcs = 1;
};

// frmHouse45, frmHouse45Grid: print `qty` labels of the current house from piece
// `from` on and record them as a reprint; leaves printedpcs and txtStartFrom alone.
// Answers false when nothing was sent (the window has said why): the dialog then
// prints no further copies.
class HouseReprintPrinter : public HouseCounterWindow {
public:
    virtual bool RePrint(qint32 from, qint32 qty) = 0;
};

// frmHouse45ocx, frmHouse45ocxGrid: after the dialog returns with blnPrint true,
// draw intRPQty labels from piece intStrFrom.
class HouseReprintDrawer : public HouseCounterWindow {
public:
    bool blnPrint = false;
    qint32 intStrFrom = 0;
    qint32 intRPQty = 0;
};

namespace reprint {

// A control of `window` by objectName, letter case ignored; nullptr when absent.
QWidget* CallerControl(QWidget* window, const QString& name);
// What `window` tells of its boxes; nothing (empty texts) for a window that is
// missing or serves no reprint dialog.
CallerFacts FactsOf(QWidget* window);

}  // namespace reprint
