#include "frmFullGrid.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr const char* WindowName = "frmFullGrid";

}  // namespace

// A total's Print box keeps to its extra box's place. The master check is the
// queue's print's; a reprint's range may reach only the pieces printed for the
// master.
frmFullGrid::frmFullGrid(QWidget* parent)
    : MasterHouseWindow({.name = WindowName,
                         .caption = "Print Master with House 4\" x 5\" Label",
                         .member = masterhouse::Member::FullGrid,
                         .closing = {.waitForRun = true, .failTitle = " Save Control'Values is failse "},
                         .switches = {.totalAlone = entry::LayoutSwitches::AtExtraBox,
                                      .houseAlone = entry::LayoutSwitches::AtExtraBox,
                                      .crossWeight = entry::LayoutSwitches::CrossWeight::TicksAndShowsRow},
                         .rules = {.suffixEnterMovesOn = false,
                                   .houseNumberStampsKeys = false,
                                   .houseNumberSelectsAll = false,
                                   .houseCountsTabToo = false},
                         .placement = {.shares = 0},
                         .databaseLinking = false,
                         .batchGrid = true,
                         .masterCheck = masterhouse::QueueMasterProblem,
                         .reprint = Reprint::WithinMaster},
                        parent)
{
    open();
}

frmFullGrid::~frmFullGrid() = default;

void frmFullGrid::validateDest(bool& cancel, bool*)
{
    cancel = entry::CheckCode(this, WindowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ");
}

void frmFullGrid::validateHdest(bool& cancel)
{
    validateCode(txtHdest, "The destination ", "DO YOU WANT TO ADD THIS DEST. ? ", cancel);
}

void frmFullGrid::validateDepa(bool& cancel)
{
    validateCode(txtDepa, "The departure ", "DO YOU WANT TO ADD THIS DEPA. ? ", cancel);
}

void frmFullGrid::validateCode(QLineEdit* box, const QString& missing, const QString& addQuestion, bool& cancel)
{
    cancel = false;
    const QString code = box->text().trimmed();
    if (code.isEmpty() || entry::DestinationKnown(code)) return;
    ui::MsgBox(missing + code + " is not existing in DATABASE !");
    cancel = true;
    if (RoleOf(CurrentUserType) != UserRole::Superior) return;
    if (ui::MsgBox(addQuestion, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
        cancel = false;
        return;
    }
    hide();
    CallerFormName = WindowName;
    windows::show("FrmModifyDatabase");
}

// ---- loading ----------------------------------------------------------------------

void frmFullGrid::nextStart() { queue().RenumberStartFrom(); }

// ---- PRINT ------------------------------------------------------------------------------

void frmFullGrid::CmdNewPrint_Click()
{
    if (running()) return;
    try {
        composeNumbers();
        // Passed, PRINT stays off until the run below gives the window back.
        if (!typedEntryPasses(masterhouse::Member::FullGrid)) return;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    RunGuard run;
    grid().lockForRun(true);
    try {
        if (OptPrint->isChecked()) {
            // Each house waits two seconds, the window responsive, before its labels go.
            queue().RunBatch(
                [this](batch::QueuedHouse* failing) { return ValidateHouseBatch(failing); }, {true, 2}, {}, {},
                [this](const batch::QueuedHouse& h, const batchrun::TakenWriter& taken) { return cmdPrint_Click(h, taken); },
                [this](const labels::PrintResult& r) {
                    entry::ShowPrintResult(this, r);
                    if (r.nextStart) txtStartFrom->setText(values::Str(*r.nextStart));
                },
                talk());
        } else {
            RunReprint();
            queue().RenumberStartFrom();
        }
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    grid().lockForRun(false);
}

int frmFullGrid::ValidateHouseBatch(batch::QueuedHouse* failing)
{
    // Each house is shown in the fields, and the window's events run, before it is
    // checked as the boxes show it.
    return grid().validate(masterhouse::Member::FullGrid, true, false, {}, failing);
}

// ---- the per-house print and the reprint -------------------------------------------

labels::PrintResult frmFullGrid::cmdPrint_Click(const batch::QueuedHouse& queued,
                                                const batchrun::TakenWriter& taken)
{
    RunGuard run;
    masterhouse::PrintRequest request;
    request.member = masterhouse::Member::FullGrid;
    request.origin = masterhouse::Origin::QueueRow;
    // The pieces the queue gave this house must still be free: the reservation of
    // the print refuses them when another print took them since.
    request.taken = taken;
    request.queued = queued.pqty;
    try {
        // The house as its queue row holds it, under the master in the boxes.
        return masterhouse::Print(batch::EntryOf(queued, labelEntry()), talk(), request);
    } catch (const std::exception& ex) {
        return labels::PrintResult::Refusal(labels::Problem{QString::fromUtf8(ex.what())});
    }
}

// ---- registration -------------------------------------------------------------------

void register_labels_frmFullGrid()
{
    windows::registerWindow(WindowName, [] { return new frmFullGrid; });
    windows::markChild(WindowName);
}
