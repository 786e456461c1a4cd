#pragma once
// The reprint dialog of the printer-language 4"x5" house windows (frmHouse45,
// frmHouse45Grid, both HouseReprintPrinter): its OK calls the window's RePrint
// once per copy while the dialog is still shown; its reset OK makes the typed
// number the house's next piece.
//
// The window starts a request in its own name, presets intMaxNum (its
// next piece) and the boxes txtReprintfrom, TxtreprintQTY and txtRecount to
// "1", and shows the dialog modally (Open does all of this); nothing is left to
// do afterwards.
#include "ReprintDialogFrame.h"

class frmReprint45 : public ReprintDialogFrame {
    Q_OBJECT
public:
    explicit frmReprint45(QWidget* parent = nullptr);

    // The opening sequence of the house window's PRINT with "Reprint" chosen.
    static void Open(QWidget* caller);
    // The same with the range bounded by `maxNum` (the house's next piece as
    // recorded) in place of the caller's next piece.
    static void Open(QWidget* caller, qint32 maxNum);

    void cmdOK1_Click();
    void CmdOK2_Click();
    void cmdCancel_Click();

private:
    // frmHouse45 when the request's caller is "frmHouse45", else frmHouse45Grid.
    QWidget* target() const;
};
