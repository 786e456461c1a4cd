#include "frmFullocxGrid.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/PrintedBefore.h"

#include "core/Activity.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/MasterHouseDrawn.h"
#include "labels/common/window/MasterHouseRules.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

constexpr const char* WindowName = "frmFullocxGrid";

}  // namespace

frmFullocxGrid::frmFullocxGrid(QWidget* parent)
    : MasterHouseDriverWindow({.name = WindowName,
                               .member = masterhouse::Member::FullocxGrid,
                               .totalShown = 7890,
                               .totalAlone = 6960,
                               .houseShown = 3960,
                               .houseAlone = 3000,
                               .waitForRun = true,
                               .batchGrid = true},
                              parent)
{
    entry::MasterHouseDriverHooks hooks;
    hooks.batchHouseCodes = true;
    // Leaving the check digit shows the queue of the waybill typed.
    hooks.afterDigit = [this] {
        queue().RefreshHouseGrid();
        queue().ClearHouseFields();
        queue().RenumberStartFrom();
    };
    // The queue refuses an apostrophe in a house waybill; leaving the box says so at once.
    hooks.houseNumberLeft = [this] {
        if (closing || !Txthawbno->text().contains('\'')) return;
        ui::MsgBox("Single quotes not allowed here!Please clear it first.");
        Txthawbno->setFocus(Qt::OtherFocusReason);
    };
    open(hooks);
}

frmFullocxGrid::~frmFullocxGrid() = default;

// ---- waybill and loading -----------------------------------------------------------

void frmFullocxGrid::nextStart() { queue().RenumberStartFrom(); }

void frmFullocxGrid::waybillChanged(const QString& whole)
{
    try {
        MasterHouseDriverWindow::waybillChanged(whole);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
}

void frmFullocxGrid::nextStartOnLoading()
{
    if (!values::IsBlank(txtAWBNO->text())) nextStart();
}

// ---- checks -------------------------------------------------------------------------

QString frmFullocxGrid::NewPrint(const masterhouse::Entry& e)
{
    if (!grid().masterPasses()) return "exit";
    // Reprinted labels do not use up the pieces still to print.
    masterhouse::PrePrintFacts facts;
    facts.pairLabels = [&e] { return printed::PairNewLabels(e.mawb, e.hawb); };
    if (!entry::InPrintPasses(this, masterhouse::Member::FullocxGrid, e, facts)) return "exit";
    return "";
}

QString frmFullocxGrid::newRePrint(const masterhouse::Entry& e)
{
    if (!grid().masterPasses()) return "exit";
    if (!Ch_house(e)) return "exit";
    return askReprintRange(e);
}

int frmFullocxGrid::ValidateHouseBatch(batch::QueuedHouse* failing)
{
    // The house as its queue row holds it, under the master in the boxes.
    return grid().validate(masterhouse::Member::FullocxGrid, false, true,
                           [this](const masterhouse::Entry& e) { return NewPrint(e) != "exit"; }, failing);
}

// ---- PRINT ------------------------------------------------------------------------------

void frmFullocxGrid::cmdPrintNew_Click()
{
    if (running() || RunInProgress()) return;
    // A batch prints the queued houses, whatever the house fields hold (Save empties
    // them): their destinations are the ones compared. A reprint prints the fields.
    QString houseDest = txtHdest->text();
    if (OptPrint->isChecked()) {
        try {
            houseDest = queue().differingDestination(txtDEST->text());
        } catch (const std::exception& ex) {
            ui::MsgBox(QString::fromUtf8(ex.what()));
            return;
        }
    }
    if (DestinationMismatchCancelled(txtDEST->text(), houseDest)) return;
    // One job at a time, and the window does not close while it runs.
    RunGuard run;
    setBusy(true);
    cmdPrintNew->setEnabled(false);
    cmdExit->setEnabled(false);
    auto done = qScopeGuard([this] {
        setBusy(false);
        cmdPrintNew->setEnabled(true);
        cmdExit->setEnabled(true);
    });
    try {
        if (OptPrint->isChecked()) runBatch();
        else showRun(PrintHouseRow(nullptr));
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    queue().RenumberStartFrom();
}

void frmFullocxGrid::runBatch()
{
    // The question whether to print a waybill printed before is asked once, before
    // the first house: the pieces this run prints are no reason to ask again.
    const auto ready = [this] { return mawbNumberPasses(); };
    // The house just loaded is shown before its labels are drawn; no pause.
    queue().RunBatch(
        [this](batch::QueuedHouse* failing) { return ValidateHouseBatch(failing); }, {true, 0}, ready,
        [this](bool on) { grid().lockForRun(on); },
        [this](const batch::QueuedHouse& h, const batchrun::TakenWriter& taken) { return PrintHouseRow(&h, taken); },
        [this](const labels::PrintResult& r) { showRun(r); }, talk());
}

labels::PrintResult frmFullocxGrid::PrintHouseRow(const batch::QueuedHouse* queued, const batchrun::TakenWriter& taken)
{
    MarkActivity();
    const bool reprint = queued == nullptr;
    // A queued house prints as its row holds it, under the master in the boxes; a
    // reprint prints the house in the fields.
    const auto entryOfRun = [this, queued] { return queued ? batch::EntryOf(*queued, entryNow()) : entryNow(); };
    // A batch asked for the waybill number before its first house.
    const masterhouse::DriverPrintSteps steps =
        printSteps(entryOfRun, [this, reprint] { return !reprint || mawbNumberPasses(); });
    masterhouse::Entry e = entryOfRun();
    if (std::optional<labels::PrintResult> refused = masterhouse::DriverPrintRefusal(this, reprint, steps, e))
        return *refused;
    masterhouse::DrawnRequest request = drawnRequest(e, reprint);
    // A house leaves the queue with its history rows once all its labels were
    // taken; one stopped part way keeps only the labels not yet taken.
    if (!reprint) {
        request.queued = true;
        request.taken = taken;
    }
    return masterhouse::PrintDrawn(e, talk(), request);
}

// ---- registration -------------------------------------------------------------------

void register_labels_frmFullocxGrid()
{
    windows::registerWindow(WindowName, [] { return new frmFullocxGrid; });
    windows::markChild(WindowName);
}
