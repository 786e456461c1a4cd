#include "frmHouse45Grid.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmReprint45.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/families/House45Print.h"
#include "labels/common/window/HouseCounter.h"
#include "platform/ui/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

using values::IsBlank;
using values::Str;

namespace {

constexpr const char* WindowName = "frmHouse45Grid";

void reportError(const std::exception& e) { ui::MsgBox(QString::fromUtf8(e.what())); }

}  // namespace

frmHouse45Grid::frmHouse45Grid(QWidget* parent) : HouseGridWindow(housegrid::House45Grid(), parent)
{
    try {
        LoadNextStartNumber();
        queue().ClearHouseFields();
        queue().RenumberStartFrom();
    } catch (const std::exception& e) {
        reportError(e);
    }
    queue().RefreshHouseGrid();
}

frmHouse45Grid::~frmHouse45Grid() = default;

void frmHouse45Grid::LoadNextStartNumber()
{
    printedpcs = house::NextHousePiece(queue().fieldsKey());
    txtStartFrom->setText(Str(qint64(printedpcs)));
}

labels::PrintResult frmHouse45Grid::PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                                     const batchrun::TakenWriter& taken)
{
    RunGuard run;
    try {
        // The house as its queue row holds it, under the window's switches; a house
        // waybill needs its typed part: the prefix alone is no house.
        house::HouseEntry e = queue().entryOf(row);
        if (!IsBlank(Txthawbno1->text()) && IsBlank(Txthawbno2->text())) e.hawb.clear();
        house45::PrintOrder order{{e, 0, blnOptPrintFormat}, house45::Source::Queued, CurrentStaffName, taken, row.pqty};
        order.afterPasses = [this] { txtCom_name->setFocus(); };
        // The labels number from the house's counter as it stands when this job
        // starts, by its full key: the pieces printed and the pieces recorded are
        // one range even when an earlier row of the run was refused.
        const labels::PrintResult r = entry::PrintHouse45(std::move(order), talk(), printedpcs, txtStartFrom);
        LblStatus->hide();
        return r;
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    return {};
}

labels::PrintEnd frmHouse45Grid::PrintHouseRow(const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken)
{
    const labels::PrintResult r = PrintQueuedHouse(row, taken);
    showRowResult(r);
    return r.end;
}

void frmHouse45Grid::showRowResult(const labels::PrintResult& r)
{
    entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Queued), this);
}

void frmHouse45Grid::reprintRoad()
{
    queue().JoinHawb();
    if (IsBlank(Txthawbno->text())) {
        ui::MsgBox("Invalid H.A.W.B!");
        return;
    }
    if (IsBlank(txtHdest->text()) || IsBlank(txtDepa->text())) {
        ui::MsgBox("Invalid HOUSE DESTINATION or DEPARTURE!");
        return;
    }
    qint32 recorded = 0;
    try {
        // A range may reach only the pieces recorded for the house, not those that
        // Start From plans for houses still queued.
        recorded = house::NextHousePiece(queue().fieldsKey());
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    frmReprint45::Open(this, recorded);
    // A counter reset in the dialog moved the house's next piece: its queued rows
    // and Start From count on from it.
    queue().RefreshStarts();
}

bool frmHouse45Grid::RePrint(qint32 intFrom, qint32 intQty)
{
    if (running() || intFrom < 1 || intQty < 1) return false;
    if (intQty > house::MaxIssueQty) {
        ui::MsgBox("The reprint Qty " + Str(qint64(intQty)) + " must not be more than 9999 !");
        return false;
    }
    try {
        // The house is checked as before a print.
        if (!Ch_house()) return false;
        house::HouseEntry e = entry();
        e.startFrom = Str(qint64(intFrom));
        e.pqty = Str(qint64(intQty));
        if (!show(house::CheckCommandCharacters(e))) return false;
        RunGuard run;
        lockForRun(true);
        const auto unlock = qScopeGuard([this] { lockForRun(false); });
        // MTPCS: the last piece printed again; the counter stays.
        const history::HistoryValues h =
            house45::HistoryOf(e, values::Clamp32(qint64(intFrom) + intQty - 1), intQty, printedpcs);
        const labels::PrintEnd result = labelwindow::RunPrintJob(
            house45::MakeJob({e, 0, blnOptPrintFormat}, house45::Rules::batchReprint(), house45::Chain::BatchReprint,
                             labels::PrintRoutine::HousePrint, [h] { house45::RecordReprint(h); }));
        LblStatus->hide();
        return result == labels::PrintEnd::Printed;
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    return false;
}

void register_labels_frmHouse45Grid()
{
    windows::registerWindow(WindowName, [] { return new frmHouse45Grid; });
    windows::markChild(WindowName);
}
