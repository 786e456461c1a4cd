#pragma once
// The master-with-house window of the printer-language road as its members share
// it (frmFull 4"x5", frmFull43 4"x3", frmFullGrid the 4"x5" batch, and the two
// 4"x1.65" windows through MasterHouse165Window): a window is its design row (name,
// caption, member of the family, how it closes, its layout switches, its field
// rules, where it opens, whether it is a batch grid) over this base, which holds the
// window's whole life as steps a window may override: the controls in their places
// and keyboard order with the master waybill in parts, the field rules, loading
// (the remembered values, the layout switches, the program settings, the next start
// piece), PRINT (the whole numbers joined, the sheet run while database linking is
// on, PRINT's checks, then the print or the reprint), the leave-field checks of the
// codes, the house check, the title switch saved on closing, the sheet run through
// the family's rows, and the queue of a batch window.
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/MasterHouseControls.h"
#include "labels/common/window/MasterHouseRules.h"

#include <QString>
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
    };
    ~MasterHouseWindow() override;

    // Loading's values, in their order: the remembered values, the layout switches,
    // the program settings, and the next start piece.
    void InitalControlValues();

    // The master and house checks of a reprint (CH_MASTER, Ch_house); each shows
    // its own message.
    virtual bool CH_MASTER();
    bool Ch_house();

    // Leave-field checks, as the focus leaving the box runs them.
    // `adding`: set when a Superior user chose to add the missing code.
    virtual void validateDest(bool& cancel, bool* adding = nullptr);
    virtual void validateHdest(bool& cancel);
    virtual void validateDepa(bool& cancel);

    // The visible PRINT button: the whole numbers joined; while database linking
    // is on and "Print" is chosen, the sheet run of a workbook the user picks;
    // otherwise PRINT's checks of the typed entry, then the print or the reprint.
    virtual void CmdNewPrint_Click();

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
    // The whole waybill changed (as typed, restored or joined).
    virtual void waybillChanged(const QString& whole);
    // PRINT's steps as CmdNewPrint_Click makes them, for the print (`print`) or the
    // reprint, whichever option is chosen.
    void pressPrint(bool print);
    // PRINT's own procedures, once its checks have passed: the print, the reprint.
    virtual void printChosen() {}
    virtual void reprintChosen() {}
    // PRINT's sheet run of `fileName`.
    virtual void importSheet(const QString& fileName) { (void)fileName; }

    // The reprint run: its checks, the range the reprint dialog accepts for the
    // pair in the boxes, the labels of that range with the rows of a reprint, then
    // the dialog unloaded.
    void reprintRun();
    // The reprint's checks before its dialog: the master, then the house.
    virtual bool reprintChecksPass() { return CH_MASTER() && Ch_house(); }
    // A range the reprint dialog accepted.
    struct ReprintRange {
        QString from;
        QString qty;
    };
    // The reprint dialog for the pair, told how many of its labels were printed
    // (none: the pair never was); the range it accepted, none when nothing is to be
    // printed again. Here: the dialog opened for the pair, the quantity it holds
    // put into the quantity box and the dialog unloaded as it closes; a pair never
    // printed has no range.
    virtual std::optional<ReprintRange> askReprintRange(const std::optional<qint64>& printed);
    // What the family's print procedure is told of this window's prints.
    virtual masterhouse::PrintRequest printRequest() const;

    // Loading: the program settings (database linking, when the window offers it,
    // and the HAWB prefix), the typed house part then holding the rest of 15.
    void applySettings(bool databaseLinking);
    void saveOnClose() override;

    // Prints every row of the sheet "masterhouse" of `fileName` through the family's
    // print procedure as `request` tells it, the boxes showing the rows as they go
    // (the focus after a written row in `quantityBox` when one is given). True when
    // the run ended on the sheet's structure, a code being added, or an error.
    bool runSheet(const QString& fileName, const masterhouse::PrintRequest& request, QWidget* quantityBox = nullptr);

    entry::MawbBoxes* mawb = nullptr;

private:
    void attachControls();
    void load();

    Design design;
    std::unique_ptr<batch::MasterHouseGrid> houses;
};
