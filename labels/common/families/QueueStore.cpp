#include "QueueStore.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "core/history/DriverHistory.h"
#include "core/history/HistoryLookups.h"
#include "core/history/PrintJournal.h"
#include "platform/db/Database.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <numeric>
#include <utility>
#include <optional>
#include <vector>

namespace queuestore {

namespace {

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

QString scopeOf(const Place& q) { return QStringLiteral("%1 = ? AND STAFF_ID = ?").arg(q.ownerColumn); }
QVariantList paramsOf(const Place& q) { return {q.owner, q.staffId}; }

// Writes renumbered start serials into the queue's rows: the rows that move by the
// same amount are shifted by one statement, so that the usual change (a house
// saved, edited or deleted, another waybill) costs one statement whatever the
// queue's length, and a row that does not move is not written. Rows that move each
// by an amount of their own (a queue numbered anew, rows without a start yet) are
// written by one statement for each run of near IDs, where a statement for each
// row would read the queue's rows again for every row.
void WriteStartMoves(db::Connection& c, const Place& q, const QList<StartMove>& moves)
{
    // The IDs of each shift as one parameter of fixed-width numbers, which the
    // statement takes apart by position (a blob's bytes are reached directly).
    constexpr int Width = 20;
    constexpr int FewShifts = 8;
    const QString scope = scopeOf(q);
    const QVariantList scopeParams = paramsOf(q);
    const auto number = [](qint64 v) { return QByteArray::number(v).rightJustified(Width, ' '); };
    QMap<qint64, QByteArray> idsByShift;
    std::vector<std::pair<qint64, qint64>> moved;  // ID, new start
    qsizetype unnumbered = 0;
    for (const StartMove& m : moves) {
        if (m.from.isNull()) {
            ++unnumbered;
        } else if (const qint64 shift = m.to - m.from.toLongLong(); shift != 0) {
            idsByShift[shift] += number(m.id);
        } else {
            continue;
        }
        moved.emplace_back(m.id, m.to);
    }
    if (idsByShift.size() + unnumbered > FewShifts) {
        // A run's new starts stand in one parameter at their IDs' places, a slot an
        // ID ("m" and the start where the row moves, blank where it does not); a
        // gap of more IDs than a slot is worth starts the next run.
        constexpr int Slot = Width + 1;
        constexpr qint64 Gap = 256;
        std::sort(moved.begin(), moved.end());
        const QString sql = QStringLiteral("UPDATE %1 SET StartFrom = CAST(substr(?1, (ID - ?2) * %3 + 2, %4) AS INTEGER) "
                                           "WHERE ID BETWEEN ?2 AND ?3 AND CAST(substr(?1, (ID - ?2) * %3 + 1, 1) AS TEXT) = 'm' "
                                           "AND %5")
                                .arg(q.table)
                                .arg(Slot)
                                .arg(Width)
                                .arg(scope);
        for (size_t i = 0, j = 0; i < moved.size(); i = ++j) {
            while (j + 1 < moved.size() && moved[j + 1].first - moved[j].first <= Gap) ++j;
            const qint64 first = moved[i].first;
            QByteArray places(qsizetype(moved[j].first - first + 1) * Slot, ' ');
            for (size_t k = i; k <= j; ++k)
                places.replace(qsizetype(moved[k].first - first) * Slot, Slot, 'm' + number(moved[k].second));
            c.execute(sql, QVariantList{places, first, moved[j].first} + scopeParams);
        }
        return;
    }
    for (const StartMove& m : moves)
        if (m.from.isNull())
            c.execute(QStringLiteral("UPDATE %1 SET StartFrom = ? WHERE ID = ? AND %2").arg(q.table, scope),
                      QVariantList{m.to, m.id} + scopeParams);
    const QString sql = QStringLiteral(
                            "UPDATE %1 SET StartFrom = StartFrom + ? WHERE %2 AND ID IN ("
                            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                            "SELECT CAST(substr(?, i * %3 + 1, %3) AS INTEGER) FROM n)")
                            .arg(q.table, scope)
                            .arg(Width);
    for (auto it = idsByShift.cbegin(); it != idsByShift.cend(); ++it)
        c.execute(sql, QVariantList{it.key()} + scopeParams + QVariantList{it.value().size() / Width, it.value()});
}

// The columns both queues read alike, in the grid's order: 1 house waybill,
// 2 destination, 3 pieces, 4 extra pieces, 5 total printed, 7 departure, 8 gross
// weight, 10 quantity, then 11 ID, 12 staff ID and 13 user. Column 0 (the
// forwarder or the master waybill) and 9 (the start piece) the caller reads.
// A queue row as a read gives it: its values, and the texts of its text columns.
// A row read before, as its values.
struct ValuesRow {
    const QVariantList& values;
    QVariant value(int i) const { return values.value(i); }
    QString text(int i) const { return db::text(values.value(i)); }
};
// The row a record set stands on. A text the row before held in the same column
// comes back as that very string: the rows of a long queue repeat the forwarder,
// destination, departure, staff member and window, and take no copy of them each.
class RecordRow {
public:
    explicit RecordRow(const db::Recordset& rs) : rs(rs) {}
    QVariant value(int i) const { return rs.value(i); }
    QString text(int i)
    {
        QString& last = before[size_t(i)];
        last = rs.text(i, last);
        return last;
    }

private:
    const db::Recordset& rs;
    std::array<QString, 16> before;
};

// The rows of a read as queued houses, each made by `of` off the record set as it
// steps: a long queue is not held twice, as rows of values and as houses.
// `expected`: the rows the read will give, as counted before it (room is made for them at once).
template <class Of>
auto RowsOf(db::Recordset rs, Of of, qsizetype expected = 0)
{
    RecordRow row(rs);
    QList<decltype(of(row))> out;
    out.reserve(expected);
    for (; !rs.eof(); rs.moveNext()) out << of(row);
    return out;
}

template <class Row>
void readQueueRow(Row& r, QueuedRow& h)
{
    h.hawb = r.text(1);
    h.hdest = r.text(2);
    h.htpcs = r.value(3).toInt();
    h.hextra = r.value(4);
    h.printHtpcs = r.value(5).toInt() != 0;
    h.depart = r.text(7);
    h.gross = r.value(8);
    h.pqty = r.value(10).toInt();
    h.id = r.value(11).toLongLong();
    h.staffId = r.text(12);
    h.user = r.text(13);
}

}  // namespace

void RemoveRow(db::Connection& c, const Place& q, qint64 id)
{
    c.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND %2").arg(q.table, scopeOf(q)), QVariantList{id} + paramsOf(q));
}

void KeepLabelsNotTaken(db::Connection& c, const Place& q, qint64 id, qint32 taken)
{
    if (taken <= 0) return;
    c.execute(QStringLiteral("UPDATE %1 SET PQTY = PQTY - ? WHERE ID = ? AND %2").arg(q.table, scopeOf(q)),
              QVariantList{taken, id} + paramsOf(q));
}

void AfterLabelsTaken(db::Connection& c, const Place& q, qint64 id, qint32 taken, qint32 all)
{
    // A reservation rehearses the print's history: the queue row changes with the commit.
    if (history::Rehearsing()) return;
    if (taken >= all) RemoveRow(c, q, id);
    else KeepLabelsNotTaken(c, q, id, taken);
}

void AfterLabelsTaken(const Place& q, qint64 id, qint32 taken, qint32 all)
{
    AfterLabelsTaken(*MainConnection, q, id, taken, all);
}

QString Text(const QVariant& v) { return db::text(v); }

QAbstractItemModel* GridRows(const QString& sql, const QString& countSql, const QVariantList& params, QObject* parent)
{
    return new db::QueryModel(MainConnection, sql, params, countSql, parent);
}

house::HouseEntry HouseEntryOf(const QueuedRow& r, house::HouseEntry window)
{
    house::HouseEntry e = std::move(window);
    e.hawb = r.hawb;
    e.hdest = r.hdest;
    e.depa = r.depart;
    e.htpcs = values::Str(qint64(r.htpcs));
    e.hextra = Text(r.hextra);
    e.printTotal = r.printHtpcs;
    e.gross = Text(r.gross);
    e.pqty = values::Str(qint64(r.pqty));
    return e;
}

}  // namespace queuestore

// ---- tmp_househawb ------------------------------------------------------------------

namespace housequeue {

namespace {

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
static_assert(int(std::size(GridColumns)) == GridColumnCount);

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

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool sameKey(const house::HouseKey& a, const house::HouseKey& b)
{
    return sameText(a.comName, b.comName) && sameText(a.hawb, b.hawb) && sameText(a.hdest, b.hdest) &&
           a.user == b.user;
}

// Orders keys as the history compares them, so the rows of one counter stand
// together: below zero when `a` comes first, zero for one counter's keys.
int keyOrder(const house::HouseKey& a, const house::HouseKey& b)
{
    for (auto [x, y] : {std::pair{&a.comName, &b.comName}, {&a.hawb, &b.hawb}, {&a.hdest, &b.hdest}}) {
        const int c = x->compare(*y, Qt::CaseInsensitive);
        if (c != 0) return c;
    }
    return 0;
}
bool keyBefore(const house::HouseKey& a, const house::HouseKey& b) { return keyOrder(a, b) < 0; }

}  // namespace

QStringList AllGridColumns()
{
    QStringList captions;
    for (const GridColumn& c : GridColumns) captions << QLatin1String(c.caption);
    return captions;
}

QueueScope StaffQueue(const QString& formName) { return {formName, CurrentStaffId}; }

queuestore::Place PlaceOf(const QueueScope& s)
{
    return {QStringLiteral("tmp_househawb"), QStringLiteral("FORMNAME"), s.formName, s.staffId};
}

namespace {

template <class Row>
QueuedHouse houseOf(Row& r)
{
    QueuedHouse h;
    h.comName = r.text(0);
    queuestore::readQueueRow(r, h);
    h.startFrom = r.value(9);
    h.formName = r.text(14);
    return h;
}

QList<QueuedHouse> housesOf(db::Recordset rs, qsizetype expected = 0)
{
    return queuestore::RowsOf(std::move(rs), houseOf<queuestore::RecordRow>, expected);
}

}  // namespace

QueuedHouse HouseOf(const QVariantList& r)
{
    queuestore::ValuesRow row{r};
    return houseOf(row);
}

QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s, Order order)
{
    // A long queue is counted first, so that its houses are made in one place.
    const qsizetype rows = c.scalar("SELECT COUNT(*)" + InQueue, scopeParams(s)).toLongLong();
    return housesOf(c.query("SELECT " + QueueColumns + InQueue + orderOf(order), scopeParams(s)), rows);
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

void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id) { queuestore::RemoveRow(c, PlaceOf(s), id); }

QList<QueuedHouse> ReadQueue(const QueueScope& s, Order order) { return ReadQueue(*MainConnection, s, order); }
qint64 AddHouse(const QueuedHouse& h) { return AddHouse(*MainConnection, h); }
bool UpdateHouse(const QueueScope& s, const QueuedHouse& h, bool numbered)
{
    return UpdateHouse(*MainConnection, s, h, numbered);
}
void RemoveHouse(const QueueScope& s, qint64 id) { RemoveHouse(*MainConnection, s, id); }

QAbstractItemModel* GridRows(const QueueScope& s, QObject* parent)
{
    return queuestore::GridRows("SELECT " + QueueColumns + InQueue + orderOf(Order::Grid), "SELECT COUNT(*)" + InQueue,
                                scopeParams(s), parent);
}

house::HouseEntry EntryOf(const QueuedHouse& h, house::HouseEntry window)
{
    house::HouseEntry e = queuestore::HouseEntryOf(h, std::move(window));
    e.comName = h.comName;
    e.startFrom = queuestore::Text(h.startFrom);
    return e;
}

house::HouseKey KeyOf(const QueuedHouse& h, const QString& user)
{
    return {h.hawb.trimmed(), h.hdest.trimmed(), user, h.comName.trimmed()};
}

qint64 EndOf(const QueuedHouse& h) { return h.startFrom.toLongLong() + std::max(0, h.pqty); }

namespace {

// The next piece of each row's house, by the row's position (0: not known ahead,
// to look up).
using KnownPieces = std::vector<qint32>;

// Gives `rows` (whole houses of the queue) their pieces: sorted into numbering
// order, each house counting on from its next piece (from `known`, or looked up);
// writes what moved. True when a row's start moved.
bool numberRows(db::Connection& c, const QueueScope& s, const QString& user, QList<QueuedHouse>& rows,
                const KnownPieces& known = {})
{
    // Each row's key is made once, and the sort moves only positions: the rows stay
    // where they are until they are put in numbering order, once, at the end.
    std::vector<house::HouseKey> keys;
    keys.reserve(size_t(rows.size()));
    for (const QueuedHouse& h : std::as_const(rows)) keys.push_back(KeyOf(h, user));
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int o = keyOrder(keys[a], keys[b]);
        return o != 0 ? o < 0 : rows.at(qsizetype(a)).id < rows.at(qsizetype(b)).id;
    });
    qint64 next = 1;
    QList<queuestore::StartMove> moves;
    moves.reserve(rows.size());
    for (size_t j = 0; j < order.size(); ++j) {
        const house::HouseKey& key = keys[order[j]];
        QueuedHouse& h = rows[qsizetype(order[j])];
        if (j == 0 || !sameKey(keys[order[j - 1]], key)) {
            const qint32 k = order[j] < known.size() ? known[order[j]] : 0;
            next = k > 0 ? k : house::NextHousePiece(c, key);
        }
        moves << queuestore::StartMove{h.id, h.startFrom, next};
        h.startFrom = next;
        next = EndOf(h);
    }
    // Position j takes the row found at order[j], each cycle of moves followed through.
    for (size_t i = 0; i < order.size(); ++i) {
        size_t at = i;
        while (order[at] != i) {
            const size_t from = order[at];
            std::swap(rows[qsizetype(at)], rows[qsizetype(from)]);
            order[at] = at;
            at = from;
        }
        order[at] = at;
    }
    queuestore::WriteStartMoves(c, PlaceOf(s), moves);
    return std::any_of(moves.begin(), moves.end(), [](const queuestore::StartMove& m) {
        return m.from.isNull() || m.from.toLongLong() != m.to;
    });
}

bool ascii(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() < 0x7f; });
}
// A house key's columns all of plain characters.
bool plain(const QString& comName, const QString& hawb, const QString& hdest)
{
    return ascii(comName) && ascii(hawb) && ascii(hdest);
}

// A row's house key as the history compares it, for rows of plain characters only:
// each column without the spaces Qt trims among them, its letters folded as Qt
// folds them, the three joined by a character no such row holds, so that keys
// order as their columns do.
const QString FoldedKey = [] {
    QStringList columns;
    for (const char* column : {"COM_NAME", "HAWB", "HDEST"})
        columns << QStringLiteral("lower(trim(ifnull(%1, ''), char(32, 9, 10, 11, 12, 13)))").arg(QLatin1String(column));
    return columns.join(QStringLiteral(" || char(1) || "));
}();
QString foldedKey(const house::HouseKey& k)
{
    return QStringList{k.comName.toLower(), k.hawb.toLower(), k.hdest.toLower()}.join(QChar(1));
}

// A row whose key holds a character beyond plain ones, which the statements cannot
// fold as Qt does: such rows are always read, and compared here.
const QString OtherCharacters =
    QStringLiteral("ifnull(COM_NAME, '') || ifnull(HAWB, '') || ifnull(HDEST, '') GLOB '*[^ -~]*'");

}  // namespace

namespace {

// The whole queue, each row with the next piece of its house: a row of plain
// characters in the same read (its key as the history trims it, which for such a
// row is as Qt trims it), in one read of the print journal for all; a row of other
// characters is looked up alone.
QList<QueuedHouse> readNumbered(db::Connection& c, const QueueScope& s, const QString& user, KnownPieces& known)
{
    QStringList trimmed;
    for (const char* column : {"HAWB", "HDEST", "COM_NAME"})
        trimmed << QStringLiteral("trim(ifnull(tmp_househawb.%1, ''), char(32, 9, 10, 11, 12, 13))").arg(QLatin1String(column));
    // ?1, the user, comes first: the queue's own parameters follow it.
    const QString piece = history::RecordedHousePiece(trimmed[0], trimmed[1], trimmed[2]);
    const qsizetype count = c.scalar("SELECT COUNT(*)" + InQueue, scopeParams(s)).toLongLong();
    const history::PendingHouses pending(c);
    known.reserve(size_t(count));
    // Whether a row's key is of plain characters is seen here, on the texts the row
    // is made of anyway: in the statement it would take a pattern match a row.
    const auto numbered = [&](queuestore::RecordRow& r) {
        QueuedHouse h = houseOf(r);
        if (plain(h.comName, h.hawb, h.hdest)) {
            const house::HouseKey k = KeyOf(h, user);
            known.push_back(pending.next(r.value(15), k.hawb, k.hdest, user, k.comName));
        } else {
            known.push_back(0);
        }
        return h;
    };
    return queuestore::RowsOf(c.query("SELECT " + QueueColumns + ", " + piece + InQueue + orderOf(Order::Grid),
                                      QVariantList{user} + scopeParams(s)),
                              numbered, count);
}

}  // namespace

QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user, bool* moved)
{
    return queuestore::InTransaction(c, [&] {
        KnownPieces known;
        QList<QueuedHouse> rows = readNumbered(c, s, user, known);
        const bool any = numberRows(c, s, user, rows, known);
        if (moved) *moved = any;
        return rows;
    });
}
QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user)
{
    return Renumber(c, s, user, nullptr);
}

QList<QueuedHouse> RenumberHouses(db::Connection& c, const QueueScope& s, const QString& user,
                                  const QList<house::HouseKey>& changed, bool andLast)
{
    return queuestore::InTransaction(c, [&] {
        const auto plainKey = [](const house::HouseKey& k) { return plain(k.comName, k.hawb, k.hdest); };
        const bool unnumbered =
            !c.query("SELECT ID" + InQueue + " AND StartFrom IS NULL LIMIT 1", scopeParams(s)).readAll().isEmpty();
        if (unnumbered || !std::all_of(changed.begin(), changed.end(), plainKey)) return Renumber(c, s, user);
        // The house numbered last among the rows of plain characters, then the rows
        // of the houses wanted and every row of other characters, in two passes.
        const QVariant last = andLast ? c.scalar("SELECT max(" + FoldedKey + ")" + InQueue + " AND NOT " +
                                                     OtherCharacters,
                                                 scopeParams(s))
                                      : QVariant();
        QVariantList params = scopeParams(s);
        QStringList marks;
        for (const house::HouseKey& k : changed) {
            params << foldedKey(k);
            marks << QStringLiteral("?");
        }
        params << last;
        marks << QStringLiteral("?");
        const QString wanted = "SELECT " + QueueColumns + InQueue + " AND (" + FoldedKey + " IN (" + marks.join(", ") +
                               ") OR " + OtherCharacters + ") ORDER BY ID";
        const QList<QueuedHouse> read = housesOf(c.query(wanted, params));
        std::optional<house::HouseKey> lastKey;
        for (const QueuedHouse& h : read) {
            const house::HouseKey k = KeyOf(h, user);
            const bool candidate = andLast && (!plainKey(k) || (!last.isNull() && foldedKey(k) == last.toString()));
            if (candidate && (!lastKey || keyBefore(*lastKey, k))) lastKey = k;
        }
        if (lastKey && !plainKey(*lastKey)) return Renumber(c, s, user);
        QList<house::HouseKey> keys = changed;
        if (lastKey) keys << *lastKey;
        QList<QueuedHouse> rows;
        for (const QueuedHouse& h : read) {
            const house::HouseKey k = KeyOf(h, user);
            if (std::any_of(keys.begin(), keys.end(), [&](house::HouseKey w) {
                    w.user = user;
                    return sameKey(w, k);
                }))
                rows << h;
        }
        numberRows(c, s, user, rows);
        return rows;
    });
}
QList<QueuedHouse> Renumber(const QueueScope& s, const QString& user) { return Renumber(*MainConnection, s, user); }
QList<QueuedHouse> Renumber(const QueueScope& s, const QString& user, bool* moved)
{
    return Renumber(*MainConnection, s, user, moved);
}
QList<QueuedHouse> RenumberHouses(const QueueScope& s, const QString& user, const QList<house::HouseKey>& changed,
                                  bool andLast)
{
    return RenumberHouses(*MainConnection, s, user, changed, andLast);
}

qint64 NextQueuedPiece(db::Connection& c, const QList<QueuedHouse>& numbered, const house::HouseKey& key)
{
    for (auto it = numbered.crbegin(); it != numbered.crend(); ++it)
        if (sameKey(KeyOf(*it, key.user), key)) return EndOf(*it);
    return house::NextHousePiece(c, key);
}

qint64 NextQueuedPiece(const QList<QueuedHouse>& numbered, const house::HouseKey& key)
{
    return NextQueuedPiece(*MainConnection, numbered, key);
}

}  // namespace housequeue

// ---- tmp_hawb -------------------------------------------------------------------------

namespace batch {

namespace {

// The grid's eleven columns with their captions, then what the queue needs beside
// them (hidden in the grid).
const QString QueueColumns = QStringLiteral(
    "MAWB AS \"MAWB#\", HAWB AS \"HAWB#\", HDEST AS House_Destination, HTPCS AS House_Total_PCS, "
    "HEXTRA AS House_Total_PCS_Extra, PrintHTPCS AS Print_House_Total_PCS, HDEST AS \"House Destination\", "
    "DEPART AS Departure, GROSS AS \"Gross weight\", StartFrom AS \"Start From\", PQTY AS \"Print QTY\", "
    "ID, STAFF_ID, USER");
const QString InQueue = QStringLiteral(" FROM tmp_hawb WHERE MAWB = ? AND STAFF_ID = ?");
const QString QueueOrder = QStringLiteral(" ORDER BY StartFrom, ID");

QVariantList scopeParams(const QueueScope& s) { return {s.mawb, s.staffId}; }

}  // namespace

QueueScope StaffQueue(const QString& mawb) { return {mawb.trimmed(), CurrentStaffId}; }

queuestore::Place PlaceOf(const QueueScope& s)
{
    return {QStringLiteral("tmp_hawb"), QStringLiteral("MAWB"), s.mawb, s.staffId};
}

namespace {
template <class Row>
QueuedHouse houseOf(Row& r)
{
    QueuedHouse h;
    h.mawb = r.text(0);
    queuestore::readQueueRow(r, h);
    h.startFrom = r.value(9).toLongLong();
    return h;
}
}  // namespace

QueuedHouse HouseOf(const QVariantList& r)
{
    queuestore::ValuesRow row{r};
    return houseOf(row);
}

QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s)
{
    return queuestore::RowsOf(c.query("SELECT " + QueueColumns + InQueue + QueueOrder, scopeParams(s)),
                              houseOf<queuestore::RecordRow>);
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

void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id) { queuestore::RemoveRow(c, PlaceOf(s), id); }

bool HawbQueued(db::Connection& c, const QueueScope& s, const QString& hawb)
{
    return c.scalar("SELECT COUNT(*)" + InQueue + " AND HAWB = ?", {s.mawb, s.staffId, hawb.trimmed()}).toInt() > 0;
}

qint64 Renumber(db::Connection& c, const QueueScope& s)
{
    return queuestore::InTransaction(c, [&] {
        qint64 n = history::NextStartPiece(c, s.mawb);
        QList<queuestore::StartMove> moves;
        for (const QVariantList& r : c.query("SELECT ID, StartFrom, PQTY" + InQueue + QueueOrder, scopeParams(s)).readAll()) {
            moves << queuestore::StartMove{r.value(0).toLongLong(), r.value(1), n};
            n += r.value(2).toLongLong();
        }
        queuestore::WriteStartMoves(c, PlaceOf(s), moves);
        return n;
    });
}

qint64 RenumberAfter(db::Connection& c, const QueueScope& s, const QueueChange& at)
{
    return queuestore::InTransaction(c, [&] {
        const QVariantList scope = scopeParams(s);
        // The piece the row at the change must start at: after the row before it, or
        // the master's next piece at the head of the queue.
        const qint64 first = history::NextStartPiece(c, s.mawb);
        qint64 next = first;
        const auto row = [&](const QString& sql, const QVariantList& params) {
            return c.query(sql, params).readAll().value(0);
        };
        const QVariantList before =
            row("SELECT StartFrom, PQTY" + InQueue + " AND StartFrom < ? ORDER BY StartFrom DESC LIMIT 1",
                scope + QVariantList{at.startFrom});
        // A row without a serial comes first in the queue's order; the rows before
        // the change keep their serials only while the queue still starts at the
        // master's next piece (another workstation may have printed the master since).
        const QVariantList head = row("SELECT StartFrom" + InQueue + " ORDER BY StartFrom LIMIT 1", scope);
        if (!head.isEmpty() && head.value(0).isNull()) return Renumber(c, s);
        if (!before.isEmpty()) {
            if (head.value(0).toLongLong() != first) return Renumber(c, s);
            next = before.value(0).toLongLong() + before.value(1).toLongLong();
        }
        // The changed row (when it is still queued) and the one after it decide: the
        // rows after those two were numbered one after another before the change.
        const QList<QVariantList> around =
            c.query("SELECT ID, StartFrom, PQTY" + InQueue + " AND StartFrom >= ? ORDER BY StartFrom LIMIT 3",
                    scope + QVariantList{at.startFrom})
                .readAll();
        for (qsizetype i = 0; i < around.size(); ++i) {
            const qint64 id = around[i].value(0).toLongLong();
            const qint64 start = around[i].value(1).toLongLong();
            if (i + 1 < around.size() && around[i + 1].value(1).toLongLong() == start) return Renumber(c, s);
            if (id == at.id) {
                if (start != next) return Renumber(c, s);
                next = start + around[i].value(2).toLongLong();
                continue;
            }
            if (start != next)
                c.execute("UPDATE tmp_hawb SET StartFrom = StartFrom + ? WHERE MAWB = ? AND STAFF_ID = ? AND StartFrom >= ?",
                          QVariantList{next - start} + scope + QVariantList{start});
            break;
        }
        const QVariantList last = row("SELECT StartFrom + PQTY" + InQueue + " ORDER BY StartFrom DESC LIMIT 1", scope);
        return last.isEmpty() ? first : last.value(0).toLongLong();
    });
}

QList<QueuedHouse> ReadQueue(const QueueScope& s) { return ReadQueue(*MainConnection, s); }
qint64 AddHouse(const QueuedHouse& h) { return AddHouse(*MainConnection, h); }
bool UpdateHouse(const QueueScope& s, const QueuedHouse& h) { return UpdateHouse(*MainConnection, s, h); }
void RemoveHouse(const QueueScope& s, qint64 id) { RemoveHouse(*MainConnection, s, id); }
bool HawbQueued(const QueueScope& s, const QString& hawb) { return HawbQueued(*MainConnection, s, hawb); }
qint64 Renumber(const QueueScope& s) { return Renumber(*MainConnection, s); }
qint64 RenumberAfter(const QueueScope& s, const QueueChange& at) { return RenumberAfter(*MainConnection, s, at); }

QAbstractItemModel* GridRows(const QueueScope& s, QObject* parent)
{
    return queuestore::GridRows("SELECT " + QueueColumns + InQueue + QueueOrder, "SELECT COUNT(*)" + InQueue,
                                scopeParams(s), parent);
}

masterhouse::Entry EntryOf(const QueuedHouse& h, masterhouse::Entry master)
{
    const house::HouseEntry house = queuestore::HouseEntryOf(h);
    master.hawb = house.hawb;
    master.hdest = house.hdest;
    master.depa = house.depa;
    master.htpcs = house.htpcs;
    master.hextra = house.hextra;
    master.htotalOn = house.printTotal;
    master.gross = house.gross;
    master.startFrom = values::Str(h.startFrom);
    master.qty = house.pqty;
    return master;
}

}  // namespace batch
