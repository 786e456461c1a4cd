#pragma once
// The reprint dialog of the printer-language master windows (frmMaster,
// frmMaster165, frmFull, frmFull165, frmTlFull, frmFullGrid): accepts a piece
// range with a copy count into its `request`, or resets the piece counter of the
// caller's master waybill.
//
// A caller loads the dialog, presets txtReprintfrom and TxtreprintQTY (some also
// txtRecount), a request in its own name, strQTY and intMaxNum, and shows it
// modally (Open does all of this). Only when the dialog it opened is `confirmed`
// afterwards does it print the request's qty labels from its from, copies times,
// and it unloads the dialog when done and forgets the request.
#include "ReprintDialogFrame.h"

class FrmReprint : public ReprintDialogFrame {
    Q_OBJECT
public:
    explicit FrmReprint(QWidget* parent = nullptr);

    // The caller's printed count of the waybill; blank: not printed yet.
    QString strQTY;

    // The opening sequence of a caller: presets the boxes ("1"; the reset box too
    // when `presetRecount`), strQTY, intMaxNum from the caller's next piece and
    // `confirmed` false, then shows the dialog modally. Returns the dialog when
    // it is still loaded (accepted, reset or not printed), else nullptr.
    static FrmReprint* Open(QWidget* caller, const QString& strQty, bool presetRecount);

    void cmdOK1_Click();
    void CmdOK2_Click();
    void cmdCancel_Click();
};
