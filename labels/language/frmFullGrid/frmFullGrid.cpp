#include "frmFullGrid.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/PrintedBefore.h"

#include "labels/common/families/MasterHouseCatalogue.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/StaffAccount.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/TwipsLayout.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/MasterHouseRecord.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using values::IsBlank;

namespace {

constexpr const char* WindowName = "frmFullGrid";

using labelwindow::px;

// The window-level value that outlives an unload: the last reprint's quantity.
QString strRePrint;

}  // namespace

frmFullGrid::frmFullGrid(QWidget* parent)
    : MasterHouseWindow({WindowName, "Print Master with House 4\" x 5\" Label", masterhouse::Member::FullGrid,
                         {true, true, true, true, " Save Control'Values is failse ", ui::Icon::None}},
                        parent)
{
    build();

    loadChoosingPrint(0);
    // Edit mode starts cleared at every load.
    houses->endEdit();
    houses->ClearHouseFields();
    houses->RenumberStartFrom();
    houses->RefreshHouseGrid();
}

frmFullGrid::~frmFullGrid() = default;

void frmFullGrid::build()
{
    entry::RememberMasterHouseBoxes(this, remembered());

    batch::QueueRules rules = batch::LanguageQueueRules();
    rules.beforeSave = [this] { composeNumbers(); };
    houses = new batch::MasterHouseQueue(this, batch::QueueBoxesOf(*this), gridHAWB, rules);

    // Every change of the whole waybill renumbers its queue (the grid stays as it is).
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) houses->RenumberStartFrom();
    });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { houses->Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { houses->Cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { houses->Delete(); });
    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    entry::AttachReturnButton(cmdExit, WindowName);
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    attachRules();
}

void frmFullGrid::attachRules()
{
    entry::MasterHouseRules rules;
    rules.suffixEnterMovesOn = false;
    rules.houseNumberStampsKeys = false;
    rules.houseNumberSelectsAll = false;
    rules.destLeave = [this](bool& c) {
        c = entry::CheckCode(this, WindowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ");
    };
    rules.houseDestLeave = [this](bool& c) {
        validateCode(txtHdest, "The destination ", "DO YOU WANT TO ADD THIS DEST. ? ", c);
    };
    rules.departureLeave = [this](bool& c) {
        validateCode(txtDepa, "The departure ", "DO YOU WANT TO ADD THIS DEPA. ? ", c);
    };
    entry::AttachMasterHouseRules(this, mawb, rules);
    entry::AttachHouseCounts(txtHtpcs, Txthextra, txtPQty, false);
    entry::AttachGrossWeightRule(txtGross);
    stampFrame(Frame1);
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

// ---- loading and closing ----------------------------------------------------------

void frmFullGrid::InitalControlValues()
{
    restoreRemembered();
    applySwitches();
    applySettings(false);
    if (!txtAWBNO->text().trimmed().isEmpty()) houses->RenumberStartFrom();
}

void frmFullGrid::applySwitches()
{
    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(WindowName))) {
        const bool yes = sw.on;
        auto is = [&](const char* n) { return sw.controlName.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("txthExtra")) {
            Txthextra->setVisible(yes);
            LblHtpcsAdd->setVisible(yes);
        } else if (is("chkTitlep")) {
            chkTitlep->setChecked(yes);
        } else if (is("chkTotalP")) {
            entry::ApplyPiecesSwitch(yes, LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTotalP, txtExtra->x());
        } else if (is("chkHTOTALP")) {
            entry::ApplyPiecesSwitch(yes, LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra, chkHTOTALP, Txthextra->x());
        } else if (is("chkCrossWeight")) {
            chkCrossWeight->setChecked(yes);
            for (QWidget* w : QList<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(yes);
        }
    }
}

// ---- checks ---------------------------------------------------------------------------

bool frmFullGrid::CH_MASTER() { return entry::ShowProblem(this, batch::QueueMasterProblem(labelEntry())); }

// ---- PRINT ------------------------------------------------------------------------------

void frmFullGrid::lockForRun(bool on)
{
    // One job at a time: nothing of the window can change the queue or the fields
    // while a run goes on, and the window does not close.
    setBusy(on);
    for (QWidget* w : QList<QWidget*>{Frame1, Frame3, Frame2, CmdNewPrint, cmdExit}) w->setEnabled(!on);
}

void frmFullGrid::CmdNewPrint_Click()
{
    if (running()) return;
    try {
        composeNumbers();
        if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return;
        MarkActivity();
        if (!entry::PrePrintPasses(this, masterhouse::Member::FullGrid, labelEntry())) return;
        if (!labelwindow::CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO1->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    MarkActivity();
    RunGuard run;
    lockForRun(true);
    try {
        if (OptPrint->isChecked()) {
            // Each house waits two seconds, the window responsive, before its labels go.
            houses->RunBatch(
                [this](batch::QueuedHouse* failing) { return ValidateHouseBatch(failing); }, {true, 2}, {}, {},
                [this](const batch::QueuedHouse& h, const batchrun::TakenWriter& taken) { return cmdPrint_Click(h, taken); },
                [this](const labels::PrintResult& r) {
                    entry::ShowPrintResult(this, r);
                    if (r.nextStart) txtStartFrom->setText(values::Str(*r.nextStart));
                });
        } else {
            cmdReprint_Click();
            houses->RenumberStartFrom();
        }
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    lockForRun(false);
}

int frmFullGrid::ValidateHouseBatch(batch::QueuedHouse* failing)
{
    // The house just loaded, as the boxes show it.
    const auto passes = [this](const batch::QueuedHouse&) {
        if (IsBlank(Txthawbno->text())) {
            ui::MsgBox("THE H.A.W.B.#  SHOULD NOT BE BLANK");
            return false;
        }
        using masterhouse::Rule;
        const masterhouse::Entry e = labelEntry();
        for (Rule r : {Rule::MasterQuantity, Rule::IssueQty, Rule::PieceRange, Rule::HouseTotalFilledBatch,
                       Rule::HouseWithinMaster})
            if (!entry::ShowProblem(this, masterhouse::CheckRule(r, e))) return false;
        return true;
    };
    // Each house is shown in the fields, and the window's events run, before it is checked.
    return houses->ValidateBatch([this] { return CH_MASTER(); }, true, passes, failing);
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

void frmFullGrid::cmdReprint_Click()
{
    RunGuard run;
    try {
        if (!CH_MASTER() || !Ch_house()) return;
        const QString m = txtAWBNO->text().trimmed();
        const std::optional<qint64> sn = printed::PairLabels(m, Txthawbno->text().trimmed());
        FrmReprint* dialog = windows::get<FrmReprint>("FrmReprint");
        if (!dialog) return;
        dialog->presetFor(this, true);
        dialog->strQTY = sn ? values::Str(*sn) : QString();
        // A range may reach only pieces printed for the master, not those that
        // Start From plans for houses still queued.
        dialog->intMaxNum = qint32(printed::NextStartPiece(m));
        const bool loaded = FrmReprint::showModal(dialog);
        strRePrint = loaded ? dialog->TxtreprintQTY->text() : QString();
        txtPQty->setText(strRePrint);
        const bool confirmed = loaded && dialog->confirmed;
        if (!loaded || !confirmed) return;
        masterhouse::Entry e = labelEntry();
        e.startFrom = dialog->txtReprintfrom->text();
        e.qty = strRePrint;
        masterhouse::PrintRequest request;
        request.member = masterhouse::Member::FullGrid;
        entry::ShowPrintResult(this, masterhouse::Reprint(e, talk(), request));
        windows::unload("FrmReprint");
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- registration -------------------------------------------------------------------

void register_labels_frmFullGrid()
{
    windows::registerWindow(WindowName, [] { return new frmFullGrid; });
    windows::markChild(WindowName);
}
