#pragma once
// The controls of the master-with-house windows, typed, as their layout tables
// make them (labels/common/families/MasterHouseFamily.h). A window has the ones
// its table lists; the others stay null. The window code uses them by the names
// its controls carry, and the readers of the entry take them from here.
#include "labels/common/families/LayoutTable.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHouseFamily.h"

#include "core/ReprintCaller.h"

#include <QList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;
struct PrintSwitch;

namespace entry {

// How a master-with-house window shows the layout switches kept for it (rows of
// tblPrintCheck, each a control name and on or off). The title switch always ticks
// chkTitlep; a total's switch shows its label, box, "+" and extra box, or hides the
// "+" and the extra box and moves the total's Print box into their place.
struct LayoutSwitches {
    // Where a total's Print box goes when its extra box is hidden, in twips from
    // the left; AtExtraBox: where the extra box stands.
    static constexpr int AtExtraBox = -1;
    int totalAlone = 3240;
    int houseAlone = 3240;
    // A total's switch ticks its Print box too.
    bool ticksTotals = false;
    // The house extra's own row ("txthExtra"): not read, read in any case, or read
    // only in that spelling; it shows or hides the house extra and its "+".
    enum class HouseExtra { NotRead, AnyCase, ExactSpelling } houseExtra = HouseExtra::AnyCase;
    // The cross-weight row ("chkCrossWeight"): not read; shows or hides the gross
    // weight row; ticks chkCrossWeight and shows or hides the row; or, off, only
    // clears chkCrossWeight.
    enum class CrossWeight { NotRead, ShowsRow, TicksAndShowsRow, ClearedWhenOff } crossWeight = CrossWeight::ShowsRow;
};

struct MasterHouseControls {
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* LblTotalPCS = nullptr;
    QLabel* LblTotalPCSAdd = nullptr;
    QLabel* LblHtpcs = nullptr;
    QLabel* LblHtpcsAdd = nullptr;
    QLabel* LblGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLineEdit* txtTitle = nullptr;
    QCheckBox* chkTitlep = nullptr;
    QLineEdit* txtAWBNO1 = nullptr;
    QLineEdit* txtAWBNO2 = nullptr;
    QLineEdit* txtAWBNO4 = nullptr;
    QLineEdit* txtAWBNO3 = nullptr;
    QLineEdit* txtCheckdigit = nullptr;
    QLineEdit* txtAWBNO = nullptr;
    QLineEdit* txtDEST = nullptr;
    QLineEdit* txtTotalPCS = nullptr;
    QLineEdit* txtExtra = nullptr;
    QCheckBox* chkTotalP = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QCheckBox* chkCrossWeight = nullptr;
    QLineEdit* Txthawbno1 = nullptr;
    QLineEdit* Txthawbno2 = nullptr;
    QLineEdit* Txthawbno = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLineEdit* txtHtpcs = nullptr;
    QLineEdit* Txthextra = nullptr;
    QCheckBox* chkHTOTALP = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLineEdit* txtGross = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLineEdit* txtPQty = nullptr;
    QCheckBox* chkDbLink = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTableView* gridHAWB = nullptr;
    QPushButton* CmdNewPrint = nullptr;   // PRINT on the printer-language road
    QPushButton* cmdPrintNew = nullptr;   // PRINT on the printer-driver road
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdReprint = nullptr;

    // Makes the controls of `layout` in `window` and sets the members from them.
    void makeControls(QWidget* window, const layouttable::Layout& layout);

    // The entry as the boxes hold it, texts as they stand (a control the window
    // lacks leaves its value at the entry's own). A job works on this copy,
    // whatever the boxes do later.
    masterhouse::Entry readEntry() const;
    // Shows the layout switches `rows` as `table` says, in the rows' order.
    void applySwitches(const QList<PrintSwitch>& rows, const LayoutSwitches& table);

    // The one writer of an entry into the boxes, readEntry's counterpart: every text
    // and Print flag the entry holds, set without running the boxes' change handlers
    // (the entry is already as the boxes hold it); the house's typed part follows the
    // whole house. Visibility stays the window's.
    void showEntry(const masterhouse::Entry& e);
    // What the reprint dialog is told of the pair's labels printed so far
    // (`printed`; none when the pair never printed): the house total less them, or
    // their number once they pass it.
    QString reprintCount(const std::optional<qint64>& printed) const;

    // PRINT's checks of the typed entry on the printer-language road, in their
    // order: the typed entry asks again whether a printed waybill may print more;
    // the two destinations compared; the member's rules; the waybill number (a
    // refusal puts the focus into its first part). Passed, PRINT is disabled for
    // the run. False: PRINT stops there.
    bool typedEntryPasses(masterhouse::Member member);
    // The leave-field checks of the code boxes of the window `windowName`, with the
    // road to add a missing code: the destination (its text then copied into the
    // house destination), the house destination and the departure. Each returns
    // the cancel flag.
    bool leaveDest(const QString& windowName, bool* adding = nullptr);
    bool leaveHdest(const QString& windowName);
    bool leaveDepa(const QString& windowName);

private:
    QWidget* window = nullptr;
};

// The reprint dialogs' side of a master-with-house window (both roads): what they
// read of its boxes, and the counter reset they make.
class MasterHouseCaller : public ReprintCallerWindow, protected MasterHouseControls {
public:
    reprint::CallerFacts reprintFacts() const override;
    void counterReset(qint32 next) override;
};

}  // namespace entry
