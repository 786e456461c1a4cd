#pragma once
// The master-with-house window of the printer-driver road as its two members share
// it (frmFullocx 4"x5", frmFullocxGrid the 4"x5" batch): a window is its design
// (name, member of the family, the places of the Print boxes, whether closing waits
// for a run) over this base, which makes the member's controls with the master
// waybill typed in three parts, and holds what both do alike: the stamps of the
// window, the remembered boxes, RETURN, the forwarder picker and the Print/Reprint
// choice, loading (the remembered values and the window's own layout switches),
// closing (the remembered values saved with a message of their own on a failure,
// the print menu and "Print Label" back whatever happens to them, the leave-field
// checks off while the window closes), the waybill number asked before a print,
// the reprint range FrmReprintocx hands over, and the typed controls from which
// the entry is read.
#include "LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"
#include "MasterHouseControls.h"
#include "MasterHouseDriverRules.h"
#include "core/ReprintCaller.h"
#include "labels/common/families/MasterHouseEntry.h"

namespace entry { class MawbBoxes; }
namespace masterhouse { enum class Member; }
namespace labels { struct PrintResult; }
namespace layouttable { struct Layout; }

class MasterHouseDriverWindow : public LabelWindow, public MasterReprintReceiver, public ReprintCallerWindow,
                                protected entry::MasterHouseControls {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    // Restores the remembered values and applies the window's own layout switches.
    void InitalControlValues();
    // The house part of the entry in the boxes; shows its message and puts the
    // focus into the box at fault.
    bool Ch_house();

    // PRINT.
    virtual void cmdPrintNew_Click() = 0;

    // The reprint dialog's accepted range.
    void TakeReprintRange(qint32 from, qint32 qty) override;
    qint32 intFrom = 0;
    qint32 intPQty = 0;

protected:
    struct Design {
        const char* name;
        masterhouse::Member member;
        // The Print boxes' left edges in twips: after the extra box, or in its
        // place when the extra is hidden; the master's, then the house's.
        int totalShown, totalAlone, houseShown, houseAlone;
        // The window does not close while a run goes on.
        bool waitForRun;
    };
    // Makes the member's controls, the first box, the master waybill's part boxes
    // and the remembered boxes.
    MasterHouseDriverWindow(const Design& design, QWidget* parent);

    // The controls every member wires alike, once the window's own are: PRINT,
    // RETURN, the forwarder picker and the Print/Reprint choice.
    void attachCommon();
    // Loading, once the controls are built: the window's size in twips, "Print"
    // chosen with Start From disabled around InitalControlValues, the family's
    // layout switches (the Print boxes moved to their places), and the main window's
    // "Print Label" disabled.
    void load();
    // Loading, after the remembered values: the next start piece of the waybill they hold.
    virtual void nextStartOnLoading() = 0;
    // The window's controls as its family describes them.
    const layouttable::Layout& designed() const;
    // The entry as the boxes hold it now.
    masterhouse::Entry entryNow() const;
    // The waybill number's own check before a print; a refusal puts the focus into
    // its check digit.
    bool mawbNumberPasses();
    // The reprint range dialog for the pair in the boxes, told how many of its
    // labels were printed; "" once a range was confirmed, otherwise "exit". The
    // quantity confirmed goes into the quantity box. `highestPiece`: the last piece
    // a range may reach, when it is not the master's total.
    QString askReprintRange(const QString& printed, std::optional<qint32> highestPiece = std::nullopt);
    // Shows what a print gave back and the start after its labels.
    void showRun(const labels::PrintResult& r);

    void saveOnClose() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    entry::MawbBoxes* mawb = nullptr;
    // Set once the window closes: the leave-field checks no longer run.
    bool closing = false;

private:
    entry::PrintBoxPlaces printBoxPlaces() const;

    Design design;
    QString strRePrint;
};
