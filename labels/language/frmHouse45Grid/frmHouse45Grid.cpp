#include "frmHouse45Grid.h"

#include "core/Activity.h"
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

}  // namespace

frmHouse45Grid::frmHouse45Grid(QWidget* parent) : HouseGridWindow(housegrid::House45Grid(), parent)
{
    try {
        LoadNextStartNumber();
        queue().ClearHouseFields();
        queue().RenumberStartFrom();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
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
        house45::PrintOrder order{{fieldsHouse(queue().entryOf(row)), 0, blnOptPrintFormat}, house45::Source::Queued,
                                  {}, taken, row.pqty};
        order.afterPasses = [this] { txtCom_name->setFocus(); };
        // The labels number from the house's counter as it stands when this job
        // starts, by its full key: the pieces printed and the pieces recorded are
        // one range even when an earlier row of the run was refused.
        const labels::PrintResult r = entry::PrintHouse45(std::move(order), talk(), printedpcs, txtStartFrom);
        LblStatus->hide();
        return r;
    } catch (const std::exception& ex) {
        return labels::PrintResult::Refusal({QString::fromUtf8(ex.what())});
    }
}

house::HouseEntry frmHouse45Grid::fieldsHouse(house::HouseEntry e) const
{
    // A house waybill needs its typed part: the prefix alone is no house.
    if (!IsBlank(Txthawbno1->text()) && IsBlank(Txthawbno2->text())) e.hawb.clear();
    return e;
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
        labelwindow::ShowFailure(e);
        return;
    }
    frmReprint45::Open(this, recorded);
    // A counter reset in the dialog moved the house's next piece: its queued rows
    // and Start From count on from it.
    queue().RefreshStarts();
}

bool frmHouse45Grid::RePrint(qint32 intFrom, qint32 intQty)
{
    if (running()) return false;
    RunGuard run;
    try {
        house45::ReprintOrder order{{fieldsHouse(entry()), 0, blnOptPrintFormat}, intFrom, intQty, printedpcs,
                                    house45::ReprintWindow::Batch};
        labels::PrintResult r;
        {
            lockForRun(true);
            const auto unlock = qScopeGuard([this] { lockForRun(false); });
            r = house45::Reprint(std::move(order), talk());
        }
        LblStatus->hide();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Queued), this);
        return r.end == labels::PrintEnd::Printed;
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex);
    }
    return false;
}

void register_labels_frmHouse45Grid()
{
    windows::registerWindow(WindowName, [] { return new frmHouse45Grid; });
    windows::markChild(WindowName);
}
