#include "HistoryLookups.h"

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

std::optional<qint64> PairLabels(db::Connection& c, const QString& mawb, const QString& hawb)
{
    const QVariant sn = c.scalar(
        QStringLiteral("SELECT COALESCE(SN, 0) FROM PRINTREC WHERE MAWB = ? AND HAWB = ? ORDER BY rowid LIMIT 1"),
        {mawb.trimmed(), hawb.trimmed()});
    if (sn.isNull()) return std::nullopt;
    return sn.toLongLong();
}

std::optional<qint64> WaybillLabels(db::Connection& c, const QString& mawb)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT SN FROM PRINTREC WHERE MAWB = ? ORDER BY rowid LIMIT 1"),
                               {mawb.trimmed()});
    if (rs.eof()) return std::nullopt;
    return values::FieldInt(rs.value(0));
}

qint64 NextStartPiece(db::Connection& c, const QString& mawb, const QString& hawb)
{
    QString sql = QStringLiteral("SELECT MAX(COALESCE(MTPCS, 0)) AS MTPCS, COUNT(*) AS N FROM PRINTREC WHERE MAWB = ?");
    QVariantList params{mawb.trimmed()};
    if (!hawb.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND HAWB = ?");
        params << hawb.trimmed();
    }
    db::Recordset rs = c.query(sql, params);
    if (values::FieldInt(rs.value(QStringLiteral("N"))) == 0) return 1;
    return values::FieldInt(rs.value(QStringLiteral("MTPCS"))) + 1;
}

qint32 NextHousePiece(db::Connection& c, const QString& hawb, const QString& hdest, const QString& user,
                      const QString& comName)
{
    // The newest counting row wins; rows of the same second go by the order they
    // were written in.
    const QVariant v = c.scalar(
        QStringLiteral("SELECT PQTY FROM PRINTREC WHERE HAWB = ? AND HDEST = ? AND USER = ? "
                       "AND COM_NAME = ? AND Printed = 0 ORDER BY printdate DESC, rowid DESC LIMIT 1"),
        {hawb, hdest, user, comName});
    const qint64 next = values::FieldInt(v);
    return next >= 1 ? qint32(std::min<qint64>(next, std::numeric_limits<qint32>::max())) : 1;
}

}  // namespace history
