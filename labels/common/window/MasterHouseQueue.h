#pragma once
// The house queue of the batch master-with-house windows (frmFullGrid on the
// printer-language road, frmFullocxGrid on the printer driver): the table tmp_hawb,
// one row per queued house, a master waybill's queue being its rows of one staff
// member; the queue's Save, Cancel, Delete and row pick, the grid gridHAWB, and the
// routines the batch runs call (RefreshHouseGrid, ClearHouseFields, LoadHouseRow,
// RenumberStartFrom).
//
// The rows are read and written by the queue store (QueueStore.h), whose every
// statement carries the queue's scope (the master waybill and the logged-in staff
// member), so a window never touches another staff member's rows. The renumbering
// covers only the logged-in staff member's queue, so each run's pieces follow the
// master's history.
//
// The two windows differ only as QueueRules say; the window hands over its boxes
// (txtAWBNO1 ... txtPQty, chkTotalP, chkHTOTALP), typed.
#include "labels/common/engine/BatchRun.h"
#include "labels/common/families/Family.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/MasterHouseControls.h"
#include "labels/common/window/QueueGrid.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace batch {

// Where the two windows' queues differ.
struct QueueRules {
    // The house waybill is the prefix box and the typed part (Txthawbno1 &
    // Txthawbno2, the whole in the hidden Txthawbno); otherwise it is typed whole
    // into Txthawbno.
    bool typedPart = true;
    // An edited row whose house waybill changed may not take one the queue holds.
    bool editDuplicateCheck = false;
    // Save empties the house fields afterwards.
    bool clearAfterSave = false;
    // Runs first in Save: the window rebuilds its whole numbers from their boxes.
    std::function<void()> beforeSave;
};
// frmFullGrid's queue, and frmFullocxGrid's.
QueueRules LanguageQueueRules();
QueueRules DriverQueueRules();

// The queue's boxes among the controls of a master-with-house window.
queuegrid::QueueBoxes QueueBoxesOf(const entry::MasterHouseControls& c);

// The queue of one window: its edit mode and the grid gridHAWB with the eleven
// columns of the queue. Database failures show their description; the operation
// stops there. Not the house-only windows' queue (housequeue::HouseQueue, rows of
// tmp_househawb): its rows (tmp_hawb) are the houses of the master waybill in the
// window.
class MasterHouseQueue : public queuegrid::Queue {
public:
    MasterHouseQueue(QWidget* window, const queuegrid::QueueBoxes& boxes, QTableView* grid, QueueRules rules);
    ~MasterHouseQueue() override;

    void Save() override;
    void Cancel() override;
    void Delete() override;
    void PickHouseRow() override;
    void RefreshHouseGrid() override;
    // A queued house into the house fields, its whole number as loadTypedHawb does.
    void LoadHouseRow(const QueuedHouse& h);
    void RenumberStartFrom();

    // PRINT's batch over the queue of the master in the window as it stands now:
    // the queue renumbered and checked by `check` (ValidateBatch's 1, 0 or -1, the
    // house it refused copied to its argument); a refused house is put into edit
    // mode and the user asked to mend it first. Then the run ("No HAWB to print!"
    // when the queue is empty): `ready`, asked before the first house, may end the
    // run there; `lock` is held while the houses print; each row is loaded into the
    // fields and printed by `procedure` (the one batch run, at `pace`), which writes
    // what the printer took through the writer it is given; what it gives back is
    // shown by `show` as it comes, and its end decides the run. Then edit mode ends,
    // the grid and the fields are refreshed, the queue renumbered, and one message
    // names the houses still queued.
    using Procedure = std::function<labels::PrintResult(const QueuedHouse&, const batchrun::TakenWriter&)>;
    using Check = std::function<int(QueuedHouse* failing)>;
    void RunBatch(const Check& check, batchrun::Pace pace, const std::function<bool()>& ready,
                  const std::function<void(bool on)>& lock, const Procedure& procedure,
                  const std::function<void(const labels::PrintResult&)>& show, labels::PrintTalk& talk);

    // The checks of PRINT's batch before any house, in their order: the master
    // (`masterPasses`), the master total with its shown extra box within 9999, a
    // queue that is not empty; then each queued house loaded into the fields (the
    // window's events run first when `yield`) and checked by `housePasses`. 1: all
    // pass; 0: the master or the queue as a whole fails; -1: a house fails (copied
    // to `failing` when given). Each refusal has shown its message; nothing is written.
    int ValidateBatch(const std::function<bool()>& masterPasses, bool yield,
                      const std::function<bool(const QueuedHouse&)>& housePasses, QueuedHouse* failing);

    // The house destination PRINT's batch compares with the master's `masterDest`:
    // that of the first queued house whose destination differs from it (compared as
    // they stand), else `masterDest` itself (every house agrees, or none is queued).
    QString differingDestination(const QString& masterDest) const;

    // Turns edit mode on for `h` (a pick, or a batch check that refused it).
    void edit(const QueuedHouse& h);

    // The queue of the master waybill in the window.
    QueueScope scope() const;
    // The row the grid has current (none: id 0).
    QueuedHouse currentRow() const;

private:
    QLineEdit* numberBox() const { return rules.typedPart ? box.Txthawbno2 : box.Txthawbno; }
    // The house in the fields, in the queue of the master in the window.
    QueuedHouse fromFields() const;
    bool saveRefused();
    // The master total with its shown extra box has more than four digits.
    bool masterTotalOver9999() const;
    // After a Save or Delete: the grid reloaded, the fields emptied (when asked),
    // the queue renumbered (from the change `at` when given, else whole), edit
    // mode off, the focus in the house waybill.
    void queueChanged(bool clearFields, const std::optional<QueueChange>& at);
    // Renumbers the queue (from `at` when given) and shows the next start piece.
    void renumber(const std::optional<QueueChange>& at);

    QueueRules rules;
    QString strEditHawb;
    QString editMawb;  // the edited row stays in its own master's queue
    qint64 editStart = 0;
};

}  // namespace batch
