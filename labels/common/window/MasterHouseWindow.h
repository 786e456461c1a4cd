#pragma once
// The master-with-house window of the printer-language road as its members share
// it (frmFull 4"x5", frmFull43 4"x3", frmFullGrid the 4"x5" batch, and the two
// 4"x1.65" windows through MasterHouse165Window): a window is its design row (name,
// caption, member of the family, how it closes, its layout switches, its field
// rules, where it opens, whether it is a batch grid, its master check, how a run
// holds it, its reprint, its off-screen buttons) over this base, which holds the
// window's whole life: the controls in their places and keyboard order with the
// master waybill in parts, the field rules, loading (the remembered values, the
// layout switches, the program settings, the next start piece), PRINT (the whole
// numbers joined, the sheet run while database linking is on, PRINT's checks, then
// the print run or the reprint), the print run, the reprint with its dialog, the
// sheet run through the family's rows, the leave-field checks of the codes, the
// house check, the title switch saved on closing, and the queue of a batch window.
// A window overrides only the steps its own print makes its own.
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/MasterHouseControls.h"
#include "labels/common/window/MasterHouseRules.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace entry { class MawbBoxes; }
namespace masterhouse {
enum class Member;
struct PrintRequest;
}
namespace layouttable { struct Layout; }
namespace batch { class MasterHouseGrid; }

class MasterHouseWindow : public LabelWindow, public entry::MasterHouseCaller {
    Q_OBJECT
public:
    // Where the window opens: centred in the screen's width less `width` twips (0:
    // the designed width) in `shares` parts; 0 shares: at the left edge.
    struct Placement {
        int width = 0;
        int shares = 2;
    };
    // PRINT's reprint, and the reprint dialog it opens for the pair in the boxes.
    enum class Reprint {
        // One reprint of a pair printed before: the dialog opened for the pair, the
        // quantity it holds put into the quantity box and the dialog unloaded as it
        // closes. The idle time-out is not held while the dialog is open: the
        // reprint's own job holds it once the dialog has closed.
        Once,
        // As many copies as the dialog asks, each run holding the idle time-out: the
        // first copy shows the dialog (its range reaching no further than Start
        // From), each further copy prints the range the first accepted.
        Copies,
        // One reprint of a batch window: the dialog's range may reach only the
        // pieces printed for the master, not those Start From plans for houses still
        // queued.
        WithinMaster,
    };
    // The master check of a reprint (CH_MASTER): the problem of the entry, if any.
    using MasterCheck = std::optional<labels::EntryProblem> (*)(const masterhouse::Entry&);
    struct Design {
        const char* name;
        const char* caption;
        masterhouse::Member member;
        Closing closing;
        // Closing saves the title switch chkTitlep for the family's windows.
        bool savesTitleSwitch = true;
        entry::LayoutSwitches switches = {};
        // The field rules' flags (the leave-field checks are the window's steps).
        entry::MasterHouseRules rules = {};
        Placement placement = {};
        // Loading ticks database linking from the program settings.
        bool databaseLinking = true;
        // The Print option acts on every change of its state, not on a click only.
        bool printOptionOnToggle = false;
        // Enter moves the focus on in every box of the window.
        bool enterMovesOn = false;
        // A batch window: the queue of houses under the master, in the grid.
        bool batchGrid = false;
        MasterCheck masterCheck = masterhouse::CheckMaster;
        // The label the print procedure composes, of the 4"x1.65" member.
        mh165::Label label165 = mh165::Label::Barcode;
        // A waybill printed as a master alone is said as it is entered.
        bool saysMasterOnly = false;
        // One run at a time, on the values it started with: while a print, reprint
        // or sheet run goes on, PRINT, RETURN and the two off-screen buttons are off
        // and the window does not close. Otherwise a run holds the idle time-out
        // only, and a sheet run keeps PRINT off.
        bool locksForRun = false;
        Reprint reprint = Reprint::Once;
        // The off-screen PRINT and REPRINT buttons, which the keyboard may reach, go
        // through PRINT's checks to the print or the reprint, so that no road skips
        // a check; otherwise their clicks are the print run and one reprint run.
        bool offScreenChecked = false;
        // A sheet run puts the focus after a written row into the quantity box.
        bool sheetFocusesQuantity = false;
    };
    ~MasterHouseWindow() override;

    // Loading's values, in their order: the remembered values, the layout switches,
    // the program settings, and the next start piece.
    void InitalControlValues();

    // The master and house checks of a reprint (CH_MASTER, Ch_house); each shows
    // its own message.
    bool CH_MASTER();
    bool Ch_house();

    // Leave-field checks, as the focus leaving the box runs them.
    // `adding`: set when a Superior user chose to add the missing code.
    virtual void validateDest(bool& cancel, bool* adding = nullptr);
    virtual void validateHdest(bool& cancel);
    virtual void validateDepa(bool& cancel);

    // The visible PRINT button: the whole numbers joined; while database linking
    // is on and "Print" is chosen, the sheet run of a workbook the user picks;
    // otherwise PRINT's checks of the typed entry, then the print run or the
    // reprint.
    virtual void CmdNewPrint_Click();
    // The off-screen PRINT and REPRINT buttons, as the design row says.
    void cmdPrint_Click();
    void cmdReprint_Click();

    // The print run, without PRINT's checks: the print procedure's own checks, the
    // labels of the entry in the boxes numbered and recorded, then the start after
    // them in Start From.
    void RunPrint();
    // The reprint as the design row says: the whole numbers joined, the master and
    // house checks, the range the reprint dialog accepts, the labels of that range
    // and the rows of a reprint.
    void RunReprint();
    // Prints every row of the sheet "masterhouse" of `fileName` through the family's
    // print procedure, the boxes showing the rows as they go; PRINT stays off.
    void ImportMasterHouseSheet(const QString& fileName);

    // The entry as the label reads it (texts as they stand in the boxes): what the
    // family's checks and print procedure are given.
    masterhouse::Entry labelEntry() const;

protected:
    // Makes the member's controls, the first box and the master waybill's part boxes.
    MasterHouseWindow(const Design& design, QWidget* parent);
    // The window's life once its own members are made (the end of its constructor):
    // the field rules and the buttons, then loading.
    void open();

    // The window's controls as its family describes them.
    const layouttable::Layout& designed() const;
    // The hidden whole house and master numbers joined from their parts.
    void composeNumbers();
    // The queue of a batch window.
    batch::MasterHouseGrid& grid() { return *houses; }

    // ---- the steps a window may make its own -----------------------------------
    // Loading: the remembered values (setting a box runs its change handlers as
    // typing would; the whole waybill is split into its typed parts).
    virtual void restoreValues();
    // The next start piece of the waybill in the boxes: at loading, and whenever
    // the whole waybill changes to one that is not blank.
    virtual void nextStart();

    // Loading: the program settings (database linking, when the window offers it,
    // and the HAWB prefix), the typed house part then holding the rest of 15.
    void applySettings(bool databaseLinking);
    void saveOnClose() override;

    entry::MawbBoxes* mawb = nullptr;

private:
    void attachControls();
    void load();
    // The whole waybill changed (as typed, restored or joined).
    void waybillChanged(const QString& whole);
    // PRINT's steps as CmdNewPrint_Click makes them, for the print (`print`) or the
    // reprint, whichever option is chosen.
    void pressPrint(bool print);
    // Runs a print, reprint or sheet run as the design row holds the window for it,
    // the idle time-out held when `holdIdleTimeOut`. A run inside a run of a window
    // locked for it runs in that run's hold.
    void hold(bool holdIdleTimeOut, const std::function<void()>& run);
    // One reprint pass: its checks, the range the reprint dialog accepts for the
    // pair in the boxes, the labels of that range with the rows of a reprint, then
    // the dialog unloaded.
    void reprintRun();
    // A range the reprint dialog accepted.
    struct ReprintRange {
        QString from;
        QString qty;
    };
    // The reprint dialog for the pair, told how many of its labels were printed
    // (none: the pair never was), as the design row's reprint opens it; the range it
    // accepted, none when nothing is to be printed again.
    std::optional<ReprintRange> askReprintRange(const std::optional<qint64>& printed);
    // What the family's print procedure is told of this window's prints.
    masterhouse::PrintRequest printRequest() const;
    // The sheet run of `fileName`: each row made into the entry the boxes would
    // hold, checked and printed from it.
    void runSheet(const QString& fileName);

    Design design;
    std::unique_ptr<batch::MasterHouseGrid> houses;
};
