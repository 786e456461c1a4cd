#pragma once
// The batch windows' queues as the main database keeps them, and every statement
// on them: tmp_househawb, the houses of the batch house windows, a window's queue
// being its rows under its own name (FORMNAME) of one staff member; and tmp_hawb,
// the houses of the batch master-with-house windows, a master waybill's queue
// being its rows of one staff member.
//
// Every statement runs with bound values and carries the queue's scope (the
// owner and the staff member), those by ID too, so a window never touches another
// window's or another staff member's rows. The windows keep only the grid and
// their boxes; they read and write their queue through these functions.
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/MasterHouseEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QAbstractItemModel;
class QObject;

namespace db { class Connection; }

namespace queuestore {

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

// Where a queue lives: its table, the column naming its owner (the window's name
// or the master waybill), the owner and the staff member.
struct Place {
    QString table;
    QString ownerColumn;
    QString owner;
    QString staffId;
};

// Removes row `id` of the queue.
void RemoveRow(db::Connection& c, const Place& q, qint64 id);
// A house the printer stopped part way: row `id` keeps only the labels not yet
// taken (its quantity less `taken`), so the next run prints the rest.
void KeepLabelsNotTaken(db::Connection& c, const Place& q, qint64 id, qint32 taken);
// The house leaves the queue once all `all` labels were taken, else keeps the rest.
void AfterLabelsTaken(db::Connection& c, const Place& q, qint64 id, qint32 taken, qint32 all);
void AfterLabelsTaken(const Place& q, qint64 id, qint32 taken, qint32 all);

// The text of a stored value as a box shows it (NULL: empty).
QString Text(const QVariant& v);

// The house of a queued row as a house entry, its values as texts the way its
// boxes show them (NULL: empty): waybill, destination, departure, pieces, extra
// pieces, the total's "Print", weight and quantity. The shown boxes and the
// weight's unit are those of `window`, the entry of the window's own switches;
// forwarder and start piece are the queue's to add.
house::HouseEntry HouseEntryOf(const QueuedRow& r, house::HouseEntry window = {});

// A read of a queue for its grid: the rows as `shownColumns` captioned columns
// and the hidden ones after them, counted by `countSql` (of the same parameters).
// The read happens here, and a failure throws (nothing is made).
QAbstractItemModel* GridRows(const QString& sql, const QString& countSql, const QVariantList& params, QObject* parent);

}  // namespace queuestore

namespace housequeue {

// One queued house of a batch house window.
struct QueuedHouse : queuestore::QueuedRow {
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
queuestore::Place PlaceOf(const QueueScope& s);

// The order of a read: the grid's (start piece, then as saved), or a batch run's
// (house waybill, then start piece, then as saved).
enum class Order { Grid, Run };

// The captions of the queue's eleven columns, in the grid's order.
QStringList AllGridColumns();
constexpr int GridColumnCount = 11;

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
qint64 AddHouse(const QueuedHouse& h);
bool UpdateHouse(const QueueScope& s, const QueuedHouse& h, bool numbered);
void RemoveHouse(const QueueScope& s, qint64 id);
// The queue in the grid's order, for the grid; a row of it reads back by HouseOf.
QAbstractItemModel* GridRows(const QueueScope& s, QObject* parent);
QueuedHouse HouseOf(const QVariantList& gridRow);

// The queued house as a house label job takes it (HouseEntryOf, with the
// forwarder and the start piece).
house::HouseEntry EntryOf(const QueuedHouse& h, house::HouseEntry window = {});

// The piece counter a queued house shares with the print history: forwarder,
// house waybill and destination (trimmed) and the staff name.
house::HouseKey KeyOf(const QueuedHouse& h, const QString& user);
// Gives the queue its piece ranges, in one transaction: the rows of one house
// (the same key, compared without regard to case as the history compares it), in
// the order they were saved, count on from the house's next piece for `user`. The
// rows in numbering order, with their new start pieces.
QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user);
QList<QueuedHouse> Renumber(const QueueScope& s, const QString& user);
// The same, telling through `moved` whether a row's start moved: a house printed
// or its counter reset elsewhere (another window, another program) since the
// queue was numbered.
QList<QueuedHouse> Renumber(db::Connection& c, const QueueScope& s, const QString& user, bool* moved);
QList<QueuedHouse> Renumber(const QueueScope& s, const QString& user, bool* moved);
// Renumber after a change to the houses `changed` of a numbered queue: the same
// pieces, reading only the rows of those houses (and, `andLast`, of the house
// numbered last, so that the last row returned is the queue's last), returned in
// numbering order; NextQueuedPiece answers for those houses. The other houses'
// rows keep their pieces. A queue with a row not numbered, or a key of characters
// beyond plain ones, is renumbered whole as Renumber does.
QList<QueuedHouse> RenumberHouses(db::Connection& c, const QueueScope& s, const QString& user,
                                  const QList<house::HouseKey>& changed, bool andLast);
QList<QueuedHouse> RenumberHouses(const QueueScope& s, const QString& user, const QList<house::HouseKey>& changed,
                                  bool andLast);
// The first piece a further row of the house `key` would take: behind its queued
// rows in `numbered` (as Renumber gave them), else its next piece.
qint64 NextQueuedPiece(db::Connection& c, const QList<QueuedHouse>& numbered, const house::HouseKey& key);
qint64 NextQueuedPiece(const QList<QueuedHouse>& numbered, const house::HouseKey& key);
// The piece after the queued house `h` (as Renumber gave it).
qint64 EndOf(const QueuedHouse& h);

}  // namespace housequeue

namespace batch {

// One queued house of a batch master-with-house window.
struct QueuedHouse : queuestore::QueuedRow {
    QString mawb;
    qint64 startFrom = 0;
};

// A master waybill's queue of one staff member.
struct QueueScope {
    QString mawb;     // trimmed
    QString staffId;
};
// The queue of `mawb` (trimmed here) of the logged-in staff member.
QueueScope StaffQueue(const QString& mawb);
queuestore::Place PlaceOf(const QueueScope& s);

// The queue in start-serial order (equal serials in the order they were saved).
QList<QueuedHouse> ReadQueue(db::Connection& c, const QueueScope& s);
// Adds a house; its ID.
qint64 AddHouse(db::Connection& c, const QueuedHouse& h);
// Rewrites the house columns of row h.id of the queue `s`; MAWB, STAFF_ID and USER
// keep their values. False when the queue has no such row (nothing changes).
bool UpdateHouse(db::Connection& c, const QueueScope& s, const QueuedHouse& h);
// Removes row `id` of the queue `s`.
void RemoveHouse(db::Connection& c, const QueueScope& s, qint64 id);
// The queue holds a row of house waybill `hawb` (compared trimmed, case ignored).
bool HawbQueued(db::Connection& c, const QueueScope& s, const QString& hawb);
// Gives the queue consecutive piece ranges from the piece after the master's
// highest recorded piece, in queue order, in one transaction; the piece after the
// last queued house.
qint64 Renumber(db::Connection& c, const QueueScope& s);
// Where one change to a queue stands in its order: the start serial and ID of
// the row saved, or those of the row deleted.
struct QueueChange {
    qint64 startFrom = 0;
    qint64 id = 0;
};
// Renumber after the one change `at` to a queue that was numbered before it (by
// Renumber or by this): the same serials, reading only the rows about `at`. The
// rows before it keep theirs; the rows after it move by one amount, in one
// statement. Whenever the queue is not as that change leaves a numbered queue
// (the master's next piece moved, a row that does not follow the one before it,
// two rows on one serial) the whole queue is renumbered as Renumber does. The
// piece after the last queued house.
qint64 RenumberAfter(db::Connection& c, const QueueScope& s, const QueueChange& at);
// The same on the main database, for the windows.
QList<QueuedHouse> ReadQueue(const QueueScope& s);
qint64 AddHouse(const QueuedHouse& h);
bool UpdateHouse(const QueueScope& s, const QueuedHouse& h);
void RemoveHouse(const QueueScope& s, qint64 id);
bool HawbQueued(const QueueScope& s, const QString& hawb);
qint64 Renumber(const QueueScope& s);
qint64 RenumberAfter(const QueueScope& s, const QueueChange& at);
// The queue in its order, for the grid; a row of it reads back by HouseOf.
QAbstractItemModel* GridRows(const QueueScope& s, QObject* parent);
QueuedHouse HouseOf(const QVariantList& gridRow);
constexpr int GridColumnCount = 11;

// The queued house under the master of `master` (the entry of the master boxes
// and the window's switches) as a master-with-house label job takes it.
masterhouse::Entry EntryOf(const QueuedHouse& h, masterhouse::Entry master);

}  // namespace batch
