#pragma once
// What the printer-driver master-with-house windows (frmFullocx and the batch
// frmFullocxGrid) share beyond LabelWindow: the stamps of the window, closing
// (the remembered values saved with a message of their own on a failure, the print
// menu and "Print Label" back whatever happens to them, the leave-field checks off
// while the window closes), the reprint range FrmReprintocx hands over, and the
// typed controls its layout table makes, from which the entry is read.
#include "LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"
#include "MasterHouseControls.h"
#include "MasterHouseDriverRules.h"
#include "core/ReprintCaller.h"
#include "labels/common/families/MasterHouseEntry.h"

class MasterHouseDriverWindow : public LabelWindow, public MasterReprintReceiver, public ReprintCallerWindow,
                                protected entry::MasterHouseControls {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    // Restores the remembered values and applies the window's own layout switches.
    virtual void InitalControlValues() = 0;
    // The quantities while the master total prints, and the house part, of the
    // entry in the boxes or of `e`; each shows its message (the house check puts
    // the focus into the box at fault).
    bool CH_MQTY();
    bool CH_MQTY(const masterhouse::Entry& e);
    bool Ch_house();
    bool Ch_house(const masterhouse::Entry& e);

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
