#include "HistoryLookups.h"

#include "PrintJournal.h"

#include "core/Values.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <limits>

namespace history {

bool WaybillPrinted(db::Connection& c, const QString& mawb)
{
    return !c.query(QStringLiteral("SELECT MAWB FROM PRINTREC WHERE MAWB = ?"), {mawb.trimmed()}).eof();
}

bool PrintedAsMasterOnly(db::Connection& c, const QString& mawb)
{
    return !c.query(QStringLiteral("SELECT MAWB FROM PRINTREC WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '')"),
                    {mawb.trimmed()})
                .eof();
}

bool PrintedWithHouse(db::Connection& c, const QString& mawb)
{
    return !c.query(QStringLiteral("SELECT MAWB FROM PRINTRECBAK WHERE MAWB = ?"), {mawb.trimmed()}).eof();
}

Reserved ReservedPieces(db::Connection& c, const QString& mawb, const QString& hawb)
{
    Reserved r;
    if (mawb.trimmed().isEmpty()) return r;
    for (const JournalEntry& e : PendingRuns(c, mawb, hawb)) {
        // A reprint numbers no new piece.
        if (e.lastPiece <= 0) continue;
        r.any = true;
        r.labels += e.labels;
        r.lastPiece = std::max(r.lastPiece, e.lastPiece);
    }
    return r;
}

namespace {
std::optional<qint64> withReserved(const QVariant& sn, const Reserved& r)
{
    if (sn.isNull() && !r.any) return std::nullopt;
    return values::FieldInt(sn) + r.labels;
}
}  // namespace

std::optional<qint64> PairLabels(db::Connection& c, const QString& mawb, const QString& hawb)
{
    const QVariant sn = c.scalar(
        QStringLiteral("SELECT COALESCE(SN, 0) FROM PRINTREC WHERE MAWB = ? AND HAWB = ? ORDER BY rowid LIMIT 1"),
        {mawb.trimmed(), hawb.trimmed()});
    return withReserved(sn, ReservedPieces(c, mawb, hawb));
}

std::optional<qint64> WaybillLabels(db::Connection& c, const QString& mawb)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(SN, 0) FROM PRINTREC WHERE MAWB = ? ORDER BY rowid LIMIT 1"),
                               {mawb.trimmed()});
    return withReserved(rs.eof() ? QVariant() : rs.value(0), ReservedPieces(c, mawb));
}

// The highest piece, whether a row has none, and whether there is a row: each a
// seek in PRINTREC_pieces, which holds a waybill's NULL pieces first.
const QString HighestPieceColumns = QStringLiteral(
    "(SELECT MAX(MTPCS) FROM PRINTREC WHERE MAWB = ?1), "
    "EXISTS (SELECT 1 FROM PRINTREC WHERE MAWB = ?1 AND MTPCS IS NULL), "
    "EXISTS (SELECT 1 FROM PRINTREC WHERE MAWB = ?1)");

QVariant HighestPieceOf(const db::Recordset& rs, int column)
{
    if (!values::FieldBool(rs.value(column + 2))) return QVariant();
    const QVariant highest = rs.value(column);
    const bool noPiece = values::FieldBool(rs.value(column + 1));
    // A row without a piece counts 0, above a negative piece; text sorts above numbers.
    if (highest.isNull()) return qint64(0);
    const bool number = highest.typeId() != QMetaType::QString && highest.typeId() != QMetaType::QByteArray;
    if (noPiece && number && highest.toDouble() < 0) return qint64(0);
    return highest;
}

QVariant HighestPiece(db::Connection& c, const QString& mawb)
{
    return HighestPieceOf(c.query(QStringLiteral("SELECT ") + HighestPieceColumns, {mawb.trimmed()}), 0);
}

qint64 NextStartPiece(db::Connection& c, const QString& mawb, const QString& hawb)
{
    qint64 printed = 0;
    if (hawb.trimmed().isEmpty()) {
        printed = values::FieldInt(HighestPiece(c, mawb));
    } else {
        db::Recordset rs = c.query(
            QStringLiteral("SELECT MAX(COALESCE(MTPCS, 0)) AS MTPCS, COUNT(*) AS N FROM PRINTREC WHERE MAWB = ? AND HAWB = ?"),
            {mawb.trimmed(), hawb.trimmed()});
        printed = values::FieldInt(rs.value(QStringLiteral("N"))) == 0 ? 0
                                                                       : values::FieldInt(rs.value(QStringLiteral("MTPCS")));
    }
    return std::max(printed, ReservedPieces(c, mawb, hawb).lastPiece) + 1;
}

namespace {

// For each house key of `keys` (a statement of the columns HAWB, HDEST and
// COM_NAME, its parameters after the user's ?1): the highest next piece (PQTY) of
// the key's counting rows (not marked printed) since its newest counter reset (a
// row of no labels), the reset's own row included. The highest, not the newest, so
// a print that reserved lower pieces and committed later, or a run in doubt
// written at a start, never lowers the counter. Each key is two seeks, in
// PRINTREC_housepieces and PRINTREC_houseresets.
QString housePiecesOf(const QString& keys)
{
    return QStringLiteral(
               "SELECT k.HAWB, k.HDEST, k.COM_NAME, (SELECT MAX(p.PQTY) FROM PRINTREC p WHERE p.HAWB = k.HAWB "
               "AND p.HDEST = k.HDEST AND p.USER = ?1 AND p.COM_NAME = k.COM_NAME AND p.Printed = 0 "
               "AND p.rowid >= (SELECT COALESCE(MAX(r.rowid), 0) FROM PRINTREC r WHERE r.HAWB = k.HAWB "
               "AND r.HDEST = k.HDEST AND r.USER = ?1 AND r.COM_NAME = k.COM_NAME AND r.Printed = 0 AND r.SN = 0)) "
               "FROM (")
           + keys + QStringLiteral(") AS k");
}

qint64 PastReservedHouse(qint64 next, const QList<JournalEntry>& pending, const QString& hawb, const QString& hdest,
                         const QString& user, const QString& comName)
{
    const auto same = [](const QString& a, const QString& b) { return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    for (const JournalEntry& e : pending) {
        const HouseKeyOfEntry k = HouseKeyOf(e);
        if (e.lastPiece > 0 && same(k.hawb, hawb) && same(k.hdest, hdest) && same(k.user, user)
            && same(k.comName, comName))
            next = std::max(next, e.lastPiece + 1);
    }
    return next;
}

qint32 HouseStart(qint64 next) { return next >= 1 ? values::Clamp32(next) : 1; }

}  // namespace

qint32 NextHousePiece(db::Connection& c, const QString& hawb, const QString& hdest, const QString& user,
                      const QString& comName)
{
    db::Recordset rs = c.query(housePiecesOf(QStringLiteral("SELECT ? AS HAWB, ? AS HDEST, ? AS COM_NAME")),
                               {user, hawb, hdest, comName});
    const qint64 recorded = values::FieldInt(rs.value(3));
    // A print of the house on its way out elsewhere has its pieces reserved.
    return HouseStart(PastReservedHouse(recorded, PendingRuns(c, QString(), hawb), hawb, hdest, user, comName));
}

QList<HousePieces> NextHousePieces(db::Connection& c, const QString& user, const QString& keys,
                                   const QVariantList& params)
{
    QList<HousePieces> out;
    const QList<JournalEntry> pending = PendingHouseRuns(c);
    db::Recordset rs = c.query(housePiecesOf(keys), QVariantList{user} + params);
    for (; !rs.eof(); rs.moveNext()) {
        HousePieces h{values::FieldText(rs.value(0)), values::FieldText(rs.value(1)), values::FieldText(rs.value(2)), 1};
        h.next = HouseStart(PastReservedHouse(values::FieldInt(rs.value(3)), pending, h.hawb, h.hdest, user, h.comName));
        out << h;
    }
    return out;
}

}  // namespace history
