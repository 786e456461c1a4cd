#pragma once
// The queue of the batch house windows, on both roads: the table tmp_househawb,
// one row per queued house, a window's queue being its rows under its own name
// (FORMNAME) of one staff member; the queue's Save, Cancel, Delete and row pick,
// the grid gridHAWB with the window's columns of the queue, and the routines a batch run
// calls (RefreshHouseGrid, ClearHouseFields, LoadHouseRow, RenumberStartFrom).
//
// Every statement runs on MainConnection with bound values and carries the queue's
// scope (the window's name and the logged-in staff member), those by ID too, so a
// window never touches another window's or another staff member's rows.
//
// The windows differ only as QueueRules say; the controls are found in the window
// by their names (txtCom_name, Txthawbno1, Txthawbno2, Txthawbno, txtHtpcs,
// Txthextra, chkHTOTALP, txtHdest, txtDepa, txtGross, txtStartFrom, txtPQty).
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

namespace housequeue {

// One queued house.
struct QueuedHouse : queuegrid::QueuedRow {
    QString comName;
    QVariant startFrom;  // null: the window numbers no pieces
    QString formName;
};

// A window's queue of one staff member.
struct QueueScope {
    QString formName;
    QString staffId;
};
// The queue of window `formName` of the logged-in staff member.
QueueScope StaffQueue(const QString& formName);

// The order of a read: the grid's (start piece, then as saved), or a batch run's
// (house waybill, then start piece, then as saved).
enum class Order { Grid, Run };

QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s, Order order = Order::Grid);
// Adds a house under its own FORMNAME and STAFF_ID; its ID.
qint64 AddHouse(db::Connection& c, const QueuedHouse& h);
// Rewrites the house columns of row h.id of the queue `s` (GROSS and StartFrom
// only when `numbered`); FORMNAME, STAFF_ID and USER keep their values. False
// when the queue has no such row (nothing changes).
bool UpdateHouse(db::Connection& c, const QueueScope& s, const QueuedHouse& h, bool numbered);
// Removes row `id` of the queue `s`.
void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id);
// The same on the main database, for the windows.
QList<QueuedHouse> ReadQueue(const QueueScope& s, Order order = Order::Grid);
void RemoveHouse(const QueueScope& s, qint64 id);
// A house the printer stopped part way: row `id` keeps only the labels not yet
// taken (its quantity less `taken`), so the next run prints the rest.
void KeepLabelsNotTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken);
// The house leaves the queue once all its labels were taken, else keeps the rest.
void AfterLabelsTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken, qint32 all);
void AfterLabelsTaken(const QueueScope& s, qint64 id, qint32 taken, qint32 all);

// The piece counter a queued house shares with the print history: forwarder,
// house waybill and destination (trimmed) and the staff name.
house::HouseKey KeyOf(const QueuedHouse& h, const QString& user);
// Gives the queue its piece ranges, in one transaction: the rows of one house
// (the same key, compared without regard to case as the history compares it), in
// the order they were saved, count on from the house's next piece for `user`. The
// rows in numbering order, with their new start pieces.
QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user);
// The first piece a further row of the house `key` would take: behind its queued
// rows in `numbered` (as Renumber gave them), else its next piece.
qint64 NextQueuedPiece(db::Connection& c, const QList<QueuedHouse>& numbered, const house::HouseKey& key);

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
    const char* deleteFocus = "Txthawbno2";
    // The box the house waybill is typed into, where the focus goes after Save and
    // Cancel: the typed part after the prefix, or the whole number ("Txthawbno"),
    // which then is taken as it stands.
    const char* hawbBox = "Txthawbno2";
    // A Save empties the house fields.
    bool clearAfterSave = false;
    // The order in which a run prints the queue.
    Order runOrder = Order::Run;
    // The captions of the queue's columns the grid shows, in the queue's order;
    // empty: all eleven (AllGridColumns).
    QStringList gridColumns;
};
// The captions of the queue's eleven columns, in their order.
QStringList AllGridColumns();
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
    HouseQueue(QWidget* window, QTableView* grid, QueueRules rules);
    ~HouseQueue() override;

    void Save() override;
    void Cancel() override;
    void Delete() override;
    void PickHouseRow() override;
    void RefreshHouseGrid() override;
    // A queued house into the house fields, its whole number as loadTypedHawb does.
    void LoadHouseRow(const QueuedHouse& h);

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

    // PRINT: a batch run over the queue as it stands now, in the rules' order
    // ("No HAWB to print!" when it is empty). The run guard and `lock` are held for
    // the whole run; each row is loaded into the fields and printed by `print`
    // (the one batch run, pausing `pauseSeconds` before each row), which writes
    // what the printer took through the writer it is given; then edit mode ends,
    // the grid and the fields are refreshed, and one message names the houses
    // still queued.
    void RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                  const std::function<batchrun::RowEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print);

    const QueueRules& rules() const { return queueRules; }
    QueueScope scope() const { return StaffQueue(queueRules.formName); }
    // The counter key of the house in the fields.
    house::HouseKey fieldsKey() const;
    // The row the grid has current (none: id 0).
    QueuedHouse currentRow() const;

private:
    // The house in the fields, in the window's queue.
    QueuedHouse fromFields() const;
    bool wholeHawbTyped() const { return qstrcmp(queueRules.hawbBox, "Txthawbno") == 0; }
    bool saveRefused();

    QueueRules queueRules;
};

}  // namespace housequeue
