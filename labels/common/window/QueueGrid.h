#pragma once
// What the batch windows' queues share, whichever table holds the queue: the
// window's boxes, typed, the queue grid (whole rows picked, never edited, a
// current row that must also be selected to be deleted) and its binding to a
// fresh read of the queue. The queue's rows are read and written by the queue
// store below the windows.
#include "core/Public.h"
#include "core/Values.h"
#include "core/Activity.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/families/QueueStore.h"
#include "labels/common/window/LabelWindow.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <exception>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace queuegrid {

using queuestore::QueuedRow;

// Shows a database failure's description.
void ShowError(const std::exception& e);

// The boxes of a batch window's queue, typed, as the window made them. A box the
// window lacks stays null: it reads as empty (unticked, hidden) and takes nothing.
struct QueueBoxes {
    QLineEdit* txtCom_name = nullptr;
    QLineEdit* Txthawbno1 = nullptr;  // the configured prefix
    QLineEdit* Txthawbno2 = nullptr;  // the typed part after it
    QLineEdit* Txthawbno = nullptr;   // the whole house waybill
    QLineEdit* txtHtpcs = nullptr;
    QLineEdit* Txthextra = nullptr;
    QAbstractButton* chkHTOTALP = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLineEdit* txtGross = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLineEdit* txtPQty = nullptr;
    // The master of the master-with-house queues.
    QLineEdit* txtAWBNO = nullptr;
    QLineEdit* txtAWBNO1 = nullptr;
    QLineEdit* txtAWBNO2 = nullptr;
    QLineEdit* txtAWBNO3 = nullptr;
    QLineEdit* txtTotalPCS = nullptr;
    QLineEdit* txtExtra = nullptr;
    QAbstractButton* chkTotalP = nullptr;
};
// One of the boxes, for a rule that names where the focus goes.
using QueueBox = QLineEdit* QueueBoxes::*;

// The house boxes among the members of the batch window `w`: those every such
// window has, and the prefix and typed part, gross weight and start piece of a
// window that has them.
template <class Window>
QueueBoxes QueueBoxesOf(const Window& w)
{
    QueueBoxes b;
    b.txtCom_name = w.txtCom_name;
    b.Txthawbno = w.Txthawbno;
    b.txtHtpcs = w.txtHtpcs;
    b.Txthextra = w.Txthextra;
    b.chkHTOTALP = w.chkHTOTALP;
    b.txtHdest = w.txtHdest;
    b.txtDepa = w.txtDepa;
    b.txtPQty = w.txtPQty;
    if constexpr (requires { w.Txthawbno2; }) {
        b.Txthawbno1 = w.Txthawbno1;
        b.Txthawbno2 = w.Txthawbno2;
    }
    if constexpr (requires { w.txtGross; }) b.txtGross = w.txtGross;
    if constexpr (requires { w.txtStartFrom; }) b.txtStartFrom = w.txtStartFrom;
    return b;
}

// A box's text, ticked state and whether it shows as it stands in `window` (the
// window shown or not); a missing box reads empty, unticked, hidden.
QString Text(const QLineEdit* box);
void SetText(QLineEdit* box, const QString& value);
bool Ticked(const QAbstractButton* box);
void SetTicked(QAbstractButton* box, bool on);
bool Shown(const QWidget* window, const QWidget* control);
void Focus(QWidget* control);

// Sets the grid up for a queue: rows picked whole, never edited.
void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode);

// Column `column` of the grid shows its 0/1 values as a check box.
void ShowAsCheckBox(QTableView* grid, int column);

// A fresh read of the queue for the grid, its model made a child of `parent`.
using GridRead = std::function<QAbstractItemModel*(QObject* parent)>;

// Binds `grid` to a new read; the columns from `shownColumns` on stay hidden.
// The model `old` (the grid's previous one) is deleted; the new one is returned.
// A failing read throws and leaves the grid as it was.
QAbstractItemModel* Bind(QTableView* grid, QAbstractItemModel* old, const GridRead& read, int shownColumns);

// The values of the grid's current row (empty: none).
QVariantList CurrentRow(const QTableView* grid, const QAbstractItemModel* model);
// The grid has a current row and it is among the selected rows.
bool CurrentRowSelected(const QTableView* grid);

// What a batch window's queue is, whichever table holds it: the window's fields,
// the grid with its read of the queue, and the edit mode of a picked row. The
// grid picks a row for editing when it is clicked.
class Queue : public QObject {
public:
    ~Queue() override;

    // The house in the fields is queued, or the picked row rewritten.
    virtual void Save() = 0;
    // Edit mode ends; the house fields are emptied.
    virtual void Cancel() = 0;
    // After the user agrees, the current row leaves the queue.
    virtual void Delete() = 0;
    // The user picked a row of the grid: it is loaded for editing.
    virtual void PickHouseRow() = 0;
    // The grid reads the queue again.
    virtual void RefreshHouseGrid() = 0;
    // Empties the house fields.
    void ClearHouseFields();

    // Edit mode: a queued row is in the house fields and Save updates it.
    bool editing() const { return blnEdit; }
    void endEdit() { blnEdit = false; }
    // The rows the grid shows.
    int shownRows() const;

protected:
    Queue(QWidget* window, const QueueBoxes& boxes, QTableView* grid, QAbstractItemView::SelectionMode mode);

    // Binds the grid to a new read (Bind); a failure shows its description and
    // leaves the grid as it was. False when the grid is gone or the read failed.
    bool rebind(const GridRead& read, int shownColumns);
    // The values of the grid's current row (empty: none).
    QVariantList currentValues() const;
    // Delete's question and check: true when the user agreed, the current row is
    // selected and `rowKnown` (when given, asked after the answer) holds; otherwise
    // the user has been told why not.
    bool confirmDelete(const std::function<bool()>& rowKnown = {}) const;
    // The whole house waybill `hawb` into the fields, the typed part after the
    // prefix first, so that leaving it or a Save keeps the number.
    void loadTypedHawb(const QString& hawb);

    // The house fields both queues store alike into `h`: a new row takes the extra
    // pieces only while their box is shown, an edited one as they stand; the gross
    // weight (none when blank) only when `gross`.
    template <class Row>
    void readHouseFields(Row& h, bool gross) const
    {
        h.hawb = Text(box.Txthawbno).trimmed();
        h.htpcs = values::ValInt(Text(box.txtHtpcs));
        h.hdest = Text(box.txtHdest).trimmed();
        if (shown(box.Txthextra) || blnEdit) h.hextra = values::ValInt(Text(box.Txthextra));
        h.depart = Text(box.txtDepa).trimmed();
        if (gross && !values::IsBlank(Text(box.txtGross))) h.gross = values::Val(Text(box.txtGross));
        h.pqty = values::ValInt(Text(box.txtPQty));
        h.staffId = labelwindow::StaffId();
        h.user = labelwindow::StaffName();
        h.printHtpcs = Ticked(box.chkHTOTALP);
        h.id = lngEditID;
    }
    // A queued house's pieces, destination, departure, weight, start piece and
    // quantity into the fields: the boxes show the entry the row became.
    void showHouse(const house::HouseEntry& e);

    // PRINT's batch over the queue, whichever table holds it: `run` (the one batch
    // run) over the rows `read` gives as the queue stands now ("No HAWB to print!"
    // when it is empty; a failing read shows its description). `ready`, asked
    // before the first house, may end the run there; the run guard and `lock` are
    // held for the whole run. Then edit mode ends, the grid and the fields are
    // refreshed, `renumber` numbers the queue again, and one message names the
    // houses still queued. The run's progress line goes through `talk`.
    template <class Row>
    void runBatch(batchrun::Batch<Row> run, const std::function<QList<Row>()>& read,
                  const std::function<bool()>& ready, const std::function<void(bool on)>& lock,
                  const std::function<void()>& renumber, labels::PrintTalk& talk)
    {
        try {
            // The run prints the queue as it stands now; nothing can change it meanwhile.
            run.rows = read();
        } catch (const std::exception& e) {
            ShowError(e);
            return;
        }
        if (run.rows.isEmpty()) {
            ui::MsgBox(batchrun::EmptyQueueMessage());
            return;
        }
        if (ready && !ready()) return;
        RunGuard guard;
        if (lock) lock(true);
        const auto unlock = qScopeGuard([&lock] {
            if (lock) lock(false);
        });
        const QStringList stillQueued = batchrun::Run(run, talk);
        blnEdit = false;
        RefreshHouseGrid();
        ClearHouseFields();
        if (renumber) renumber();
        if (const auto told = batchrun::StillQueued(stillQueued)) labelwindow::Show(*told);
    }

    // The box shows in the window as it stands.
    bool shown(const QWidget* control) const { return Shown(window, control); }

    QWidget* window;
    QueueBoxes box;
    QPointer<QTableView> grid;
    QAbstractItemModel* rows = nullptr;
    bool blnEdit = false;
    qint64 lngEditID = 0;
};

// Tells the user `message`; true, for a check that refuses.
bool Refuse(const char* message);
// Save's check of the house waybill in `b`: a configured prefix without its typed
// part is no house and is refused with the house check's blank-HAWB message; no
// number at all with the queue's own. `typedPart`: the window joins the number
// from the prefix box and the typed part. True when refused (the user was told).
bool HawbRefused(const QueueBoxes& b, bool typedPart);

}  // namespace queuegrid
