#pragma once
// What the printer-driver master-with-house windows (frmFullocx and the batch
// frmFullocxGrid) share beyond LabelWindow: the stamps of the window, closing
// (the remembered values saved with a message of their own on a failure, the print
// menu and "Print Label" back whatever happens to them, the leave-field checks off
// while the window closes) and the reprint range FrmReprintocx hands over.
#include "LabelWindow.h"
#include "core/ReprintCaller.h"

class MasterHouseDriverWindow : public LabelWindow, public MasterReprintReceiver {
    Q_OBJECT
public:
    // The reprint dialog's accepted range.
    void TakeReprintRange(qint32 from, qint32 qty) override;
    qint32 intFrom = 0;
    qint32 intPQty = 0;

protected:
    // `waitForRun`: the window does not close while a run goes on.
    MasterHouseDriverWindow(const QString& windowName, bool waitForRun, QWidget* parent);

    void saveOnClose() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Set once the window closes: the leave-field checks no longer run.
    bool closing = false;
};
