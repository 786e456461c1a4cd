#include "frmFull.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/PrintedBefore.h"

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

// The window-level values that outlive an unload.
QString strRePrint;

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

bool frmFull::CH_MASTER() { return entry::ShowProblem(this, masterhouse::CheckMaster(labelEntry())); }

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
    masterhouse::PrintRequest request;
    request.member = masterhouse::Member::Full;
    return runSheet(fileName, request, txtPQty);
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
    try {
        if (!CH_MASTER() || !Ch_house()) return;
        const std::optional<qint64> sn = printed::PairLabels(txtAWBNO->text().trimmed(), Txthawbno->text().trimmed());
        const QString count = reprintCount(sn);
        FrmReprint* dialog = nullptr;
        if (reprintRequest.copies == 1) {
            dialog = FrmReprint::Open(this, count, false);
        } else {
            // A further copy prints the range accepted for the first one.
            dialog = windows::get<FrmReprint>("FrmReprint");
            if (dialog) {
                dialog->request = reprintRequest;
                dialog->txtReprintfrom->setText(values::Str(reprintRequest.from));
                dialog->TxtreprintQTY->setText(values::Str(reprintRequest.qty));
                dialog->strQTY = count;
                dialog->intMaxNum = values::ValInt(txtStartFrom->text());
                dialog->confirmed = true;
            }
        }
        if (!dialog || !dialog->confirmed) return;
        reprintRequest = dialog->request;
        const QString from = dialog->txtReprintfrom->text();
        strRePrint = dialog->TxtreprintQTY->text();
        txtPQty->setText(strRePrint);
        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = strRePrint;
        entry::ShowPrintResult(this, masterhouse::Reprint(e, talk()));
        windows::unload("FrmReprint");
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- registration ---------------------------------------------------------------------

void register_labels_frmFull()
{
    windows::registerWindow(WindowName, [] { return new frmFull; });
    windows::markChild(WindowName);
}
