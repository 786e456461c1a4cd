#include "MasterHouse165Window.h"
#include "labels/common/families/MasterHouseFamily.h"

#include "core/Activity.h"
#include "core/OutputRoad.h"
#include "core/Values.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// A run finishes before the window closes; and the print menu and its command
// come back even when the values could not be saved: the window is gone either
// way, and the user needs the way back.
LabelWindow::Closing closingOf165()
{
    LabelWindow::Closing closing;
    closing.failTitle = QStringLiteral(" Save Control'Values is failse ");
    closing.waitForRun = true;
    closing.menuAfterFailure = true;
    return closing;
}

MasterHouseWindow::Design designOf165(const MasterHouse165Window::Design& unit)
{
    MasterHouseWindow::Design d{unit.name, unit.caption, masterhouse::Member::Full165, closingOf165()};
    using Switches = entry::LayoutSwitches;
    d.switches.houseExtra = unit.houseExtraExact ? Switches::HouseExtra::ExactSpelling : Switches::HouseExtra::AnyCase;
    d.switches.crossWeight = Switches::CrossWeight::ClearedWhenOff;
    d.rules.serialDigitsOnly = false;
    d.rules.houseNumberStampsKeys = false;
    if (unit.upperCaseHouse) d.rules.upperHouse = entry::MasterHouseRules::UpperHouse::AsTyped;
    d.rules.houseCounts = entry::MasterHouseRules::HouseCounts::PresetSumAlways;
    d.rules.grossWeightRule = false;
    d.printOptionOnToggle = true;
    return d;
}

}  // namespace

MasterHouse165Window::MasterHouse165Window(const Design& d, QWidget* parent)
    : MasterHouseWindow(designOf165(d), parent), unit(d)
{
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    open();
}

MasterHouse165Window::~MasterHouse165Window() = default;

// ---- the whole waybill ----------------------------------------------------------------

void MasterHouse165Window::waybillChanged(const QString& whole)
{
    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(whole)) ui::MsgBox(*notice);
    MasterHouseWindow::waybillChanged(whole);
}

// ---- checks -------------------------------------------------------------------------

bool MasterHouse165Window::CH_MASTER() { return entry::ShowProblem(this, mh165::CheckMaster(labelEntry())); }

bool MasterHouse165Window::reprintChecksPass()
{
    composeNumbers();
    return MasterHouseWindow::reprintChecksPass();
}

masterhouse::PrintRequest MasterHouse165Window::printRequest() const
{
    masterhouse::PrintRequest r;
    r.member = masterhouse::Member::Full165;
    r.label165 = unit.label;
    return r;
}

// ---- PRINT --------------------------------------------------------------------------

void MasterHouse165Window::cmdPrint_Click() { pressPrint(true); }

void MasterHouse165Window::cmdReprint_Click() { pressPrint(false); }

// ---- the sheet import ----------------------------------------------------------------

void MasterHouse165Window::ImportMasterHouseSheet(const QString& fileName)
{
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    runLocked([&] { runSheet(fileName, printRequest()); });
}

// ---- the print and reprint runs ------------------------------------------------------

void MasterHouse165Window::runLocked(const std::function<void()>& run, bool holdIdleTimeOut)
{
    if (running()) {  // a row of a sheet run
        run();
        return;
    }
    // One run at a time, on the values it started with: PRINT, RETURN and the two
    // off-screen buttons are off and the window does not close until the run is over. The idle time-out waits for
    // the run too; a reprint's own job holds it once the dialog has closed, so the
    // dialog itself still closes when the idle time has passed.
    std::optional<RunGuard> guard;
    if (holdIdleTimeOut) guard.emplace();
    setBusy(true);
    const QList<QPushButton*> buttons{CmdNewPrint, cmdExit, cmdPrint, cmdReprint};
    for (QPushButton* b : buttons) b->setEnabled(false);
    const auto unlock = qScopeGuard([this, buttons] {
        setBusy(false);
        for (QPushButton* b : buttons) b->setEnabled(true);
    });
    run();
}

void MasterHouse165Window::RunPrint() { runLocked([this] { printRun(); }); }

void MasterHouse165Window::RunReprint() { runLocked([this] { reprintRun(); }, false); }

void MasterHouse165Window::printRun()
{
    const labels::PrintResult r = masterhouse::Print(labelEntry(), talk(), printRequest());
    entry::ShowPrintResult(this, r);
    if (r.nextStart) labelwindow::writeBox(txtStartFrom, values::Str(*r.nextStart));
}
