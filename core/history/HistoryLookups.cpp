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

// The highest next piece (PQTY) of the key's counting rows (not marked printed)
// since its newest counter reset (a row of no labels), the reset's own row
// included. The highest, not the newest, so a print that reserved lower pieces and
// committed later, or a run in doubt written at a start, never lowers the counter.
// Two seeks, in PRINTREC_housepieces and PRINTREC_houseresets.
QString RecordedHousePiece(const QString& hawb, const QString& hdest, const QString& comName)
{
    return QStringLiteral(
               "(SELECT MAX(p.PQTY) FROM PRINTREC p WHERE p.HAWB = %1 AND p.HDEST = %2 AND p.USER = ?1 "
               "AND p.COM_NAME = %3 AND p.Printed = 0 AND p.rowid >= (SELECT COALESCE(MAX(r.rowid), 0) "
               "FROM PRINTREC r WHERE r.HAWB = %1 AND r.HDEST = %2 AND r.USER = ?1 AND r.COM_NAME = %3 "
               "AND r.Printed = 0 AND r.SN = 0))")
        .arg(hawb, hdest, comName);
}

PendingHouses::PendingHouses(db::Connection& c, const QString& hawb)
{
    for (const JournalEntry& e : hawb.trimmed().isEmpty() ? PendingHouseRuns(c) : PendingRuns(c, QString(), hawb)) {
        if (e.lastPiece <= 0) continue;
        const HouseKeyOfEntry k = HouseKeyOf(e);
        ahead << Ahead{k.hawb, k.hdest, k.user, k.comName, e.lastPiece};
    }
}

qint32 PendingHouses::next(const QVariant& recorded, const QString& hawb, const QString& hdest, const QString& user,
                           const QString& comName) const
{
    qint64 next = values::FieldInt(recorded);
    // A print of the house on its way out elsewhere has its pieces reserved.
    const auto same = [](const QString& a, const QString& b) { return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    for (const Ahead& a : ahead)
        if (same(a.hawb, hawb) && same(a.hdest, hdest) && same(a.user, user) && same(a.comName, comName))
            next = std::max(next, a.lastPiece + 1);
    return next >= 1 ? values::Clamp32(next) : 1;
}

qint32 NextHousePiece(db::Connection& c, const QString& hawb, const QString& hdest, const QString& user,
                      const QString& comName)
{
    const QVariant recorded = c.scalar("SELECT " + RecordedHousePiece("?2", "?3", "?4"), {user, hawb, hdest, comName});
    return PendingHouses(c, hawb).next(recorded, hawb, hdest, user, comName);
}

}  // namespace history
