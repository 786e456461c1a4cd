#include "MasterHouseQueue.h"

#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/MasterHouseFamily.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QScopeGuard>
#include <QTableView>
#include <QWidget>

namespace batch {

namespace {

using values::IsBlank;
using values::ValInt;

}  // namespace

QueueRules LanguageQueueRules() { return {}; }

QueueRules DriverQueueRules()
{
    QueueRules r;
    r.typedPart = false;
    r.editDuplicateCheck = true;
    r.clearAfterSave = true;
    return r;
}

std::optional<labels::EntryProblem> QueueMasterProblem(const masterhouse::Entry& e)
{
    const labels::MasterCheckRules rules{false, false};
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, {}}, rules);
}

// ---- the window's queue ---------------------------------------------------------

HouseQueue::HouseQueue(QWidget* window, QTableView* view, QueueRules r)
    : Queue(window, view, QAbstractItemView::SingleSelection), rules(std::move(r))
{
}

HouseQueue::~HouseQueue() = default;

QString HouseQueue::text(const char* box) const { return fields.text(box); }
void HouseQueue::setText(const char* box, const QString& value) { fields.setText(box, value); }
bool HouseQueue::ticked(const char* box) const { return fields.ticked(box); }
bool HouseQueue::shown(const char* control) const { return fields.shown(control); }
void HouseQueue::focus(const char* box) { fields.focus(box); }

QueueScope HouseQueue::scope() const { return StaffQueue(text("txtAWBNO")); }

QueuedHouse HouseQueue::fromFields() const
{
    QueuedHouse h;
    h.mawb = text("txtAWBNO").trimmed();
    readHouseFields(h, true);
    h.startFrom = ValInt(text("txtStartFrom"));
    return h;
}

bool HouseQueue::saveRefused()
{
    using queuegrid::Refuse;
    if (IsBlank(text("txtAWBNO1")) || IsBlank(text("txtAWBNO2")) || IsBlank(text("txtAWBNO3")))
        return Refuse("M.A.W.B # not allow null!");
    if (IsBlank(text("txtDepa")) || IsBlank(text("txtHdest")))
        return Refuse("HOUSE DESTINATION and DEPARTURE not allow null!");
    const QString hawb = text("Txthawbno").trimmed();
    if (rules.editDuplicateCheck && blnEdit && hawb != strEditHawb &&
        HawbQueued(StaffQueue(editMawb), hawb))
        return Refuse("New H.A.W.B# existed!");
    if (text("txtHdest").contains('\'') || text("Txthawbno").contains('\''))
        return Refuse("Single quotes not allowed here!");
    if (masterTotalOver9999()) return Refuse(labels::TotalPcsOver9999Message);
    const qint64 total = ValInt(text("txtTotalPCS"));
    const qint64 extra = ValInt(text("txtExtra"));
    const qint64 master = total + (shown("txtExtra") ? extra : 0);
    const qint64 house = qint64(ValInt(text("txtHtpcs"))) + (shown("Txthextra") ? ValInt(text("Txthextra")) : 0);
    if (ticked("chkTotalP") && house > master)
        return Refuse(masterhouse::HouseOverMasterMessage);
    if (values::Val(text("txtPQty")) < 1) return Refuse("Print QTY should not less than 1!");
    return queuegrid::HawbRefused(fields, rules.typedPart);
}

void HouseQueue::Save()
{
    try {
        if (rules.beforeSave) rules.beforeSave();
        if (saveRefused()) return;
        const QueuedHouse h = fromFields();
        if (blnEdit) {
            // The row stays in the queue it was picked from.
            UpdateHouse(StaffQueue(editMawb), h);
        } else {
            AddHouse(h);
        }
        queueChanged(rules.clearAfterSave);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::queueChanged(bool clearFields)
{
    RefreshHouseGrid();
    if (clearFields) ClearHouseFields();
    RenumberStartFrom();
    blnEdit = false;
    focus(numberBox());
}

void HouseQueue::Cancel()
{
    blnEdit = false;
    ClearHouseFields();
    focus(numberBox());
}

void HouseQueue::Delete()
{
    if (!confirmDelete()) return;
    try {
        const QueuedHouse h = currentRow();
        RemoveHouse(StaffQueue(h.mawb), h.id);
        queueChanged(true);
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::PickHouseRow()
{
    const QueuedHouse h = currentRow();
    if (h.id == 0) return;
    LoadHouseRow(h);
    edit(h);
}

void HouseQueue::RunBatch(batchrun::Pace pace, const std::function<bool()>& ready,
                          const std::function<void(bool on)>& lock,
                          const std::function<labels::PrintEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print)
{
    batchrun::Batch<QueuedHouse> run;
    run.pace = pace;
    run.load = [this](const QueuedHouse& h) { LoadHouseRow(h); };
    run.print = print;
    run.labelsTaken = [](const QueuedHouse& h, qint32 taken, qint32 all) {
        queuestore::AfterLabelsTaken(PlaceOf(StaffQueue(h.mawb)), h.id, taken, all);
    };
    runBatch<QueuedHouse>(run, [this] { return ReadQueue(scope()); }, ready, lock, [this] { RenumberStartFrom(); });
}

bool HouseQueue::masterTotalOver9999() const
{
    return shown("txtExtra") && qint64(ValInt(text("txtTotalPCS"))) + ValInt(text("txtExtra")) > 9999;
}

int HouseQueue::ValidateBatch(const std::function<bool()>& masterPasses, bool yield,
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

void HouseQueue::edit(const QueuedHouse& h)
{
    blnEdit = true;
    lngEditID = h.id;
    strEditHawb = h.hawb;
    editMawb = h.mawb;
}

QueuedHouse HouseQueue::currentRow() const
{
    const QVariantList r = currentValues();
    return r.isEmpty() ? QueuedHouse{} : HouseOf(r);
}

void HouseQueue::RefreshHouseGrid()
{
    rebind([s = scope()](QObject* parent) { return GridRows(s, parent); }, GridColumnCount);
}

void HouseQueue::LoadHouseRow(const QueuedHouse& h)
{
    house::HouseEntry e = queuestore::HouseEntryOf(h);
    e.startFrom = values::Str(h.startFrom);
    setText("Txthawbno", e.hawb);
    if (rules.typedPart) loadTypedHawb(e.hawb);
    showHouse(e);
}

void HouseQueue::RenumberStartFrom()
{
    try {
        setText("txtStartFrom", values::Str(Renumber(scope())));
    } catch (const std::exception& e) {
        queuegrid::ShowError(e);
    }
}

}  // namespace batch
