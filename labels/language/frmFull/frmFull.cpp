#include "frmFull.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "core/Activity.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/FrmReprint.h"
#include "core/OutputRoad.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

constexpr const char* WindowName = "frmFull";

MasterHouseWindow::Design windowDesign()
{
    MasterHouseWindow::Design d{WindowName, "Print Master with House 4\" x 5\" Label", masterhouse::Member::Full,
                                {true, true, true, false, " Save Control'Values is failse ", ui::Icon::None}};
    d.switches.houseExtra = entry::LayoutSwitches::HouseExtra::NotRead;
    // Placed by a narrower width than its own, in a quarter of the rest.
    d.placement = {7035, 4};
    return d;
}

}  // namespace

frmFull::frmFull(QWidget* parent) : MasterHouseWindow(windowDesign(), parent)
{
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    open();
}

frmFull::~frmFull() = default;

void frmFull::restoreValues()
{
    MasterHouseWindow::restoreValues();
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
}

// ---- PRINT --------------------------------------------------------------------------

void frmFull::printChosen() { cmdPrint_Click(); }

void frmFull::reprintChosen() { labelwindow::RunReprintCopies(reprintRequest, [this] { cmdReprint_Click(); }); }

void frmFull::importSheet(const QString& fileName)
{
    CmdNewPrint->setEnabled(false);
    ImportMasterHouseSheet(fileName);
    CmdNewPrint->setEnabled(true);
}

bool frmFull::ImportMasterHouseSheet(const QString& fileName)
{
    RunGuard run;
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    return runSheet(fileName, printRequest(), txtPQty);
}

// ---- the print and reprint runs ---------------------------------------------------------

void frmFull::cmdPrint_Click()
{
    // The boxes are read once: nothing below writes them before the labels go out.
    RunGuard run;
    const labels::PrintResult r = masterhouse::Print(labelEntry(), talk());
    entry::ShowPrintResult(this, r);
    if (r.nextStart) txtStartFrom->setText(values::Str(*r.nextStart));
}

void frmFull::cmdReprint_Click()
{
    RunGuard run;
    reprintRun();
}

std::optional<MasterHouseWindow::ReprintRange> frmFull::askReprintRange(const std::optional<qint64>& printed)
{
    FrmReprint* dialog = reprintCopyDialog(reprintCount(printed), values::ValInt(txtStartFrom->text()));
    if (!dialog || !dialog->confirmed) return std::nullopt;
    reprintRequest = dialog->request;
    const ReprintRange range{dialog->txtReprintfrom->text(), dialog->TxtreprintQTY->text()};
    txtPQty->setText(range.qty);
    return range;
}

// ---- registration ---------------------------------------------------------------------

void register_labels_frmFull()
{
    windows::registerWindow(WindowName, [] { return new frmFull; });
    windows::markChild(WindowName);
}
