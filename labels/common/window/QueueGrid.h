#pragma once
// What the batch windows' queues share, whichever table holds the queue: the
// window's fields read and written by control name, the queue grid (whole rows
// picked, never edited, a current row that must also be selected to be deleted),
// its binding to a fresh read of the queue, and the work done in one transaction.
#include "core/Globals.h"
#include "core/Public.h"
#include "core/Values.h"
#include "platform/db/Database.h"

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QTableView;
class QWidget;

namespace queuegrid {

// What a queued house holds in either queue; each queue adds its own columns.
struct QueuedRow {
    qint64 id = 0;
    QString hawb;
    qint32 htpcs = 0;
    QString hdest;
    QVariant hextra;  // null: the extra box was hidden when the house was queued
    QString depart;
    QVariant gross;   // null: no gross weight
    qint32 pqty = 0;
    QString staffId;
    QString user;
    bool printHtpcs = false;
};

// The fields of a window by their control names; a name the window lacks reads as
// empty (unticked, hidden) and takes nothing.
class Fields {
public:
    explicit Fields(QWidget* window) : win(window) {}
    QString text(const char* box) const;
    void setText(const char* box, const QString& value);
    bool ticked(const char* box) const;
    void setTicked(const char* box, bool on);
    // Shown as the control stands in the window, the window shown or not.
    bool shown(const char* control) const;
    void focus(const char* control);
    QWidget* window() const { return win; }

private:
    QWidget* win;
};

// Sets the grid up for a queue: rows picked whole, never edited.
void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode);

// Column `column` of the grid shows its 0/1 values as a check box.
void ShowAsCheckBox(QTableView* grid, int column);

// Binds `grid` to a new read of `sql`; the columns from `shownColumns` on stay
// hidden. The model `old` (the grid's previous one) is deleted; the new one is
// returned. A failing read throws db::Error and leaves the grid as it was.
db::QueryModel* Bind(QTableView* grid, db::QueryModel* old, const db::ConnectionPtr& c, const QString& sql,
                     const QVariantList& params, int shownColumns);

// The values of the grid's current row (empty: none).
QVariantList CurrentRow(const QTableView* grid, const db::QueryModel* model);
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
    qint64 editId() const { return lngEditID; }
    void endEdit() { blnEdit = false; }
    // The rows the grid shows.
    int shownRows() const;

protected:
    Queue(QWidget* window, QTableView* grid, QAbstractItemView::SelectionMode mode);

    // Binds the grid to a new read of `sql` (Bind); a failure shows its description
    // and leaves the grid as it was. False when the grid is gone or the read failed.
    bool rebind(const QString& sql, const QVariantList& params, int shownColumns);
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
        h.hawb = fields.text("Txthawbno").trimmed();
        h.htpcs = values::ValInt(fields.text("txtHtpcs"));
        h.hdest = fields.text("txtHdest").trimmed();
        if (fields.shown("Txthextra") || blnEdit) h.hextra = values::ValInt(fields.text("Txthextra"));
        h.depart = fields.text("txtDepa").trimmed();
        if (gross && !values::IsBlank(fields.text("txtGross"))) h.gross = values::Val(fields.text("txtGross"));
        h.pqty = values::ValInt(fields.text("txtPQty"));
        h.staffId = CurrentStaffId;
        h.user = CurrentStaffName;
        h.printHtpcs = fields.ticked("chkHTOTALP");
        h.id = lngEditID;
    }
    // A queued house's pieces, destination, departure, weight and quantity into
    // the fields, its start piece as `startFrom`.
    template <class Row>
    void loadHouseFields(const Row& h, const QString& startFrom)
    {
        fields.setText("txtHtpcs", values::Str(qint64(h.htpcs)));
        fields.setText("Txthextra", db::text(h.hextra));
        fields.setText("txtHdest", h.hdest);
        fields.setText("txtDepa", h.depart);
        fields.setText("txtGross", db::text(h.gross));
        fields.setText("txtStartFrom", startFrom);
        fields.setText("txtPQty", values::Str(qint64(h.pqty)));
        fields.setTicked("chkHTOTALP", h.printHtpcs);
    }

    Fields fields;
    QPointer<QTableView> grid;
    db::QueryModel* rows = nullptr;
    bool blnEdit = false;
    qint64 lngEditID = 0;
};

// The columns both queues read alike, in the grid's order: 1 house waybill,
// 2 destination, 3 pieces, 4 extra pieces, 5 total printed, 7 departure, 8 gross
// weight, 10 quantity, then 11 ID, 12 staff ID and 13 user. Column 0 (the
// forwarder or the master waybill) and 9 (the start piece) the caller reads.
template <class Row>
void ReadQueueRow(const QVariantList& r, Row& h)
{
    h.hawb = db::text(r.value(1));
    h.hdest = db::text(r.value(2));
    h.htpcs = r.value(3).toInt();
    h.hextra = r.value(4);
    h.printHtpcs = r.value(5).toInt() != 0;
    h.depart = db::text(r.value(7));
    h.gross = r.value(8);
    h.pqty = r.value(10).toInt();
    h.id = r.value(11).toLongLong();
    h.staffId = db::text(r.value(12));
    h.user = db::text(r.value(13));
}

// Shows a database failure's description.
void ShowError(const db::Error& e);
// Tells the user `message`; true, for a check that refuses.
bool Refuse(const char* message);
// Save's check of the house waybill in `f`: a configured prefix without its typed
// part is no house and is refused with the house check's blank-HAWB message; no
// number at all with the queue's own. `typedPart`: the window joins the number
// from the prefix box and the typed part. True when refused (the user was told).
bool HawbRefused(const Fields& f, bool typedPart);

// Runs `work` in a transaction of its own unless the caller holds one.
template <typename F>
auto InTransaction(db::Connection& c, F work)
{
    std::unique_ptr<db::Transaction> t;
    if (!c.inTransaction()) t = std::make_unique<db::Transaction>(c);
    auto result = work();
    if (t) t->commit();
    return result;
}

// A queued row's start serial as renumbering found it and as it is to become.
struct StartMove {
    qint64 id = 0;
    QVariant from;  // the stored StartFrom, perhaps NULL
    qint64 to = 0;
};

// Writes renumbered start serials into `table` (tmp_hawb or tmp_househawb) for the
// rows of the queue that `scope` (a condition with its parameters) selects: the
// rows that move by the same amount are shifted by one statement, so that the usual
// change (a house saved, edited or deleted, another waybill) costs one statement
// whatever the queue's length, and a row that does not move is not written.
void WriteStartMoves(db::Connection& c, const QString& table, const QString& scope, const QVariantList& scopeParams,
                     const QList<StartMove>& moves);

}  // namespace queuegrid
