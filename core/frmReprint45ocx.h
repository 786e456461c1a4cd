#pragma once
// The reprint dialog of the printer-driver 4"x5" house windows (frmHouse45ocx,
// frmHouse45ocxGrid, both HouseReprintDrawer): its OK hands the accepted range to
// the window (blnPrint, intStrFrom, intRPQty), which draws it after the dialog
// has returned; its reset OK makes the typed number the house's next piece. No
// copy count.
//
// The window clears its blnPrint, presets intMaxNum (its next piece) and the
// boxes txtReprintfrom, TxtreprintQTY and txtRecount to "1", names itself in
// CallerWindow and shows the dialog modally (Open does all of this).
#include "ReprintDialogFrame.h"

#include <QPointer>

class frmReprint45ocx : public ReprintDialogFrame {
    Q_OBJECT
public:
    explicit frmReprint45ocx(QWidget* parent = nullptr);

    // The house window that opened the dialog: the one whose counter a reset sets.
    QPointer<QWidget> CallerWindow;

    // The opening sequence of the house window's PRINT with "Reprint" chosen.
    static void Open(QWidget* caller);

    void cmdOK1_Click();
    void CmdOK2_Click();
    void cmdCancel_Click();
};
