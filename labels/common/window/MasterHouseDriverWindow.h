#pragma once
// The master-with-house window of the printer-driver road as its two members share
// it (frmFullocx 4"x5", frmFullocxGrid the 4"x5" batch): a window is its design
// row (name, member of the family, the places of the Print boxes, whether closing
// waits for a run, whether it is a batch grid) over this base, which makes the
// member's controls with the master waybill typed in three parts, and holds the
// window's life as steps: the stamps of the window, the remembered boxes, the
// whole waybill's changes, PRINT, RETURN, the forwarder picker and the
// Print/Reprint choice, the field rules, loading (the remembered values, the
// window's own layout switches and the family's), closing (the remembered values
// saved with a message of their own on a failure, the print menu and "Print Label"
// back whatever happens to them, the leave-field checks off while the window
// closes), the waybill number asked before a print, the reprint range
// FrmReprintocx hands over, the typed controls from which the entry is read, and
// the queue of a batch window.
#include "LabelWindow.h"
#include "MasterHouseControls.h"
#include "MasterHouseDriverRules.h"
#include "core/ReprintCaller.h"
#include "labels/common/families/MasterHouseEntry.h"

#include <functional>
#include <memory>

namespace entry { class MawbBoxes; }
namespace masterhouse {
enum class Member;
struct DriverPrintSteps;
struct DrawnRequest;
}
namespace labels { struct PrintResult; }
namespace layouttable { struct Layout; }
namespace batch { class MasterHouseGrid; }

class MasterHouseDriverWindow : public LabelWindow, public MasterReprintReceiver, public entry::MasterHouseCaller {
    Q_OBJECT
public:
    ~MasterHouseDriverWindow() override;
    // Restores the remembered values and applies the window's own layout switches.
    void InitalControlValues();
    // The house part of the entry `e`; shows its message and puts the focus into
    // the box at fault.
    bool Ch_house(const masterhouse::Entry& e);

    // PRINT of the entry in the boxes, one job at a time: the destinations compared,
    // the driven print's checks with the window's NewPrint or newRePrint, then the
    // labels drawn and recorded (a reprint: the range its dialog accepted).
    virtual void cmdPrintNew_Click();
    // The window's checks of a new print of `e`, and of a reprint of `e` with the
    // reprint range dialog: "exit" stops, "" lets it go on (a reprint's range then
    // in intFrom and intPQty).
    virtual QString NewPrint(const masterhouse::Entry& e) = 0;
    virtual QString newRePrint(const masterhouse::Entry& e) = 0;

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
        // A batch window: the queue of houses under the master, in the grid.
        bool batchGrid;
    };
    // Makes the member's controls, the first box, the master waybill's part boxes
    // and the remembered boxes.
    MasterHouseDriverWindow(const Design& design, QWidget* parent);

    // The window's life once its own members are made (the end of its
    // constructor): the whole waybill's changes, PRINT, RETURN, the forwarder
    // picker, the Print/Reprint choice, the field rules with the window's `hooks`
    // (the house waybill entered gives the next start piece), the frame's stamps,
    // then loading.
    void open(entry::MasterHouseDriverHooks hooks);
    // The next start piece of the waybill in the boxes, when a house waybill is
    // entered and the whole waybill changes to one that is not blank.
    virtual void nextStart() = 0;
    // The whole waybill changed: a waybill printed as a master alone is said, and
    // the next start piece follows.
    virtual void waybillChanged(const QString& whole);
    // Loading, after the remembered values: the next start piece of the waybill they hold.
    virtual void nextStartOnLoading() = 0;
    // The window's controls as its family describes them.
    const layouttable::Layout& designed() const;
    // The queue of a batch window.
    batch::MasterHouseGrid& grid() { return *houses; }
    // The entry as the boxes hold it now.
    masterhouse::Entry entryNow() const;
    // The waybill number's own check before a print; a refusal puts the focus into
    // its check digit.
    bool mawbNumberPasses();
    // The reprint range dialog for the pair of `e`, told how many of its labels
    // were printed; "" once a range was confirmed, otherwise "exit". The quantity
    // confirmed goes into the quantity box. In a batch window a range may reach
    // only the pieces printed for the master, not those Start From plans for
    // houses still queued.
    QString askReprintRange(const masterhouse::Entry& e);
    // PRINT's steps of the window: its checks of the entry `entry` gives, the
    // waybill number checked by `checkMawb`.
    masterhouse::DriverPrintSteps printSteps(std::function<masterhouse::Entry()> entry,
                                             std::function<bool()> checkMawb);
    // The labels a drawn print of `e` that passed its checks draws: a reprint the
    // range its dialog accepted, a new print the quantity; from the range's first
    // piece, else from Start From.
    masterhouse::DrawnRequest drawnRequest(const masterhouse::Entry& e, bool reprint);
    // Shows what a print gave back and the start after its labels.
    void showRun(const labels::PrintResult& r);

    void saveOnClose() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    entry::MawbBoxes* mawb = nullptr;
    // Set once the window closes: the leave-field checks no longer run.
    bool closing = false;

private:
    // Loading, once the controls are built: the window's size in twips, "Print"
    // chosen with Start From disabled around InitalControlValues, the family's
    // layout switches (the Print boxes moved to their places), and the main window's
    // "Print Label" disabled.
    void load();
    entry::PrintBoxPlaces printBoxPlaces() const;

    Design design;
    std::unique_ptr<batch::MasterHouseGrid> houses;
    QString strRePrint;
};
