#include "MasterHouseQueue.h"

#include "labels/common/families/MasterHouseFamily.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "core/history/HistoryLookups.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QScopeGuard>
#include <QTableView>
#include <QWidget>

namespace batch {

namespace {

using values::IsBlank;
using values::ValInt;

// The grid's eleven columns with their captions, then what the queue needs beside
// them (hidden in the grid).
const QString QueueColumns = QStringLiteral(
    "MAWB AS \"MAWB#\", HAWB AS \"HAWB#\", HDEST AS House_Destination, HTPCS AS House_Total_PCS, "
    "HEXTRA AS House_Total_PCS_Extra, PrintHTPCS AS Print_House_Total_PCS, HDEST AS \"House Destination\", "
    "DEPART AS Departure, GROSS AS \"Gross weight\", StartFrom AS \"Start From\", PQTY AS \"Print QTY\", "
    "ID, STAFF_ID, USER");
constexpr int ShownColumns = 11;
const QString InQueue = QStringLiteral(" FROM tmp_hawb WHERE MAWB = ? AND STAFF_ID = ?");
const QString QueueOrder = QStringLiteral(" ORDER BY StartFrom, ID");

QVariantList scopeParams(const QueueScope& s) { return {s.mawb, s.staffId}; }

QueuedHouse houseOf(const QVariantList& r)
{
    QueuedHouse h;
    h.mawb = db::text(r.value(0));
    queuegrid::ReadQueueRow(r, h);
    h.startFrom = r.value(9).toLongLong();
    return h;
}

}  // namespace

QueueScope StaffQueue(const QString& mawb) { return {mawb.trimmed(), CurrentStaffId}; }

QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s)
{
    QList<QueuedHouse> out;
    for (const QVariantList& r : c.query("SELECT " + QueueColumns + InQueue + QueueOrder, scopeParams(s)).readAll())
        out << houseOf(r);
    return out;
}

qint64 AddHouse(db::Connection& c, const QueuedHouse& h)
{
    c.execute(QStringLiteral("INSERT INTO tmp_hawb (MAWB, HAWB, HTPCS, HDEST, HEXTRA, DEPART, GROSS, PQTY, "
                             "STAFF_ID, USER, StartFrom, PrintHTPCS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {h.mawb, h.hawb, h.htpcs, h.hdest, h.hextra, h.depart, h.gross, h.pqty, h.staffId, h.user,
               h.startFrom, h.printHtpcs ? 1 : 0});
    return c.lastInsertId();
}

bool UpdateHouse(db::Connection& c, const QueueScope& s, const QueuedHouse& h)
{
    return c.execute(QStringLiteral("UPDATE tmp_hawb SET HAWB = ?, HTPCS = ?, HDEST = ?, HEXTRA = ?, PrintHTPCS = ?, "
                                    "DEPART = ?, GROSS = ?, StartFrom = ?, PQTY = ? "
                                    "WHERE ID = ? AND MAWB = ? AND STAFF_ID = ?"),
                     {h.hawb, h.htpcs, h.hdest, h.hextra, h.printHtpcs ? 1 : 0, h.depart, h.gross, h.startFrom,
                      h.pqty, h.id, s.mawb, s.staffId}) > 0;
}

QList<QueuedHouse> ReadQueue(const QueueScope& s) { return ReadQueue(*MainConnection, s); }

void RemoveHouse(const QueueScope& s, qint64 id) { RemoveHouse(*MainConnection, s, id); }
void AfterLabelsTaken(const QueueScope& s, qint64 id, qint32 taken, qint32 all)
{
    AfterLabelsTaken(*MainConnection, s, id, taken, all);
}

std::optional<qint64> PairNewLabels(const QString& mawb, const QString& hawb)
{
    return PairNewLabels(*MainConnection, mawb, hawb);
}

void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id)
{
    c.execute(QStringLiteral("DELETE FROM tmp_hawb WHERE ID = ? AND MAWB = ? AND STAFF_ID = ?"), {id, s.mawb, s.staffId});
}

void KeepLabelsNotTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken)
{
    if (taken <= 0) return;
    c.execute(QStringLiteral("UPDATE tmp_hawb SET PQTY = PQTY - ? WHERE ID = ? AND MAWB = ? AND STAFF_ID = ?"),
              {taken, id, s.mawb, s.staffId});
}

void AfterLabelsTaken(db::Connection& c, const QueueScope& s, qint64 id, qint32 taken, qint32 all)
{
    if (taken >= all) RemoveHouse(c, s, id);
    else KeepLabelsNotTaken(c, s, id, taken);
}

bool HawbQueued(db::Connection& c, const QueueScope& s, const QString& hawb)
{
    return c.scalar("SELECT COUNT(*)" + InQueue + " AND HAWB = ?", {s.mawb, s.staffId, hawb.trimmed()}).toInt() > 0;
}

std::optional<qint64> PairNewLabels(db::Connection& c, const QString& mawb, const QString& hawb)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT PRINTONLY_QTY FROM PRINTREC WHERE MAWB = ? AND HAWB = ? "
                                              "ORDER BY rowid LIMIT 1"),
                               {mawb.trimmed(), hawb.trimmed()});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toLongLong();
}

qint64 Renumber(db::Connection& c, const QueueScope& s)
{
    return queuegrid::InTransaction(c, [&] {
        qint64 n = history::NextStartPiece(c, s.mawb);
        QList<queuegrid::StartMove> moves;
        for (const QVariantList& r : c.query("SELECT ID, StartFrom, PQTY" + InQueue + QueueOrder, scopeParams(s)).readAll()) {
            moves << queuegrid::StartMove{r.value(0).toLongLong(), r.value(1), n};
            n += r.value(2).toLongLong();
        }
        queuegrid::WriteStartMoves(c, QStringLiteral("tmp_hawb"), QStringLiteral("MAWB = ? AND STAFF_ID = ?"),
                                   scopeParams(s), moves);
        return n;
    });
}

QueueRules LanguageQueueRules() { return {}; }

QueueRules DriverQueueRules()
{
    QueueRules r;
    r.typedPart = false;
    r.editDuplicateCheck = true;
    r.clearAfterSave = true;
    return r;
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
        HawbQueued(*MainConnection, StaffQueue(editMawb), hawb))
        return Refuse("New H.A.W.B# existed!");
    if (text("txtHdest").contains('\'') || text("Txthawbno").contains('\''))
        return Refuse("Single quotes not allowed here!");
    const qint64 total = ValInt(text("txtTotalPCS"));
    const qint64 extra = ValInt(text("txtExtra"));
    if (shown("txtExtra") && total + extra > 9999) return Refuse(labels::TotalPcsOver9999Message);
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
            UpdateHouse(*MainConnection, StaffQueue(editMawb), h);
        } else {
            AddHouse(*MainConnection, h);
        }
        queueChanged(rules.clearAfterSave);
    } catch (const db::Error& e) {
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
        RemoveHouse(*MainConnection, StaffQueue(h.mawb), h.id);
        queueChanged(true);
    } catch (const db::Error& e) {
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
                          const std::function<batchrun::RowEnd(const QueuedHouse&, const batchrun::TakenWriter&)>& print)
{
    batchrun::Batch<QueuedHouse> run;
    // The run prints the queue as it stands now; nothing can change it meanwhile.
    run.rows = ReadQueue(*MainConnection, scope());
    if (run.rows.isEmpty()) {
        ui::MsgBox(batchrun::EmptyQueueMessage());
        return;
    }
    if (ready && !ready()) return;
    if (lock) lock(true);
    auto unlock = qScopeGuard([&lock] {
        if (lock) lock(false);
    });
    run.pace = pace;
    run.load = [this](const QueuedHouse& h) { LoadHouseRow(h); };
    run.print = print;
    run.labelsTaken = [](const QueuedHouse& h, qint32 taken, qint32 all) {
        AfterLabelsTaken(*MainConnection, StaffQueue(h.mawb), h.id, taken, all);
    };
    const QStringList stillQueued = batchrun::Run(run);
    unlock.dismiss();
    if (lock) lock(false);
    blnEdit = false;
    RefreshHouseGrid();
    ClearHouseFields();
    RenumberStartFrom();
    batchrun::TellStillQueued(stillQueued);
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
    return r.isEmpty() ? QueuedHouse{} : houseOf(r);
}

void HouseQueue::RefreshHouseGrid()
{
    rebind("SELECT " + QueueColumns + InQueue + QueueOrder, scopeParams(scope()), ShownColumns);
}

void HouseQueue::LoadHouseRow(const QueuedHouse& h)
{
    setText("Txthawbno", h.hawb);
    if (rules.typedPart) loadTypedHawb(h.hawb);
    loadHouseFields(h, values::Str(h.startFrom));
}

void HouseQueue::RenumberStartFrom()
{
    try {
        setText("txtStartFrom", values::Str(Renumber(*MainConnection, scope())));
    } catch (const db::Error& e) {
        queuegrid::ShowError(e);
    }
}

}  // namespace batch
