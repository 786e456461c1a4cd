#pragma once
// The master-with-house window of the printer-language road as its members share
// it (frmFull 4"x5", frmFull43 4"x3", frmFullGrid the 4"x5" batch, and the two
// 4"x1.65" windows through MasterHouse165Window): a window is its design (name,
// caption, member of the family, how it closes) over this base, which makes the
// member's controls in their places and keyboard order with the master waybill in
// parts, and holds what every member does alike: the whole numbers joined from
// their parts, the entry read from the boxes, the house check, the leave-field
// checks of the codes, the remembered values and program settings on loading, the
// title switch saved on closing, and the sheet run through the family's rows.
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/MasterHouseControls.h"

#include <QString>

namespace entry { class MawbBoxes; }
namespace masterhouse {
enum class Member;
struct PrintRequest;
}
namespace layouttable { struct Layout; }

class MasterHouseWindow : public LabelWindow, protected entry::MasterHouseControls {
    Q_OBJECT
public:
    ~MasterHouseWindow() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings.
    virtual void InitalControlValues() = 0;

    // The house check of a reprint (Ch_house); shows its own message.
    bool Ch_house();

    // Leave-field checks, as the focus leaving the box runs them.
    void validateAwbPrefix(bool& cancel);
    void validateAwbSerial2(bool& cancel);
    // `adding`: set when a Superior user chose to add the missing code.
    void validateDest(bool& cancel, bool* adding = nullptr);
    void validateHdest(bool& cancel);
    void validateDepa(bool& cancel);

    // The entry as the label reads it (texts as they stand in the boxes): what the
    // family's checks and print procedure are given.
    masterhouse::Entry labelEntry() const;

protected:
    struct Design {
        const char* name;
        const char* caption;
        masterhouse::Member member;
        Closing closing;
        // Closing saves the title switch chkTitlep for the family's windows.
        bool savesTitleSwitch = true;
    };
    // Makes the member's controls, the first box and the master waybill's part boxes.
    MasterHouseWindow(const Design& design, QWidget* parent);

    masterhouse::Member member() const { return design.member; }
    // The window's controls as its family describes them.
    const layouttable::Layout& designed() const;
    // The hidden whole house and master numbers joined from their parts.
    void composeNumbers();
    // Loading, once the controls are built: the window at `leftTwips` in its
    // designed size, "Print" chosen with Start From disabled around
    // InitalControlValues, and the main window's "Print Label" disabled.
    void loadChoosingPrint(int leftTwips);
    // Loading: the remembered values (setting a box runs its change handlers as
    // typing would; the whole waybill is split into its typed parts).
    void restoreRemembered();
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
    Design design;
};
