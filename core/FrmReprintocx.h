#pragma once
// The reprint dialog of the printer-driver master windows (frmMasterocx,
// frmFullocx, frmFullocxGrid): hands an accepted piece range to the calling
// window (MasterReprintReceiver), or resets the piece counter of its master
// waybill. No copy count: an accepted range is drawn once.
//
// The caller's newRePrint loads the dialog, presets a request in its own name,
// txtReprintfrom and TxtreprintQTY to "1", strQTY, intMaxNum and `confirmed`
// false, and shows it modally (Open does all of this); it draws the range only
// when the dialog is `confirmed` afterwards.
#include "ReprintDialogFrame.h"

#include <optional>

class FrmReprintocx : public ReprintDialogFrame {
    Q_OBJECT
public:
    explicit FrmReprintocx(QWidget* parent = nullptr);

    // The caller's printed count of the waybill; blank: not printed yet.
    QString strQTY;

    // The opening sequence of newRePrint; returns the dialog when it is still
    // loaded afterwards, else nullptr. `maxNum`, when given, bounds the range in
    // place of the caller's Start From.
    static FrmReprintocx* Open(QWidget* caller, const QString& strQty, std::optional<qint32> maxNum = std::nullopt);

    void cmdOK1_Click();
    void CmdOK2_Click();
    void cmdCancel_Click();
};
