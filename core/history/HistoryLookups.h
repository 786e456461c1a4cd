#pragma once
// What the windows read back from the print history: whether a waybill was
// printed and how, the labels of a printed pair, and where the next run starts.
// Waybill and house numbers are compared trimmed; errors (db::Error) reach the caller.
//
// The runs other workstations are printing (their pending print-journal entries)
// count as printed here: their pieces are reserved, so two workstations printing
// one waybill or house at once never number the same piece, and a total or a
// reprint range sees the labels on their way out.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace history {

// The waybill has a PRINTREC row.
bool WaybillPrinted(db::Connection& c, const QString& mawb);
// The waybill has a PRINTREC row without a house (printed as master only).
bool PrintedAsMasterOnly(db::Connection& c, const QString& mawb);
// The waybill has a PRINTRECBAK row (printed as master with house).
bool PrintedWithHouse(db::Connection& c, const QString& mawb);

// SN of the pair's first PRINTREC row (empty counts 0) and the labels of the
// pair's pending prints; nothing when the pair has neither.
std::optional<qint64> PairLabels(db::Connection& c, const QString& mawb, const QString& hawb);
// The same for the waybill's first PRINTREC row and its pending prints.
std::optional<qint64> WaybillLabels(db::Connection& c, const QString& mawb);

// MAX(COALESCE(MTPCS, 0)) over the waybill's PRINTREC rows, null without a row:
// read off the waybill's piece index in a few seeks, however many houses the
// waybill has printed, where a read of every row of it grows with each house.
QVariant HighestPiece(db::Connection& c, const QString& mawb);
// The same as three columns of a statement whose parameter ?1 is the trimmed
// waybill, and their answer from the record set, the first of them at `column`.
extern const QString HighestPieceColumns;
QVariant HighestPieceOf(const db::Recordset& rs, int column);

// The highest piece printed or reserved for the waybill (and house, when one is
// given) plus one; 1 when nothing was. Never an arbitrary first row.
qint64 NextStartPiece(db::Connection& c, const QString& mawb, const QString& hawb = QString());

// The next piece of a house by its full key (house waybill, destination, user,
// forwarder, each as given): one past the highest piece recorded or reserved for
// it, that is the highest PQTY (the next piece a row leaves) of its counting rows
// (not marked printed) since its newest counter reset, or past the pieces a
// pending print of the house reserved; 1 when there is none, never below 1. A
// counter reset is the row of no labels that the reset writes: it sets the
// counter to its value, lower or higher, and what is printed after it counts on.
qint32 NextHousePiece(db::Connection& c, const QString& hawb, const QString& hdest, const QString& user,
                      const QString& comName);

// The same for many houses in one read of the history. A column of a statement
// that gives, for the house whose key its row holds as the expressions `hawb`,
// `hdest` and `comName` (each as the look-up compares it), of the user ?1, the
// next piece the history records for it (null: none recorded); `PendingHouses`
// reads the print journal once (the pending prints of houses alone, or of the
// house waybill `hawb`) and moves each past what a pending print reserved. So a
// house queue is numbered in one read of its rows, where a look-up a house reads
// the history and the journal again.
QString RecordedHousePiece(const QString& hawb, const QString& hdest, const QString& comName);
class PendingHouses {
public:
    explicit PendingHouses(db::Connection& c, const QString& hawb = QString());
    qint32 next(const QVariant& recorded, const QString& hawb, const QString& hdest, const QString& user,
                const QString& comName) const;

private:
    struct Ahead {
        QString hawb, hdest, user, comName;
        qint64 lastPiece;
    };
    QList<Ahead> ahead;
};

// The labels of the pending prints of a waybill (and house) and the last piece
// they reserved (0: none).
struct Reserved {
    qint64 labels = 0;
    qint64 lastPiece = 0;
    bool any = false;
};
Reserved ReservedPieces(db::Connection& c, const QString& mawb, const QString& hawb = QString());

}  // namespace history
