#include "frmFullocxGrid.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/PrintedBefore.h"

#include "core/Activity.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/history/DriverHistory.h"
#include "core/history/HistoryLookups.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/MasterHouseDrawn.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/window/WaybillBoxes.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

namespace {

constexpr const char* WindowName = "frmFullocxGrid";

}  // namespace

frmFullocxGrid::frmFullocxGrid(QWidget* parent)
    : MasterHouseDriverWindow({WindowName, masterhouse::Member::FullocxGrid, 7890, 6960, 3960, 3000, true}, parent)
{
    houses = new batch::MasterHouseQueue(this, batch::QueueBoxesOf(*this), gridHAWB, batch::DriverQueueRules());
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { awbChanged(t); });

    connect(cmdAdd, &QPushButton::clicked, this, [this] { houses->Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { houses->Cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { houses->Delete(); });
    attachCommon();

    entry::MasterHouseDriverHooks hooks;
    hooks.closing = [this] { return closing; };
    hooks.batchHouseCodes = true;
    hooks.houseNumberEntered = [this] { houses->RenumberStartFrom(); };
    // Leaving the check digit shows the queue of the waybill typed.
    hooks.afterDigit = [this] {
        houses->RefreshHouseGrid();
        houses->ClearHouseFields();
        houses->RenumberStartFrom();
    };
    // The queue refuses an apostrophe in a house waybill; leaving the box says so at once.
    hooks.houseNumberLeft = [this] {
        if (closing || !Txthawbno->text().contains('\'')) return;
        ui::MsgBox("Single quotes not allowed here!Please clear it first.");
        Txthawbno->setFocus(Qt::OtherFocusReason);
    };
    entry::AttachMasterHouseDriverRules(this, WindowName, mawb, hooks);
    stampFrame(Frame1);

    load();
    // Edit mode starts cleared at every load; the house part opens empty.
    houses->endEdit();
    houses->ClearHouseFields();
    houses->RenumberStartFrom();
    houses->RefreshHouseGrid();
}

frmFullocxGrid::~frmFullocxGrid() = default;

// ---- waybill ------------------------------------------------------------------------

void frmFullocxGrid::awbChanged(const QString& text)
{
    try {
        const QString m = text.trimmed();
        if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(m)) ui::MsgBox(*notice);
        if (!m.isEmpty()) houses->RenumberStartFrom();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
}

// ---- loading and closing ----------------------------------------------------------

void frmFullocxGrid::nextStartOnLoading()
{
    if (!IsBlank(txtAWBNO->text())) houses->RenumberStartFrom();
}

// ---- checks -------------------------------------------------------------------------

bool frmFullocxGrid::CH_MASTER() { return entry::ShowProblem(this, batch::QueueMasterProblem(entryNow())); }

QString frmFullocxGrid::NewPrint(const masterhouse::Entry& e)
{
    if (!CH_MASTER()) return "exit";
    // Reprinted labels do not use up the pieces still to print.
    masterhouse::PrePrintFacts facts;
    facts.pairLabels = [&e] { return printed::PairNewLabels(e.mawb, e.hawb); };
    if (!entry::InPrintPasses(this, masterhouse::Member::FullocxGrid, e, facts)) return "exit";
    return "";
}

QString frmFullocxGrid::newRePrint()
{
    if (!CH_MASTER()) return "exit";
    if (!Ch_house()) return "exit";
    const QString m = txtAWBNO->text().trimmed();
    const QString printed = reprintCount(printed::PairLabels(m, Txthawbno->text()));
    // A range may reach only pieces printed for the master, not those Start From
    // plans for houses still queued.
    return askReprintRange(printed, qint32(printed::NextStartPiece(m)));
}

int frmFullocxGrid::ValidateHouseBatch(batch::QueuedHouse* failing)
{
    // The house as its queue row holds it, under the master in the boxes.
    const auto passes = [this](const batch::QueuedHouse& h) {
        const masterhouse::Entry e = batch::EntryOf(h, entryNow());
        if (IsBlank(e.hawb)) {
            ui::MsgBox("THE H.A.W.B.#  SHOULD NOT BE BLANK");
            return false;
        }
        using masterhouse::Rule;
        for (Rule r : {Rule::MasterQuantity, Rule::PrintQty, Rule::PieceRange, Rule::HouseTotalFilledBatch,
                       Rule::HouseWithinMaster})
            if (!entry::ShowProblem(this, masterhouse::CheckRule(r, e))) return false;
        const qint64 house = masterhouse::HouseTotal(e);
        const qint64 master = masterhouse::MasterTotal(e);
        const double qty = Val(e.qty);
        if (!e.total.isEmpty() && !e.extra.isEmpty() && qty > double(master)) {
            ui::MsgBox(masterhouse::QtyOverMasterMessage);
            return false;
        }
        if (qty > double(house)) {
            ui::MsgBox(masterhouse::QtyOverHouseMessage);
            return false;
        }
        return NewPrint(e) != "exit";
    };
    return houses->ValidateBatch([this] { return CH_MASTER(); }, false, passes, failing);
}

// ---- PRINT ------------------------------------------------------------------------------

void frmFullocxGrid::lockForRun(bool on)
{
    // While the houses are drawn the window handles what is pending once per house:
    // nothing of it can change the queue or the fields meanwhile.
    for (QWidget* w : QList<QWidget*>{Frame1, Frame2}) w->setEnabled(!on);
}

void frmFullocxGrid::cmdPrintNew_Click()
{
    if (running() || RunInProgress()) return;
    // A batch prints the queued houses, whatever the house fields hold (Save empties
    // them): their destinations are the ones compared. A reprint prints the fields.
    QString houseDest = txtHdest->text();
    if (OptPrint->isChecked()) {
        try {
            houseDest = houses->differingDestination(txtDEST->text());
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
    houses->RenumberStartFrom();
}

void frmFullocxGrid::runBatch()
{
    // The question whether to print a waybill printed before is asked once, before
    // the first house: the pieces this run prints are no reason to ask again.
    const auto ready = [this] { return mawbNumberPasses(); };
    // The house just loaded is shown before its labels are drawn; no pause.
    houses->RunBatch(
        [this](batch::QueuedHouse* failing) { return ValidateHouseBatch(failing); }, {true, 0}, ready,
        [this](bool on) { lockForRun(on); },
        [this](const batch::QueuedHouse& h, const batchrun::TakenWriter& taken) { return PrintHouseRow(&h, taken); },
        [this](const labels::PrintResult& r) { showRun(r); });
}

labels::PrintResult frmFullocxGrid::PrintHouseRow(const batch::QueuedHouse* queued, const batchrun::TakenWriter& taken)
{
    MarkActivity();
    const bool reprint = queued == nullptr;
    // A queued house prints as its row holds it, under the master in the boxes; a
    // reprint prints the house in the fields.
    const auto entryOfRun = [this, queued] { return queued ? batch::EntryOf(*queued, entryNow()) : entryNow(); };
    masterhouse::DriverPrintSteps steps;
    steps.member = masterhouse::Member::FullocxGrid;
    steps.entry = entryOfRun;
    steps.checkMawb = [this, reprint] {
        // A batch asked before its first house.
        return !reprint || mawbNumberPasses();
    };
    steps.clearRange = [this] { intPQty = intFrom = 0; };
    steps.newPrint = [this, entryOfRun] { return NewPrint(entryOfRun()); };
    steps.newRePrint = [this] { return newRePrint(); };
    const masterhouse::DriverCheck checked = masterhouse::DriverPrintChecksPass(this, reprint, steps);
    labels::PrintResult refused;
    // No label printer: the houses after it would meet the same.
    if (checked == masterhouse::DriverCheck::NoPrinter) refused.end = labels::PrintEnd::Stopped;
    if (checked != masterhouse::DriverCheck::Pass) return refused;
    const masterhouse::Entry e = entryOfRun();
    if (!reprint) intPQty = ValInt(e.qty);
    if (intFrom == 0) intFrom = ValInt(e.startFrom);
    masterhouse::DrawnRequest request;
    request.reprint = reprint;
    request.first = intFrom;
    request.count = intPQty;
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
