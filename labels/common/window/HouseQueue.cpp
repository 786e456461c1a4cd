#include "HouseQueue.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "platform/db/Database.h"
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

// The queue's eleven columns with their captions, in the grid's order.
struct GridColumn {
    const char* column;
    const char* caption;
};
constexpr GridColumn GridColumns[] = {
    {"COM_NAME", "FORWARDERS"},       {"HAWB", "HAWB#"},
    {"HDEST", "House_Destination"},   {"HTPCS", "House_Total_PCS"},
    {"HEXTRA", "House_Total_PCS_Extra"}, {"PrintHTPCS", "Print_House_Total_PCS"},
    {"HDEST", "House Destination"},   {"DEPART", "Departure"},
    {"GROSS", "Gross weight"},        {"StartFrom", "Start From"},
    {"PQTY", "Print QTY"}};
constexpr int ShownColumns = int(std::size(GridColumns));

// The eleven columns, then what the queue needs beside them (hidden in the grid).
const QString QueueColumns = [] {
    QStringList parts;
    for (const GridColumn& c : GridColumns) parts << QStringLiteral("%1 AS \"%2\"").arg(c.column, c.caption);
    parts << QStringLiteral("ID, STAFF_ID, USER, FORMNAME");
    return parts.join(QStringLiteral(", "));
}();
const QString InQueue = QStringLiteral(" FROM tmp_househawb WHERE FORMNAME = ? AND STAFF_ID = ?");

QString orderOf(Order o)
{
    return o == Order::Run ? QStringLiteral(" ORDER BY HAWB, StartFrom, ID") : QStringLiteral(" ORDER BY StartFrom, ID");
}

QVariantList scopeParams(const QueueScope& s) { return {s.formName, s.staffId}; }

QueuedHouse houseOf(const QVariantList& r)
{
    QueuedHouse h;
    h.comName = db::text(r.value(0));
    queuegrid::ReadQueueRow(r, h);
    h.startFrom = r.value(9);
    h.formName = db::text(r.value(14));
    return h;
}

// Hides the columns the window does not show; the row set keeps them all, so a
// row reads the same whatever the window shows.
void showOnly(QTableView* grid, const QStringList& captions)
{
    if (captions.isEmpty()) return;
    const QStringList all = AllGridColumns();
    for (int col = 0; col < ShownColumns; ++col)
        if (!captions.contains(all.value(col))) grid->setColumnHidden(col, true);
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool sameKey(const house::HouseKey& a, const house::HouseKey& b)
{
    return sameText(a.comName, b.comName) && sameText(a.hawb, b.hawb) && sameText(a.hdest, b.hdest) &&
           a.user == b.user;
}

// Orders keys as the history compares them, so the rows of one counter stand together.
bool keyBefore(const house::HouseKey& a, const house::HouseKey& b)
{
    for (auto [x, y] : {std::pair{&a.comName, &b.comName}, {&a.hawb, &b.hawb}, {&a.hdest, &b.hdest}}) {
        const int c = x->compare(*y, Qt::CaseInsensitive);
        if (c != 0) return c < 0;
    }
    return false;
}

qint64 endOf(const QueuedHouse& h) { return h.startFrom.toLongLong() + std::max(0, h.pqty); }

}  // namespace

QStringList AllGridColumns()
{
    QStringList captions;
    for (const GridColumn& c : GridColumns) captions << QLatin1String(c.caption);
    return captions;
}

QStringList ColumnsWithoutGrossAndStart()
{
    QStringList nine = AllGridColumns();
    nine.removeAll(QStringLiteral("Gross weight"));
    nine.removeAll(QStringLiteral("Start From"));
    return nine;
}

QueueScope StaffQueue(const QString& formName) { return {formName, CurrentStaffId}; }

QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s, Order order)
{
    QList<QueuedHouse> out;
    for (const QVariantList& r : c.query("SELECT " + QueueColumns + InQueue + orderOf(order), scopeParams(s)).readAll())
        out << houseOf(r);
    return out;
}

qint64 AddHouse(db::Connection& c, const QueuedHouse& h)
{
    c.execute(QStringLiteral("INSERT INTO tmp_househawb (COM_NAME, HAWB, HTPCS, HDEST, HEXTRA, DEPART, GROSS, PQTY, "
                             "STAFF_ID, USER, StartFrom, PrintHTPCS, FORMNAME) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {h.comName, h.hawb, h.htpcs, h.hdest, h.hextra, h.depart, h.gross, h.pqty, h.staffId, h.user,
               h.startFrom, h.printHtpcs ? 1 : 0, h.formName});
    return c.lastInsertId();
}

bool UpdateHouse(db::Connection& c, const QueueScope& s, const QueuedHouse& h, bool numbered)
{
    const QString numbers = numbered ? QStringLiteral(", GROSS = ?, StartFrom = ?") : QString();
    QVariantList params{h.comName, h.hawb, h.htpcs, h.hdest, h.hextra, h.printHtpcs ? 1 : 0, h.depart};
    if (numbered) params << h.gross << h.startFrom;
    params << h.pqty << h.id << s.formName << s.staffId;
    return c.execute("UPDATE tmp_househawb SET COM_NAME = ?, HAWB = ?, HTPCS = ?, HDEST = ?, HEXTRA = ?, "
                     "PrintHTPCS = ?, DEPART = ?" + numbers +
                         ", PQTY = ? WHERE ID = ? AND FORMNAME = ? AND STAFF_ID = ?",
                     params) > 0;
}

QList<QueuedHouse> ReadQueue(const QueueScope& s, Order order) { return ReadQueue(*MainConnection, s, order); }

void RemoveHouse(const QueueScope& s, qint64 id) { RemoveHouse(*MainConnection, s, id); }
void AfterLabelsTaken(const QueueScope& s, qint64 id, qint32 taken, qint32 all)
{
    AfterLabelsTaken(*MainConnection, s, id, taken, all);
}

void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id)
{
    c.execute(QStringLiteral("DELETE FROM tmp_househawb WHERE ID = ? AND FORMNAME = ? AND STAFF_ID = ?"),
              {id, s.formName, s.staffId});
}

void KeepLabelsNotTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken)
{
    if (taken <= 0) return;
    c.execute(QStringLiteral("UPDATE tmp_househawb SET PQTY = PQTY - ? WHERE ID = ? AND FORMNAME = ? AND STAFF_ID = ?"),
              {taken, id, s.formName, s.staffId});
}

void AfterLabelsTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken, qint32 all)
{
    if (taken >= all) RemoveHouse(c, s, id);
    else KeepLabelsNotTaken(c, s, id, taken);
}

house::HouseKey KeyOf(const QueuedHouse& h, const QString& user)
{
    return {h.hawb.trimmed(), h.hdest.trimmed(), user, h.comName.trimmed()};
}

QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user)
{
    return queuegrid::InTransaction(c, [&] {
        QList<QueuedHouse> rows = ReadQueue(c, s);
        std::stable_sort(rows.begin(), rows.end(), [&](const QueuedHouse& a, const QueuedHouse& b) {
            const house::HouseKey ka = KeyOf(a, user), kb = KeyOf(b, user);
            if (keyBefore(ka, kb) || keyBefore(kb, ka)) return keyBefore(ka, kb);
            return a.id < b.id;
        });
        qint64 next = 1;
        QList<queuegrid::StartMove> moves;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const house::HouseKey key = KeyOf(rows[i], user);
            if (i == 0 || !sameKey(KeyOf(rows[i - 1], user), key)) next = house::NextHousePiece(c, key);
            moves << queuegrid::StartMove{rows[i].id, rows[i].startFrom, next};
            rows[i].startFrom = next;
            next = endOf(rows[i]);
        }
        queuegrid::WriteStartMoves(c, QStringLiteral("tmp_househawb"), QStringLiteral("FORMNAME = ? AND STAFF_ID = ?"),
                                   scopeParams(s), moves);
        return rows;
    });
}

qint64 NextQueuedPiece(db::Connection& c, const QList<QueuedHouse>& numbered, const house::HouseKey& key)
{
    for (auto it = numbered.crbegin(); it != numbered.crend(); ++it)
        if (sameKey(KeyOf(*it, key.user), key)) return endOf(*it);
    return house::NextHousePiece(c, key);
}

QueueRules House45GridRules()
{
    QueueRules r;
    r.formName = QStringLiteral("frmHouse45Grid");
    r.numbered = true;
    r.gross = true;
    r.deleteFocus = "txtCom_name";
    return r;
}

QueueRules House43GridRules()
{
    QueueRules r;
    r.formName = QStringLiteral("frmHouse43Grid");
    return r;
}

namespace {
QueueRules smallDriverRules(const char* formName)
{
    QueueRules r;
    r.formName = QLatin1String(formName);
    r.deleteFocus = "Txthawbno";
    r.hawbBox = "Txthawbno";
    r.clearAfterSave = true;
    r.gridColumns = ColumnsWithoutGrossAndStart();
    return r;
}
}  // namespace

QueueRules House41ocxGridRules() { return smallDriverRules("FrmHouse41ocxGrid"); }

QueueRules House42ocxGridRules() { return smallDriverRules("frmHouse42ocxGrid"); }

QueueRules House43ocxgridRules()
{
    QueueRules r = smallDriverRules("frmHouse43ocxgrid");
    r.gridColumns.clear();  // all eleven
    r.runOrder = Order::Grid;
    return r;
}

QueueRules House45ocxGridRules()
{
    QueueRules r;
    r.formName = QStringLiteral("frmHouse45ocxGrid");
    r.numbered = true;
    r.gross = true;
    r.deleteFocus = "Txthawbno";
    r.hawbBox = "Txthawbno";
    r.clearAfterSave = true;
    return r;
}

// ---- the window's queue ---------------------------------------------------------

// Rows are picked whole with their selectors; several may be selected, and
// Delete removes the current one.
HouseQueue::HouseQueue(QWidget* window, QTableView* view, QueueRules r)
    : Queue(window, view, QAbstractItemView::ExtendedSelection), queueRules(std::move(r))
{
    queuegrid::ShowAsCheckBox(grid, 5);
}

HouseQueue::~HouseQueue() = default;

house::HouseKey HouseQueue::fieldsKey() const
{
    return {fields.text("Txthawbno").trimmed(), fields.text("txtHdest").trimmed(), CurrentStaffName,
            fields.text("txtCom_name").trimmed()};
}

QueuedHouse HouseQueue::fromFields() const
{
    QueuedHouse h;
    // A new row takes the forwarder trimmed and the extra pieces only while their
    // box is shown; a changed row takes them as they stand.
    h.comName = blnEdit ? fields.text("txtCom_name") : fields.text("txtCom_name").trimmed();
    readHouseFields(h, queueRules.gross);
    if (queueRules.numbered) h.startFrom = ValInt(fields.text("txtStartFrom"));
    h.formName = queueRules.formName;
    return h;
}

bool HouseQueue::saveRefused()
{
    using queuegrid::Refuse;
    if (IsBlank(fields.text("txtDepa")) || IsBlank(fields.text("txtHdest")))
        return Refuse("HOUSE DESTINATION and DEPARTURE not allow null!");
    // A changed row passes the checks of a new one.
    if (fields.text("txtHdest").contains('\'') || fields.text("Txthawbno").contains('\''))
        return Refuse("Single quotes not allowed here!");
    const double total =
        Val(fields.text("txtHtpcs")) + (fields.shown("Txthextra") ? Val(fields.text("Txthextra")) : 0.0);
    const double qty = Val(fields.text("txtPQty"));
    // A numbered run ends at start + quantity - 1, which the house total must hold.
    const bool beyondTotal = queueRules.numbered ? total + 1 < Val(fields.text("txtStartFrom")) + qty : total < qty;
    if (beyondTotal) return Refuse("The House Total PCS must greater than the total print quantity.");
    if (qty < 1) return Refuse("Print QTY should not less than 1!");
    return queuegrid::HawbRefused(fields, !wholeHawbTyped());
}

void HouseQueue::JoinHawb()
{
    if (wholeHawbTyped()) return;
    fields.setText("Txthawbno", house::WholeHawb(fields.text("Txthawbno1"), fields.text("Txthawbno2")));
}

void HouseQueue::HawbLeft()
{
    const QString whole = fields.text("Txthawbno");
    if (whole.contains('\'')) {
        ui::MsgBox(QStringLiteral("Single quotes not allowed here!Please clear it first."));
        fields.focus("Txthawbno2");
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
            UpdateHouse(*MainConnection, scope(), h, queueRules.numbered);
        } else {
            AddHouse(*MainConnection, h);
        }
        RefreshHouseGrid();
        if (queueRules.clearAfterSave) ClearHouseFields();
        blnEdit = false;
        fields.focus(queueRules.hawbBox);
    } catch (const db::Error& e) {
        queuegrid::ShowError(e);
    }
}

void HouseQueue::Cancel()
{
    blnEdit = false;
    ClearHouseFields();
    fields.focus(queueRules.hawbBox);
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
        RemoveHouse(*MainConnection, scope(), h.id);
        RefreshHouseGrid();
        ClearHouseFields();
        if (queueRules.numbered) RenumberStartFrom();
        blnEdit = false;
        fields.focus(queueRules.deleteFocus);
    } catch (const db::Error& e) {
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
}

QueuedHouse HouseQueue::currentRow() const
{
    const QVariantList r = currentValues();
    return r.isEmpty() ? QueuedHouse{} : houseOf(r);
}

void HouseQueue::RefreshHouseGrid()
{
    if (rebind("SELECT " + QueueColumns + InQueue + orderOf(Order::Grid), scopeParams(scope()), ShownColumns))
        showOnly(grid, queueRules.gridColumns);
}

void HouseQueue::LoadHouseRow(const QueuedHouse& h)
{
    fields.setText("txtCom_name", h.comName);
    loadTypedHawb(h.hawb);
    loadHouseFields(h, db::text(h.startFrom));
}

void HouseQueue::RunBatch(int pauseSeconds, const std::function<void(bool on)>& lock,
                          const std::function<batchrun::RowEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print)
{
    batchrun::Batch<QueuedHouse> run;
    try {
        if (queueRules.numbered) RenumberStartFrom();
        // The run prints the queue as it stands now; nothing can change it meanwhile.
        run.rows = ReadQueue(*MainConnection, scope(), queueRules.runOrder);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    if (run.rows.isEmpty()) {
        ui::MsgBox(batchrun::EmptyQueueMessage());
        return;
    }
    RunGuard guard;
    lock(true);
    const auto unlock = qScopeGuard([&lock] { lock(false); });
    run.pace = {pauseSeconds > 0, pauseSeconds};
    run.load = [this](const QueuedHouse& h) { LoadHouseRow(h); };
    run.print = print;
    run.labelsTaken = [s = scope()](const QueuedHouse& h, qint32 taken, qint32 all) {
        AfterLabelsTaken(*MainConnection, s, h.id, taken, all);
    };
    const QStringList stillQueued = batchrun::Run(run);
    blnEdit = false;
    RefreshHouseGrid();
    ClearHouseFields();
    if (queueRules.numbered) RenumberStartFrom();
    batchrun::TellStillQueued(stillQueued);
}

void HouseQueue::RenumberStartFrom(const QString& hawb)
{
    try {
        const QList<QueuedHouse> rows = Renumber(*MainConnection, scope(), CurrentStaffName);
        house::HouseKey key = fieldsKey();
        key.hawb = hawb.trimmed();
        if (blnEdit) {
            const auto picked = std::find_if(rows.begin(), rows.end(), [this](const QueuedHouse& h) { return h.id == lngEditID; });
            if (picked != rows.end()) {
                fields.setText("txtStartFrom", db::text(picked->startFrom));
                return;
            }
        }
        if (!hawb.isEmpty()) {
            fields.setText("txtStartFrom", values::Str(NextQueuedPiece(*MainConnection, rows, key)));
        } else if (!rows.isEmpty()) {
            fields.setText("txtStartFrom", values::Str(endOf(rows.last())));
        }
    } catch (const db::Error& e) {
        queuegrid::ShowError(e);
    }
}

}  // namespace housequeue
