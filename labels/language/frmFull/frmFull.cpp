#include "frmFull.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseRecord.h"
#include "labels/common/families/PrintedBefore.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/MasterHouseSheetView.h"
#include "core/Activity.h"
#include "core/TwipsLayout.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/FrmReprint.h"
#include "core/frmImportDlg.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/RunLookups.h"
#include "core/frmMDImain.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/engine/SheetRun.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>

using values::IsBlank;
using values::Val;

namespace {

constexpr const char* WindowName = "frmFull";

using labelwindow::px;
using labelwindow::writeBox;

// The window-level values that outlive an unload.
QString strRePrint;

}  // namespace

frmFull::frmFull(QWidget* parent)
    : MasterHouseWindow({WindowName, "Print Master with House 4\" x 5\" Label", masterhouse::Member::Full,
                         {true, true, true, false, " Save Control'Values is failse ", ui::Icon::None}},
                        parent)
{
    build();

    // Placed by the designed width, then given its shown size.
    loadChoosingPrint(qMax(0, (ScreenWidthTwips() - 7035) / 2 / 2));
}

frmFull::~frmFull() = default;

void frmFull::build()
{
    entry::RememberMasterHouseBoxes(this, remembered());
    // Every change of the whole waybill refreshes the next start piece.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, t, QString());
    });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);

    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    entry::AttachReturnButton(cmdExit, WindowName);
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    attachRules();
}

void frmFull::attachRules()
{
    entry::MasterHouseRules rules;
    rules.destLeave = [this](bool& c) { validateDest(c); };
    rules.houseDestLeave = [this](bool& c) { validateHdest(c); };
    rules.departureLeave = [this](bool& c) { validateDepa(c); };
    entry::AttachMasterHouseRules(this, mawb, rules);
    entry::AttachHouseCounts(txtHtpcs, Txthextra, txtPQty, true);
    entry::AttachGrossWeightRule(txtGross);
    stampFrame(Frame1);
}

// ---- loading ------------------------------------------------------------------------

void frmFull::InitalControlValues()
{
    restoreRemembered();
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
    applySwitches();
    applySettings(true);

    if (!txtAWBNO->text().trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
}

void frmFull::applySwitches()
{
    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(WindowName))) {
        const bool yes = sw.on;
        auto is = [&](const char* n) { return sw.controlName.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("chkTitlep")) {
            chkTitlep->setChecked(yes);
        } else if (is("chkTotalP")) {
            if (yes) {
                for (QWidget* w : QList<QWidget*>{LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra}) w->show();
            } else {
                LblTotalPCSAdd->hide();
                txtExtra->hide();
                chkTotalP->move(px(3240), chkTotalP->y());
            }
        } else if (is("chkHTOTALP")) {
            if (yes) {
                for (QWidget* w : QList<QWidget*>{LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra}) w->show();
            } else {
                LblHtpcsAdd->hide();
                Txthextra->hide();
                chkHTOTALP->move(px(3240), chkHTOTALP->y());
            }
        } else if (is("chkCrossWeight")) {
            for (QWidget* w : QList<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(yes);
        }
    }
}

// ---- checks -------------------------------------------------------------------------

bool frmFull::CH_MASTER() { return entry::ShowProblem(this, masterhouse::CheckMaster(labelEntry())); }



// ---- PRINT --------------------------------------------------------------------------

void frmFull::CmdNewPrint_Click()
{
    try {
        composeNumbers();
        // Sheet road
        if (chkDbLink->isChecked() && OptPrint->isChecked()) {
            txtCom_name->setText(QString());
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) {
                CmdNewPrint->setEnabled(false);
                ImportMasterHouseSheet(file);
                CmdNewPrint->setEnabled(true);
            }
            return;
        }
        if (!typedEntryPasses(masterhouse::Member::Full)) return;
        if (OptPrint->isChecked()) {
            cmdPrint_Click();
        } else {
            if (chkTotalP->isChecked() && values::ValInt(txtPQty->text()) > houseTotal()) {
                ui::MsgBox(masterhouse::QtyOverHouseMessage);
                CmdNewPrint->setEnabled(true);
                return;
            }
            labelwindow::RunReprintCopies(reprintRequest, [this] { cmdReprint_Click(); });
        }
        CmdNewPrint->setEnabled(true);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
        CmdNewPrint->setEnabled(true);
    }
}

// ---- the sheet import --------------------------------------------------------------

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
