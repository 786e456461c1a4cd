#pragma once
// What the reprint dialogs need of the label window they serve.
//
// Master windows (FrmReprint, FrmReprintocx) are reached only through their
// controls, found by objectName (letter case ignored): the "Print" box of the
// master total `chkTotalP`, the totals `txtTotalPCS` and `txtExtra`, the hidden
// waybill `txtAWBNO` and the next piece number `txtStartFrom`. The printer-driver
// master windows also take an accepted range through MasterReprintReceiver.
//
// The 4"x5" house windows (frmReprint45, frmReprint45ocx) keep their next piece
// number in `printedpcs` (HouseCounterWindow) and the boxes `txtStartFrom`,
// `txtPQty`, `txtHtpcs`, `Txthextra`, `chkHTOTALP`, `txtCom_name`, `Txthawbno`,
// `txtHdest`, `txtDepa`. The printer-language ones print a range through
// HouseReprintPrinter::RePrint; the printer-driver ones are handed the range in
// HouseReprintDrawer's members and draw it after the dialog has returned.
#include <QString>
#include <QtGlobal>

class QWidget;

// frmMasterocx, frmFullocx, frmFullocxGrid: take the accepted reprint range (first
// piece, number of labels) into their own members (intSartFrom/intReprintQty or
// intFrom/intPQty).
class MasterReprintReceiver {
public:
    virtual ~MasterReprintReceiver() = default;
    virtual void TakeReprintRange(qint32 from, qint32 qty) = 0;
};

// A 4"x5" house window whose piece counter the house reprint dialogs reset.
class HouseCounterWindow {
public:
    virtual ~HouseCounterWindow() = default;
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
// The text of a caller's box ("" when the window or box is missing).
QString CallerText(QWidget* window, const QString& name);
void SetCallerText(QWidget* window, const QString& name, const QString& text);
// True when the caller's check box is ticked.
bool CallerTicked(QWidget* window, const QString& name);
// True when the caller's control is not hidden within its window.
bool CallerShown(QWidget* window, const QString& name);

}  // namespace reprint
