/*
 * Keeps the houses waiting under one master waybill and moves them between the window's boxes, the
 * stored queue and the grid. Save, Delete and the end of a batch renumber the rows, so each row's
 * first piece and the Start From box follow from what is queued. Edit mode is the shared state: a
 * picked or refused row leaves its id, number, master and start behind, and the next Save updates
 * that row instead of adding one. RunBatch renumbers, checks every house, and prints only when
 * none was refused.
 */
#include "MasterHouseQueue.h"

#include "labels/common/families/MasterHousePrint.h"

#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/MasterHouseFamily.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QScopeGuard>
#include <QTableView>
#include <QWidget>

namespace batch {

namespace {

using values::IsBlank;
using values::ValInt;
using queuegrid::Focus;
using queuegrid::SetText;
using queuegrid::Text;
using queuegrid::Ticked;

}  // namespace

QueueRules LanguageQueueRules() { return {}; }

QueueRules DriverQueueRules()
{
    QueueRules r;
    // With this off, numberBox gives the whole-number box and LoadHouseRow does not call
    // loadTypedHawb.
    r.typedPart = false;
    r.editDuplicateCheck = true;
    r.clearAfterSave = true;
    return r;
}

queuegrid::QueueBoxes QueueBoxesOf(const entry::MasterHouseControls& c)
{
    // The qualified call picks the queuegrid function for the shared boxes; the bare name would
    // find this function itself and recurse without end.
    queuegrid::QueueBoxes b = queuegrid::QueueBoxesOf(c);
    b.txtAWBNO = c.txtAWBNO;
    b.txtAWBNO1 = c.txtAWBNO1;
    b.txtAWBNO2 = c.txtAWBNO2;
    b.txtAWBNO3 = c.txtAWBNO3;
    b.txtTotalPCS = c.txtTotalPCS;
    b.txtExtra = c.txtExtra;
    b.chkTotalP = c.chkTotalP;
    return b;
}

// ---- the window's queue ---------------------------------------------------------

MasterHouseQueue::MasterHouseQueue(QWidget* window, const queuegrid::QueueBoxes& boxes, QTableView* view, QueueRules r)
    : Queue(window, boxes, view, QAbstractItemView::SingleSelection), rules(std::move(r))
{
}

MasterHouseQueue::~MasterHouseQueue() = default;

QueueScope MasterHouseQueue::scope() const { return StaffQueue(Text(box.txtAWBNO)); }

QueuedHouse MasterHouseQueue::fromFields() const
{
    QueuedHouse h;
    h.mawb = Text(box.txtAWBNO).trimmed();
    readHouseFields(h, true);
    h.startFrom = ValInt(Text(box.txtStartFrom));
    return h;
}

bool MasterHouseQueue::saveRefused()
{
    using queuegrid::Refuse;
    if (IsBlank(Text(box.txtAWBNO1)) || IsBlank(Text(box.txtAWBNO2)) || IsBlank(Text(box.txtAWBNO3)))
        return Refuse("M.A.W.B # not allow null!");
    if (IsBlank(Text(box.txtDepa)) || IsBlank(Text(box.txtHdest)))
        return Refuse("HOUSE DESTINATION and DEPARTURE not allow null!");
    const QString hawb = Text(box.Txthawbno).trimmed();
    // An unchanged number skips the lookup, since the edited row would otherwise find itself as
    // the duplicate. The lookup uses the row's own master, because that is the queue Save updates
    // even when the window now shows another.
    if (rules.editDuplicateCheck && blnEdit && hawb != strEditHawb &&
        HawbQueued(StaffQueue(editMawb), hawb))
        return Refuse("New H.A.W.B# existed!");
    if (Text(box.txtHdest).contains('\'') || Text(box.Txthawbno).contains('\''))
        return Refuse("Single quotes not allowed here!");
    if (masterTotalOver9999()) return Refuse(labels::TotalPcsOver9999Message);
    const qint64 total = ValInt(Text(box.txtTotalPCS));
    const qint64 extra = ValInt(Text(box.txtExtra));
    // An extra counts only while its box is shown. Total 100 with a shown extra of 5 allows 105
    // pieces, so a house of 100 with a shown extra of 6 is refused; with chkTotalP off the two are
    // not compared.
    const qint64 master = total + (shown(box.txtExtra) ? extra : 0);
    const qint64 house = qint64(ValInt(Text(box.txtHtpcs))) + (shown(box.Txthextra) ? ValInt(Text(box.Txthextra)) : 0);
    if (Ticked(box.chkTotalP) && house > master)
        return Refuse(masterhouse::HouseOverMasterMessage);
    if (values::Val(Text(box.txtPQty)) < 1) return Refuse("Print QTY should not less than 1!");
    return queuegrid::HawbRefused(box, rules.typedPart);
}

void MasterHouseQueue::Save()
{
    try {
        // Must run before the checks and fromFields, since both read the whole numbers it
        // rebuilds.
        if (rules.beforeSave) rules.beforeSave();
        if (saveRefused()) return;
        QueuedHouse h = fromFields();
        // A row that keeps its place in the queue (a new one after the last, an
        // edited one on its own serial) is renumbered from where it stands.
        bool inPlace = true;
        if (blnEdit) {
            // The row stays in the queue it was picked from.
            UpdateHouse(StaffQueue(editMawb), h);
            // A row picked at start 11 and saved at 11 under the same master is renumbered from 11
            // on. A changed start or master makes the old place meaningless, so the whole queue is
            // renumbered.
            inPlace = h.startFrom == editStart && h.mawb == editMawb;
        } else {
            h.id = AddHouse(h);
        }
        // A store failure above skips this call, so the typed fields and edit mode remain and the
        // user can save again.
        queueChanged(rules.clearAfterSave, inPlace ? std::optional(QueueChange{h.startFrom, h.id}) : std::nullopt);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void MasterHouseQueue::queueChanged(bool clearFields, const std::optional<QueueChange>& at)
{
    if (clearFields) ClearHouseFields();
    // The grid reads its first page as it is bound: it is bound after the
    // renumbering, so the rows it shows carry their new starts.
    renumber(at);
    RefreshHouseGrid();
    blnEdit = false;
    Focus(numberBox());
}

void MasterHouseQueue::Cancel()
{
    blnEdit = false;
    ClearHouseFields();
    Focus(numberBox());
}

void MasterHouseQueue::Delete()
{
    if (!confirmDelete()) return;
    try {
        const QueuedHouse h = currentRow();
        RemoveHouse(StaffQueue(h.mawb), h.id);
        // The master box may have changed since the grid was filled. The row is removed from its
        // own master's queue, but the renumbering works on the window's queue, where the removed
        // row's place would mean nothing.
        queueChanged(true, h.mawb == scope().mawb ? std::optional(QueueChange{h.startFrom, h.id}) : std::nullopt);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void MasterHouseQueue::PickHouseRow()
{
    const QueuedHouse h = currentRow();
    // Id 0 means the grid has no current row, and the fields and edit mode stay as they are.
    if (h.id == 0) return;
    LoadHouseRow(h);
    edit(h);
}

void MasterHouseQueue::RunBatch(const Check& check, batchrun::Pace pace, const std::function<bool()>& ready,
                          const std::function<void(bool on)>& lock, const Procedure& procedure,
                          const std::function<void(const labels::PrintResult&)>& show, labels::PrintTalk& talk)
{
    // Comes before the check so that the rows it reads already carry their current starts.
    RenumberStartFrom();
    QueuedHouse failing;
    const int checked = check(&failing);
    // The message for a failed master or queue has already been shown by the check.
    if (checked == 0) return;
    if (checked < 0) {
        // The next Save then mends this row rather than queueing a second copy of the house.
        edit(failing);
        ui::MsgBox("Modify this HAWB problem first please.");
        return;
    }
    batchrun::Batch<QueuedHouse> run;
    run.pace = pace;
    run.labelsTaken = [](const QueuedHouse& h, qint32 taken, qint32 all) {
        queuestore::AfterLabelsTaken(PlaceOf(StaffQueue(h.mawb)), h.id, taken, all);
    };
    run.load = [this](const QueuedHouse& h) { LoadHouseRow(h); };
    run.procedure = procedure;
    run.show = show;
    runBatch<QueuedHouse>(
        run, [this] { return ReadQueue(scope()); }, ready, lock, [this] { RenumberStartFrom(); }, talk);
}

QString MasterHouseQueue::differingDestination(const QString& masterDest) const
{
    for (const QueuedHouse& h : ReadQueue(scope()))
        if (h.hdest != masterDest) return h.hdest;
    return masterDest;
}

bool MasterHouseQueue::masterTotalOver9999() const
{
    // 9990 and 9 pass, 9990 and 10 are refused. While the extra box is hidden no total is refused
    // here. The first number is widened before adding so that the sum cannot overflow.
    return shown(box.txtExtra) && qint64(ValInt(Text(box.txtTotalPCS))) + ValInt(Text(box.txtExtra)) > 9999;
}

int MasterHouseQueue::ValidateBatch(const std::function<bool()>& masterPasses, bool yield,
                              const std::function<bool(const QueuedHouse&)>& housePasses, QueuedHouse* failing)
{
    if (!masterPasses()) return 0;
    if (masterTotalOver9999()) {
        ui::MsgBox(labels::TotalPcsOver9999Message);
        return 0;
    }
    const QList<QueuedHouse> queued = ReadQueue(scope());
    if (queued.isEmpty()) {
        ui::MsgBox(batchrun::EmptyQueueMessage());
        return 0;
    }
    // The check callback takes no argument, so this pointer carries the house from the load step
    // to it. The load must therefore run first for each house, and the list must outlive the loop.
    const QueuedHouse* loaded = nullptr;
    const std::optional<QueuedHouse> refused = batchrun::FirstRefused<QueuedHouse>(
        queued, yield,
        [this, &loaded](const QueuedHouse& h) {
            LoadHouseRow(h);
            loaded = &h;
        },
        [&] { return housePasses(*loaded); });
    if (!refused) return 1;
    if (failing) *failing = *refused;
    return -1;
}

void MasterHouseQueue::edit(const QueuedHouse& h)
{
    blnEdit = true;
    lngEditID = h.id;
    strEditHawb = h.hawb;
    // The master and start are kept as they were when the row was picked, because the boxes can
    // change before Save, which needs both to find the row and to judge whether it kept its place.
    editMawb = h.mawb;
    editStart = h.startFrom;
}

QueuedHouse MasterHouseQueue::currentRow() const
{
    const QVariantList r = currentValues();
    return r.isEmpty() ? QueuedHouse{} : HouseOf(r);
}

void MasterHouseQueue::RefreshHouseGrid()
{
    // The scope is copied into the function, so the rows it reads belong to the master shown at
    // this moment, even if the box changes later.
    rebind([s = scope()](QObject* parent) { return GridRows(s, parent); }, GridColumnCount);
}

void MasterHouseQueue::LoadHouseRow(const QueuedHouse& h)
{
    house::HouseEntry e = queuestore::HouseEntryOf(h);
    // The start comes from the row itself, so loading a queued house shows its own first piece
    // instead of the next free one.
    e.startFrom = values::Str(h.startFrom);
    SetText(box.Txthawbno, e.hawb);
    if (rules.typedPart) loadTypedHawb(e.hawb);
    showHouse(e);
}

void MasterHouseQueue::RenumberStartFrom() { renumber(std::nullopt); }

void MasterHouseQueue::renumber(const std::optional<QueueChange>& at)
{
    try {
        // A failure is shown here and goes no further: the box keeps its text, and the caller
        // carries on with its remaining steps.
        SetText(box.txtStartFrom, values::Str(at ? RenumberAfter(scope(), *at) : Renumber(scope())));
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

}  // namespace batch
