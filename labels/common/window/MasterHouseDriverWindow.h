#pragma once
// What the printer-driver master-with-house windows (frmFullocx and the batch
// frmFullocxGrid) share beyond LabelWindow: the stamps of the window, closing
// (the remembered values saved with a message of their own on a failure, the print
// menu and "Print Label" back whatever happens to them, the leave-field checks off
// while the window closes), the reprint range FrmReprintocx hands over, and the
// typed controls its layout table makes, from which the entry is read.
#include "LabelWindow.h"
#include "MasterHouseControls.h"
#include "MasterHouseDriverRules.h"
#include "core/ReprintCaller.h"
#include "labels/common/families/MasterHouseEntry.h"

class MasterHouseDriverWindow : public LabelWindow, public MasterReprintReceiver, protected entry::MasterHouseControls {
    Q_OBJECT
public:
    // Restores the remembered values and applies the window's own layout switches.
    virtual void InitalControlValues() = 0;
    // The house part of the entry in the boxes; shows its message and puts the
    // focus into the box at fault.
    bool Ch_house();

    // The reprint dialog's accepted range.
    void TakeReprintRange(qint32 from, qint32 qty) override;
    qint32 intFrom = 0;
    qint32 intPQty = 0;

protected:
    // `waitForRun`: the window does not close while a run goes on.
    MasterHouseDriverWindow(const QString& windowName, bool waitForRun, QWidget* parent);

    // Loading, once the controls are built (makeControls): the window's size in twips, "Print"
    // chosen with Start From disabled around InitalControlValues, the family's
    // layout switches (the Print boxes moved to `places`), and the main window's
    // "Print Label" disabled.
    void load(int widthTwips, int heightTwips, const entry::PrintBoxPlaces& places);
    // The entry as the boxes hold it now.
    masterhouse::Entry entryNow() const;

    void saveOnClose() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Set once the window closes: the leave-field checks no longer run.
    bool closing = false;
};
