/*
 * Turns the history writes of a print run into one journal row and back again. While a
 * WriteCapture lives, NoteWrite collects each group; EntryOf sums the groups up into waybill,
 * house and piece range, and AddPendingRun stores them with the writes as JSON. An entry then
 * either is cleared or, once its program instance is gone, is replayed by ResolveRunsInDoubt,
 * marked resolved, and finally reported and deleted by TakeRunsInDoubtNotice. The captures in
 * progress are state of their own thread.
 */
#include "PrintJournal.h"

#include "core/Values.h"
#include "platform/db/Database.h"
#include "platform/disk/ProcessInstance.h"
#include "platform/ui/Ui.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace history {

namespace {

// Head of this thread's chain of captures, linked through `outer`; null when none is alive, and
// NoteWrite then drops what it is given.
thread_local WriteCapture* capturing = nullptr;

// The keys must stay the same as those fromJson reads: a field left out here comes back as its
// default when the run is replayed, and its columns are then written from that default.
QJsonObject toJson(const HistoryValues& v)
{
    QJsonObject o;
    o["MAWB"] = v.MAWB;
    o["MDEST"] = v.MDEST;
    o["MTPCS"] = v.MTPCS;
    o["COM_NAME"] = v.COM_NAME;
    o["HAWB"] = v.HAWB;
    o["HDEST"] = v.HDEST;
    o["HTPCS"] = v.HTPCS;
    o["PQTY"] = v.PQTY;
    o["USER"] = v.USER;
    o["Label"] = v.Label;
    o["SN"] = v.SN;
    o["Printed"] = v.Printed;
    o["reprint_qty"] = v.reprint_qty;
    o["SCRMTPCS"] = v.SCRMTPCS;
    o["SCRMEXTRA"] = v.SCRMEXTRA;
    o["SCRHTPCS"] = v.SCRHTPCS;
    o["SCRHEXTRA"] = v.SCRHEXTRA;
    o["labelLength"] = v.labelLength;
    o["startFrom"] = v.startFrom;
    o["lastPiece"] = v.lastPiece;
    o["resetTo"] = v.resetTo;
    o["houseTotalPrinted"] = v.houseTotalPrinted;
    o["masterTotalPrinted"] = v.masterTotalPrinted;
    o["typedComName"] = v.typedComName;
    o["typedMextra"] = v.typedMextra;
    o["typedHextra"] = v.typedHextra;
    return o;
}

// A missing key gives 0, false or an empty text, except for the label length (5.0) and the two
// total-printed flags (true), so entries lacking those keys still replay as an ordinary print.
HistoryValues fromJson(const QJsonObject& o)
{
    HistoryValues v;
    v.MAWB = o["MAWB"].toString();
    v.MDEST = o["MDEST"].toString();
    v.MTPCS = o["MTPCS"].toInt();
    v.COM_NAME = o["COM_NAME"].toString();
    v.HAWB = o["HAWB"].toString();
    v.HDEST = o["HDEST"].toString();
    v.HTPCS = o["HTPCS"].toInt();
    v.PQTY = o["PQTY"].toInt();
    v.USER = o["USER"].toString();
    v.Label = o["Label"].toInt();
    v.SN = o["SN"].toInt();
    v.Printed = o["Printed"].toBool();
    v.reprint_qty = o["reprint_qty"].toInt();
    v.SCRMTPCS = o["SCRMTPCS"].toInt();
    v.SCRMEXTRA = o["SCRMEXTRA"].toInt();
    v.SCRHTPCS = o["SCRHTPCS"].toInt();
    v.SCRHEXTRA = o["SCRHEXTRA"].toInt();
    v.labelLength = o["labelLength"].toDouble(5.0);
    v.startFrom = o["startFrom"].toInt();
    v.lastPiece = o["lastPiece"].toInt();
    v.resetTo = o["resetTo"].toInt();
    v.houseTotalPrinted = o["houseTotalPrinted"].toBool(true);
    v.masterTotalPrinted = o["masterTotalPrinted"].toBool(true);
    v.typedComName = o["typedComName"].toString();
    v.typedMextra = o["typedMextra"].toInt();
    v.typedHextra = o["typedHextra"].toInt();
    return v;
}

// The outcome of a write is not stored. It only serves EntryOf, which has worked out the pieces
// before the entry is saved in columns of its own.
QString writesText(const QList<JournalWrite>& writes)
{
    QJsonArray a;
    for (const JournalWrite& w : writes) {
        QJsonObject o;
        o["rows"] = QJsonArray::fromStringList(w.rows);
        o["values"] = toJson(w.values);
        a.append(o);
    }
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON array gives an empty list rather than an error, and each outcome read
// back keeps its default.
QList<JournalWrite> writesOf(const QString& text)
{
    QList<JournalWrite> out;
    for (const QJsonValue& x : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = x.toObject();
        JournalWrite w;
        for (const QJsonValue& r : o["rows"].toArray()) w.rows << r.toString();
        w.values = fromJson(o["values"].toObject());
        out << w;
    }
    return out;
}

}  // namespace

// Captures nest like a stack: the newest one takes the writes and its destructor puts the previous
// one back, so they must end in the reverse order of their making, on the thread that made them.
WriteCapture::WriteCapture(bool rehearsal) : rehearse(rehearsal), outer(capturing) { capturing = this; }
WriteCapture::~WriteCapture() { capturing = outer; }

bool Rehearsing() { return capturing && capturing->rehearse; }

// Row writes are kept by name, not by pointer, because the entry may be read by a later program
// start, where FindRowWrite turns the names back into row writes.
void NoteWrite(const QList<const RowWrite*>& writes, const HistoryValues& values, const Outcome& outcome)
{
    if (!capturing) return;
    JournalWrite w;
    for (const RowWrite* r : writes) w.rows << QString::fromLatin1(r->name);
    w.values = values;
    w.outcome = outcome;
    capturing->writes << w;
}

// Waybill, house and user each come from the first write that has one, while labels and pieces
// come from the first write alone. The id stays 0 and the state empty, since both are settled when
// the entry is stored.
JournalEntry EntryOf(const QString& window, const QList<JournalWrite>& writes)
{
    JournalEntry e;
    e.window = window;
    e.workstation = ThisWorkstation();
    e.instance = process::ThisInstance();
    e.writes = writes;
    for (const JournalWrite& w : writes) {
        const HistoryValues& v = w.values;
        if (e.mawb.isEmpty() && !v.MAWB.trimmed().isEmpty()) e.mawb = v.MAWB.trimmed();
        if (e.hawb.isEmpty() && !v.HAWB.trimmed().isEmpty()) e.hawb = v.HAWB.trimmed();
        if (e.user.isEmpty()) e.user = v.USER;
        // The first write of a run is its own rows; the others repeat its labels.
        if (&w != &writes.first()) continue;
        // Without new labels the reprinted ones are counted. A reprint keeps this count but leaves
        // both pieces at 0, as it numbers no new ones.
        e.labels = v.SN > 0 ? v.SN : v.reprint_qty;
        if (isReprint(v) || e.labels <= 0) continue;
        if (v.lastPiece > 0 && w.outcome.lastPiece > 0) {
            // A master-only run names its last piece (its counter row never goes
            // back, so the row may hold a higher one).
            e.lastPiece = v.lastPiece;
            // Both ends are included, hence the + 1: last piece 12 with 5 labels gives 8 to 12.
            e.firstPiece = e.lastPiece - e.labels + 1;
        } else if (v.startFrom >= 1 && w.outcome.lastPiece > 0) {
            // A master-with-house run starts where its window says.
            e.firstPiece = v.startFrom;
            // Starting from 4 with 3 labels, the run covers 4 to 6.
            e.lastPiece = e.firstPiece + e.labels - 1;
        } else if (w.outcome.lastPiece > 0) {
            // A counter row: the run's last piece.
            e.lastPiece = w.outcome.lastPiece;
            e.firstPiece = e.lastPiece - e.labels + 1;
        } else if (v.PQTY > e.labels) {
            // A house row keeps the house's next piece.
            e.lastPiece = qint64(v.PQTY) - 1;
            // PQTY is one past the run's last piece: 11 with 4 labels gives 7 to 10. The test
            // above keeps the first piece at 1 or more.
            e.firstPiece = v.PQTY - e.labels;
        }
    }
    return e;
}

QString ThisWorkstation() { return QSysInfo::machineHostName(); }

// The state is written as 'pending' whatever `e.state` holds. The caller has to put the returned
// id into its entry before using ClearOwnRun or RunKept, which match on it.
qint64 AddPendingRun(db::Connection& c, const JournalEntry& e)
{
    c.execute(QStringLiteral("INSERT INTO PRINTJOURNAL (STATE, WINDOW, MAWB, HAWB, USER, WORKSTATION, INSTANCE, "
                             "FIRST_PIECE, LAST_PIECE, LABELS, WRITES, CREATED) "
                             "VALUES ('pending', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {e.window, e.mawb, e.hawb, e.user, e.workstation, e.instance, e.firstPiece, e.lastPiece, e.labels,
               writesText(e.writes), ui::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    return c.lastInsertId();
}

// Goes by the id alone, whatever the entry's state, which is how the notice removes resolved
// entries too.
void ClearRun(db::Connection& c, qint64 id)
{
    c.execute(QStringLiteral("DELETE FROM PRINTJOURNAL WHERE ID = ?"), {id});
}

// The state test spares an entry already resolved, which still has to be told to the user at
// login. When nothing matches, nothing is deleted.
void ClearOwnRun(db::Connection& c, const JournalEntry& e)
{
    c.execute(QStringLiteral("DELETE FROM PRINTJOURNAL WHERE ID = ? AND WORKSTATION = ? AND INSTANCE = ? "
                             "AND STATE = 'pending'"),
              {e.id, e.workstation, e.instance});
}

bool RunKept(db::Connection& c, const JournalEntry& e)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINTJOURNAL WHERE ID = ? AND WORKSTATION = ? AND "
                                   "INSTANCE = ? AND STATE = 'pending'"),
                    {e.id, e.workstation, e.instance})
               .toLongLong()
           > 0;
}

namespace {

// The closing blank matters, as readEntries appends the WHERE clause directly. Each column that
// readEntries fetches by name has to be listed here.
const QString EntryColumns = QStringLiteral(
    "SELECT ID, STATE, WINDOW, MAWB, HAWB, USER, WORKSTATION, INSTANCE, FIRST_PIECE, LAST_PIECE, LABELS, WRITES "
    "FROM PRINTJOURNAL ");

// `where` goes into the SQL as it stands, so it must be fixed text with every value passed through
// `params`. Ordering by ID gives the order in which the entries were made.
QList<JournalEntry> readEntries(db::Connection& c, const QString& where, const QVariantList& params)
{
    QList<JournalEntry> out;
    db::Recordset rs = c.query(EntryColumns + where + QStringLiteral(" ORDER BY ID"), params);
    for (; !rs.eof(); rs.moveNext()) {
        JournalEntry e;
        e.id = values::FieldInt(rs.value("ID"));
        e.state = values::FieldText(rs.value("STATE"));
        e.window = values::FieldText(rs.value("WINDOW"));
        e.mawb = values::FieldText(rs.value("MAWB"));
        e.hawb = values::FieldText(rs.value("HAWB"));
        e.user = values::FieldText(rs.value("USER"));
        e.workstation = values::FieldText(rs.value("WORKSTATION"));
        e.instance = values::FieldText(rs.value("INSTANCE"));
        e.firstPiece = values::FieldInt(rs.value("FIRST_PIECE"));
        e.lastPiece = values::FieldInt(rs.value("LAST_PIECE"));
        e.labels = values::FieldInt(rs.value("LABELS"));
        e.writes = writesOf(values::FieldText(rs.value("WRITES")));
        out << e;
    }
    return out;
}

bool isPending(const JournalEntry& e) { return e.state.compare(QLatin1String("pending"), Qt::CaseInsensitive) == 0; }

// An entry is in doubt once the program that made it is gone. An entry of an
// older program, which named no instance, is taken for gone: nothing else would
// ever resolve it.
bool instanceGone(const JournalEntry& e) { return e.instance.isEmpty() || process::InstanceIsGone(e.instance); }

}  // namespace

QList<JournalEntry> JournalEntries(db::Connection& c, const QString& workstation)
{
    return readEntries(c, QStringLiteral("WHERE WORKSTATION = ?"), {workstation});
}

// Both keys blank gives no entries instead of every run without a waybill. A waybill without a
// house matches its runs for all houses; a blank waybill with a house matches only entries that
// have no waybill. Trimming is needed because EntryOf stores both keys trimmed.
QList<JournalEntry> PendingRuns(db::Connection& c, const QString& mawb, const QString& hawb)
{
    const QString m = mawb.trimmed(), h = hawb.trimmed();
    if (m.isEmpty() && h.isEmpty()) return {};
    QString where = QStringLiteral("WHERE STATE = 'pending' AND COALESCE(MAWB, '') = ?");
    QVariantList params{m};
    if (!h.isEmpty()) {
        where += QStringLiteral(" AND HAWB = ?");
        params << h;
    }
    return readEntries(c, where, params);
}

// COALESCE lets a NULL waybill count as blank, and keeps out entries that have neither waybill nor
// house.
QList<JournalEntry> PendingHouseRuns(db::Connection& c)
{
    return readEntries(c, QStringLiteral("WHERE STATE = 'pending' AND COALESCE(MAWB, '') = '' AND COALESCE(HAWB, '') <> ''"),
                       {});
}

// An entry without writes can only offer its own house and user, so destination and forwarder stay
// empty. The user is not trimmed, unlike the other three.
HouseKeyOfEntry HouseKeyOf(const JournalEntry& e)
{
    if (e.writes.isEmpty()) return {e.hawb, {}, e.user, {}};
    const HistoryValues& v = e.writes.first().values;
    return {v.HAWB.trimmed(), v.HDEST.trimmed(), v.USER, v.COM_NAME.trimmed()};
}

// The first list is read outside any transaction and only picks candidates. Each one is then
// settled in a transaction of its own, so an error leaves that entry pending for another start
// while those committed before it stay resolved.
int ResolveRunsInDoubt(db::Connection& c, const QString& workstation)
{
    int resolved = 0;
    for (const JournalEntry& seen : JournalEntries(c, workstation)) {
        if (!isPending(seen) || !instanceGone(seen)) continue;
        db::Transaction t(c);
        // Read again under the write lock: another start of this workstation (a
        // second account) may have resolved it since.
        const QList<JournalEntry> now = readEntries(c, QStringLiteral("WHERE ID = ?"), {seen.id});
        // The same tests as above, now on the fresh copy; without them two starts could both write
        // the run's rows. Leaving here commits nothing.
        if (now.isEmpty() || !isPending(now.first()) || !instanceGone(now.first())) continue;
        const JournalEntry& e = now.first();
        for (const JournalWrite& w : e.writes) {
            // Names that FindRowWrite does not know are left out, and a write with no known name
            // is skipped whole.
            QList<const RowWrite*> rows;
            for (const QString& name : w.rows)
                if (const RowWrite* r = FindRowWrite(name)) rows << r;
            // Written as the print it was meant to be; the user who started it.
            if (!rows.isEmpty()) WriteRows(c, rows, w.values);
        }
        // Committed together with the rows, so the history cannot be written twice for one entry.
        // The entry is kept rather than deleted because the login notice is built from it.
        c.execute(QStringLiteral("UPDATE PRINTJOURNAL SET STATE = 'resolved' WHERE ID = ?"), {e.id});
        t.commit();
        ++resolved;
    }
    return resolved;
}

// A run of 5 labels reads like "Waybill W, house H: pieces 8 to 12 (5 labels, window, printed by
// user)". The piece range is left out when the run numbers none, and a missing waybill shows as a
// dash.
QString RunInDoubtLine(const JournalEntry& e)
{
    QString line = QStringLiteral("Waybill ") + (e.mawb.isEmpty() ? QStringLiteral("-") : e.mawb);
    if (!e.hawb.isEmpty()) line += QStringLiteral(", house ") + e.hawb;
    if (e.firstPiece > 0 && e.lastPiece >= e.firstPiece)
        line += QStringLiteral(": pieces %1 to %2").arg(e.firstPiece).arg(e.lastPiece);
    line += QStringLiteral(" (%1 label%2").arg(e.labels).arg(e.labels == 1 ? "" : "s");
    if (!e.window.isEmpty()) line += QStringLiteral(", ") + e.window;
    if (!e.user.isEmpty()) line += QStringLiteral(", printed by ") + e.user;
    return line + QStringLiteral(")");
}

QString RunsInDoubtNotice(const QStringList& lines)
{
    return QStringLiteral("The program ended while these labels were being printed, so they may not all have "
                          "come out:\n\n")
           + lines.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nThey are recorded as printed. Please check the labels and reprint the missing "
                            "ones.");
}

// The entries are deleted and committed before the text is returned, so a caller has to show it: a
// second call will not give it again. If the removal throws, no text is returned.
QString TakeRunsInDoubtNotice(db::Connection& c, const QString& workstation)
{
    QStringList lines;
    QList<qint64> ids;
    for (const JournalEntry& e : JournalEntries(c, workstation)) {
        if (e.state.compare(QLatin1String("resolved"), Qt::CaseInsensitive) != 0) continue;
        lines << RunInDoubtLine(e);
        ids << e.id;
    }
    if (ids.isEmpty()) return {};
    db::Transaction t(c);
    for (qint64 id : ids) ClearRun(c, id);
    t.commit();
    return RunsInDoubtNotice(lines);
}

// The first match wins, so names must be unique across all runs. They are also stored in the
// journal: renaming a row write makes entries saved under the old name lose that write on replay.
const RowWrite* FindRowWrite(const QString& name)
{
    for (const RunRows& r : Runs())
        for (const RowWrite* w : r.rows)
            if (QLatin1String(w->name) == name) return w;
    return nullptr;
}

}  // namespace history
