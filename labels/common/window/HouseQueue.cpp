#include "HouseQueue.h"

#include "core/Activity.h"
#include "core/Values.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QScopeGuard>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace housequeue {

namespace {

using values::IsBlank;
using values::Val;
using values::ValInt;
using queuegrid::Focus;
using queuegrid::SetText;
using queuegrid::Text;

// Hides the columns the window does not show; the row set keeps them all, so a
// row reads the same whatever the window shows.
void showOnly(QTableView* grid, const QStringList& captions)
{
    if (captions.isEmpty()) return;
    const QStringList all = AllGridColumns();
    for (int col = 0; col < GridColumnCount; ++col)
        if (!captions.contains(all.value(col))) grid->setColumnHidden(col, true);
}

}  // namespace

QStringList ColumnsWithoutGrossAndStart()
{
    QStringList nine = AllGridColumns();
    nine.removeAll(QStringLiteral("Gross weight"));
    nine.removeAll(QStringLiteral("Start From"));
    return nine;
}

QueueRules House45GridRules()
{
    QueueRules r;
    r.formName = QStringLiteral("frmHouse45Grid");
    r.numbered = true;
    r.gross = true;
    r.deleteFocus = &queuegrid::QueueBoxes::txtCom_name;
    return r;
}

QueueRules House43GridRules()
{
    QueueRules r;
    r.formName = QStringLiteral("frmHouse43Grid");
    return r;
}

namespace {
// The printer-driver batch windows: the focus after a delete and the house waybill
// in the single house waybill box, the fields cleared after a save.
QueueRules driverRules(const char* formName)
{
    QueueRules r;
    r.formName = QLatin1String(formName);
    r.deleteFocus = &queuegrid::QueueBoxes::Txthawbno;
    r.hawbBox = &queuegrid::QueueBoxes::Txthawbno;
    r.clearAfterSave = true;
    return r;
}
QueueRules smallDriverRules(const char* formName)
{
    QueueRules r = driverRules(formName);
    r.gridColumns = ColumnsWithoutGrossAndStart();
    return r;
}
}  // namespace

QueueRules House41ocxGridRules() { return smallDriverRules("FrmHouse41ocxGrid"); }

QueueRules House42ocxGridRules() { return smallDriverRules("frmHouse42ocxGrid"); }

QueueRules House43ocxgridRules()
{
    QueueRules r = driverRules("frmHouse43ocxgrid");  // all eleven columns
    r.runOrder = Order::Grid;
    return r;
}

QueueRules House45ocxGridRules()
{
    QueueRules r = driverRules("frmHouse45ocxGrid");
    r.numbered = true;
    r.gross = true;
    return r;
}

// ---- the window's queue ---------------------------------------------------------

// Rows are picked whole with their selectors; several may be selected, and
// Delete removes the current one.
HouseQueue::HouseQueue(QWidget* window, const queuegrid::QueueBoxes& boxes, QTableView* view, QueueRules r)
    : Queue(window, boxes, view, QAbstractItemView::ExtendedSelection), queueRules(std::move(r))
{
    queuegrid::ShowAsCheckBox(grid, 5);
}

HouseQueue::~HouseQueue() = default;

house::HouseKey HouseQueue::fieldsKey() const
{
    return {Text(box.Txthawbno).trimmed(), Text(box.txtHdest).trimmed(), labelwindow::StaffName(),
            Text(box.txtCom_name).trimmed()};
}

QueuedHouse HouseQueue::fromFields() const
{
    QueuedHouse h;
    // A new row takes the forwarder trimmed and the extra pieces only while their
    // box is shown; a changed row takes them as they stand.
    h.comName = blnEdit ? Text(box.txtCom_name) : Text(box.txtCom_name).trimmed();
    readHouseFields(h, queueRules.gross);
    if (queueRules.numbered) h.startFrom = ValInt(Text(box.txtStartFrom));
    h.formName = queueRules.formName;
    return h;
}

bool HouseQueue::saveRefused()
{
    using queuegrid::Refuse;
    if (IsBlank(Text(box.txtDepa)) || IsBlank(Text(box.txtHdest)))
        return Refuse("HOUSE DESTINATION and DEPARTURE not allow null!");
    // A changed row passes the checks of a new one.
    if (Text(box.txtHdest).contains('\'') || Text(box.Txthawbno).contains('\''))
        return Refuse("Single quotes not allowed here!");
    const double total = Val(Text(box.txtHtpcs)) + (shown(box.Txthextra) ? Val(Text(box.Txthextra)) : 0.0);
    const double qty = Val(Text(box.txtPQty));
    // A numbered run ends at start + quantity - 1, which the house total must hold.
    const bool beyondTotal = queueRules.numbered ? total + 1 < Val(Text(box.txtStartFrom)) + qty : total < qty;
    if (beyondTotal) return Refuse("The House Total PCS must greater than the total print quantity.");
    if (qty < 1) return Refuse("Print QTY should not less than 1!");
    return queuegrid::HawbRefused(box, !wholeHawbTyped());
}

void HouseQueue::JoinHawb()
{
    if (wholeHawbTyped()) return;
    SetText(box.Txthawbno, house::WholeHawb(Text(box.Txthawbno1), Text(box.Txthawbno2)));
}

void HouseQueue::HawbLeft()
{
    const QString whole = Text(box.Txthawbno);
    if (whole.contains('\'')) {
        ui::MsgBox(QStringLiteral("Single quotes not allowed here!Please clear it first."));
        Focus(box.Txthawbno2);
        return;
    }
    RenumberStartFrom(whole);
}

void HouseQueue::Save()
{
    try {
        if (!wholeHawbTyped()) {
            JoinHawb();
            if (queueRules.numbered) HawbLeft();
        }
        if (saveRefused()) return;
        const QueuedHouse h = fromFields();
        if (blnEdit) {
            UpdateHouse(scope(), h, queueRules.numbered);
        } else {
            AddHouse(h);
        }
        RefreshHouseGrid();
        if (queueRules.clearAfterSave) ClearHouseFields();
        blnEdit = false;
        Focus(box.*queueRules.hawbBox);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::Cancel()
{
    blnEdit = false;
    ClearHouseFields();
    Focus(box.*queueRules.hawbBox);
}

void HouseQueue::Delete()
{
    QueuedHouse h;
    if (!confirmDelete([&] {
            h = currentRow();
            return h.id != 0;
        }))
        return;
    try {
        // Only the current row goes, however many are selected.
        RemoveHouse(scope(), h.id);
        RefreshHouseGrid();
        ClearHouseFields();
        if (queueRules.numbered)
            renumber(QString(), QList<house::HouseKey>{KeyOf(h, labelwindow::StaffName())}, true);
        blnEdit = false;
        Focus(box.*queueRules.deleteFocus);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::PickHouseRow()
{
    const QueuedHouse h = currentRow();
    if (h.id == 0) return;
    blnEdit = true;
    LoadHouseRow(h);
    lngEditID = h.id;
    editKey = KeyOf(h, labelwindow::StaffName());
}

QueuedHouse HouseQueue::currentRow() const
{
    const QVariantList r = currentValues();
    return r.isEmpty() ? QueuedHouse{} : HouseOf(r);
}

void HouseQueue::RefreshHouseGrid()
{
    if (rebind([s = scope()](QObject* parent) { return GridRows(s, parent); }, GridColumnCount))
        showOnly(grid, queueRules.gridColumns);
}

void HouseQueue::LoadHouseRow(const QueuedHouse& h)
{
    const house::HouseEntry e = EntryOf(h);
    SetText(box.txtCom_name, e.comName);
    loadTypedHawb(e.hawb);
    showHouse(e);
}

house::HouseEntry HouseQueue::entryOf(const QueuedHouse& h) const
{
    // Every queue window that prints from its rows gives the reader of its typed boxes.
    return EntryOf(h, readFields());
}

void HouseQueue::RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                          const std::function<labels::PrintEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print,
                          labels::PrintTalk& talk)
{
    batchrun::Batch<QueuedHouse> run;
    run.print = print;
    startBatch(pauseSeconds, lock, std::move(run), talk);
}

void HouseQueue::RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                          const std::function<labels::PrintResult(const QueuedHouse&, const batchrun::TakenWriter&)>& procedure,
                          const std::function<void(const labels::PrintResult&)>& show, labels::PrintTalk& talk)
{
    batchrun::Batch<QueuedHouse> run;
    run.procedure = procedure;
    run.show = show;
    startBatch(pauseSeconds, lock, std::move(run), talk);
}

void HouseQueue::startBatch(int pauseSeconds, const std::function<void(bool on)>& lock, batchrun::Batch<QueuedHouse> run,
                            labels::PrintTalk& talk)
{
    run.pace = {pauseSeconds > 0, pauseSeconds};
    run.load = [this](const QueuedHouse& h) { LoadHouseRow(h); };
    run.labelsTaken = [q = PlaceOf(scope())](const QueuedHouse& h, qint32 taken, qint32 all) {
        queuestore::AfterLabelsTaken(q, h.id, taken, all);
    };
    const auto read = [this] {
        if (queueRules.numbered) RenumberStartFrom();
        return ReadQueue(scope(), queueRules.runOrder);
    };
    runBatch<QueuedHouse>(
        run, read, {}, lock,
        [this] {
            if (queueRules.numbered) RenumberStartFrom();
        },
        talk);
}

void HouseQueue::RenumberStartFrom(const QString& hawb)
{
    if (hawb.isEmpty()) {
        renumber(hawb, std::nullopt, true);
        return;
    }
    house::HouseKey key = fieldsKey();
    key.hawb = hawb.trimmed();
    // Start From shows the house's own next piece, not the queue's last.
    renumber(hawb, QList<house::HouseKey>{key}, false);
}

void HouseQueue::renumber(const QString& hawb, std::optional<QList<house::HouseKey>> changed, bool andLast)
{
    try {
        // The picked row shows its start, so its house is renumbered too.
        if (changed && blnEdit) *changed << editKey;
        const QString user = labelwindow::StaffName();
        const QList<QueuedHouse> rows = changed ? RenumberHouses(scope(), user, *changed, andLast) : Renumber(scope(), user);
        showStart(rows, hawb);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::showStart(const QList<QueuedHouse>& rows, const QString& hawb)
{
    house::HouseKey key = fieldsKey();
    key.hawb = hawb.trimmed();
    if (blnEdit) {
        const auto picked = std::find_if(rows.begin(), rows.end(), [this](const QueuedHouse& h) { return h.id == lngEditID; });
        if (picked != rows.end()) {
            SetText(box.txtStartFrom, queuestore::Text(picked->startFrom));
            return;
        }
    }
    if (!hawb.isEmpty()) {
        SetText(box.txtStartFrom, values::Str(NextQueuedPiece(rows, key)));
    } else if (!rows.isEmpty()) {
        SetText(box.txtStartFrom, values::Str(EndOf(rows.last())));
    }
}

void HouseQueue::RefreshStarts(bool quiet)
{
    if (!queueRules.numbered) return;
    try {
        // The whole queue against one read of its houses' counters: a house whose
        // counter did not move keeps its rows' pieces and nothing is written.
        bool moved = false;
        const QList<QueuedHouse> rows = Renumber(scope(), labelwindow::StaffName(), &moved);
        // A new grid loses the user's place in it: only when a start moved.
        if (moved) RefreshHouseGrid();
        showStart(rows, Text(box.Txthawbno).trimmed());
    } catch (const std::exception& e) {
        if (!quiet) queuegrid::ShowError(e);
    }
}

}  // namespace housequeue
