#pragma once
// The queue of the batch house windows, on both roads: the table tmp_househawb,
// one row per queued house, a window's queue being its rows under its own name
// (FORMNAME) of one staff member; the queue's Save, Cancel, Delete and row pick,
// the grid gridHAWB with the window's columns of the queue, and the routines a batch run
// calls (RefreshHouseGrid, ClearHouseFields, LoadHouseRow, RenumberStartFrom).
//
// The rows are read and written by the queue store (QueueStore.h), whose every
// statement carries the queue's scope (the window's name and the logged-in staff
// member), so a window never touches another window's or another staff member's rows.
//
// The windows differ only as QueueRules say; the window hands over its boxes
// (txtCom_name, Txthawbno1, Txthawbno2, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP,
// txtHdest, txtDepa, txtGross, txtStartFrom, txtPQty), typed.
#include "labels/common/engine/BatchRun.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/QueueGrid.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace housequeue {

// Where the windows' queues differ.
struct QueueRules {
    // The window's name, which owns its rows.
    QString formName;
    // The window numbers its houses' pieces: txtStartFrom is stored and renumbered,
    // the house total must hold the run from the start piece on, Delete renumbers.
    bool numbered = false;
    // The gross weight box is stored (NULL when blank); otherwise GROSS is NULL.
    bool gross = false;
    // Where the focus goes after Delete.
    queuegrid::QueueBox deleteFocus = &queuegrid::QueueBoxes::Txthawbno2;
    // The box the house waybill is typed into, where the focus goes after Save and
    // Cancel: the typed part after the prefix, or the whole number (Txthawbno),
    // which then is taken as it stands.
    queuegrid::QueueBox hawbBox = &queuegrid::QueueBoxes::Txthawbno2;
    // A Save empties the house fields.
    bool clearAfterSave = false;
    // The order in which a run prints the queue.
    Order runOrder = Order::Run;
    // The captions of the queue's columns the grid shows, in the queue's order;
    // empty: all eleven (AllGridColumns).
    QStringList gridColumns;
};
// The nine of a window that stores neither gross weight nor start pieces.
QStringList ColumnsWithoutGrossAndStart();
// frmHouse45Grid's queue, frmHouse43Grid's, and frmHouse45ocxGrid's.
QueueRules House45GridRules();
QueueRules House43GridRules();
// The printer-driver batch windows of the small sizes: FrmHouse41ocxGrid,
// frmHouse42ocxGrid (printed in house waybill order), frmHouse43ocxgrid (in the
// grid's order, with the grid's eleven columns).
QueueRules House41ocxGridRules();
QueueRules House42ocxGridRules();
QueueRules House43ocxgridRules();
QueueRules House45ocxGridRules();

// The queue of one window: its edit mode and the grid gridHAWB with the window's
// columns of the queue. Database failures show their description; the operation
// stops there.
class HouseQueue : public queuegrid::Queue {
public:
    HouseQueue(QWidget* window, const queuegrid::QueueBoxes& boxes, QTableView* grid, QueueRules rules);
    ~HouseQueue() override;

    void Save() override;
    void Cancel() override;
    void Delete() override;
    void PickHouseRow() override;
    void RefreshHouseGrid() override;
    // A queued house into the house fields, its whole number as loadTypedHawb does:
    // the boxes show the entry the row became.
    void LoadHouseRow(const QueuedHouse& h);
    // The queued house `h` as a house label job takes it, with the window's own
    // switches (the boxes it shows, the weight's unit).
    house::HouseEntry entryOf(const QueuedHouse& h) const;
    // The window's typed reader of its house fields, for entryOf.
    void setFieldsReader(std::function<house::HouseEntry()> reader) { readFields = std::move(reader); }

    // Joins the whole house waybill from the prefix and the typed part.
    void JoinHawb();
    // The leave step of the whole house waybill in a numbering window: an
    // apostrophe is refused (focus to the typed part), otherwise the queue is
    // renumbered for the house in the fields.
    void HawbLeft();
    // Renumbers the queue and sets txtStartFrom: in edit mode to the picked row's
    // start; for a house waybill `hawb` to the piece a further row of the house in
    // the fields would take; for none to the piece after the last row numbered
    // (an empty queue leaves the box as it is).
    void RenumberStartFrom(const QString& hawb = QString());
    // The queued houses' counters may have moved since the queue was numbered (a
    // counter reset, a print from another window or another program): renumbers
    // the queue against one read of the history and the journal for all its
    // houses, shows the grid again only when a start moved, and sets txtStartFrom
    // as RenumberStartFrom does for the house in the fields. `quiet`: a database
    // failure is not shown (a run renumbers at its start all the same).
    void RefreshStarts(bool quiet = false);

    // PRINT: a batch run over the queue as it stands now, in the rules' order
    // ("No HAWB to print!" when it is empty). The run guard and `lock` are held for
    // the whole run; each row is loaded into the fields and printed by `print`
    // (the one batch run, pausing `pauseSeconds` before each row), which writes
    // what the printer took through the writer it is given; then edit mode ends,
    // the grid and the fields are refreshed, and one message names the houses
    // still queued. The run's progress line goes through `talk`.
    void RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                  const std::function<labels::PrintEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print,
                  labels::PrintTalk& talk);
    // The same with the family's print procedure for each row, whose result
    // `show` shows as it comes.
    void RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                  const std::function<labels::PrintResult(const QueuedHouse&, const batchrun::TakenWriter&)>& procedure,
                  const std::function<void(const labels::PrintResult&)>& show, labels::PrintTalk& talk);

    const QueueRules& rules() const { return queueRules; }
    QueueScope scope() const { return StaffQueue(queueRules.formName); }
    // The counter key of the house in the fields.
    house::HouseKey fieldsKey() const;
    // The row the grid has current (none: id 0).
    QueuedHouse currentRow() const;

private:
    // The house in the fields, in the window's queue.
    QueuedHouse fromFields() const;
    bool wholeHawbTyped() const { return queueRules.hawbBox == &queuegrid::QueueBoxes::Txthawbno; }
    bool saveRefused();
    // RenumberStartFrom's work: the queue renumbered after a change to the houses
    // `changed` (and the picked row's, and `andLast` the house numbered last), or
    // whole when none is named.
    void startBatch(int pauseSeconds, const std::function<void(bool on)>& lock, batchrun::Batch<QueuedHouse> run,
                    labels::PrintTalk& talk);
    void renumber(const QString& hawb, std::optional<QList<house::HouseKey>> changed, bool andLast);
    // txtStartFrom after a renumbering that gave `rows`: the picked row's start, the
    // piece a further row of the house `hawb` would take, or the piece after the
    // last row (none: the box stays).
    void showStart(const QList<QueuedHouse>& rows, const QString& hawb);

    QueueRules queueRules;
    house::HouseKey editKey;  // the picked row's house as it is stored
    std::function<house::HouseEntry()> readFields;
};

}  // namespace housequeue
