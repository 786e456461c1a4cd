#include "PrintedBefore.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "core/history/DriverHistory.h"
#include "core/history/HistoryLookups.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace printed {

bool AsMasterOnly(const QString& mawb) { return history::PrintedAsMasterOnly(*MainConnection, mawb); }

bool WithHouse(const QString& mawb) { return history::PrintedWithHouse(*MainConnection, mawb); }

bool CountsAsPrinted(const QString& mawb)
{
    return history::WaybillPrinted(*MainConnection, mawb) || history::ReservedPieces(*MainConnection, mawb).any;
}

std::optional<qint64> PairLabels(const QString& mawb, const QString& hawb)
{
    return history::PairLabels(*MainConnection, mawb, hawb);
}

std::optional<qint64> WaybillLabels(const QString& mawb) { return history::WaybillLabels(*MainConnection, mawb); }

qint64 NextStartPiece(const QString& mawb, const QString& hawb)
{
    return history::NextStartPiece(*MainConnection, mawb, hawb);
}

PairStart PairStartOf(const QString& mawb, const QString& hawb)
{
    // The answers of NextStartPiece and PairLabels in one read of the history: the
    // waybill's highest piece and the pair's first row, each a seek in an index,
    // and whether a run of the waybill is on its way out somewhere: only then are
    // its reserved pieces read from the journal, which almost never holds any.
    db::Recordset rs = MainConnection->query(
        QStringLiteral("SELECT ") + history::HighestPieceColumns
            + QStringLiteral(", (SELECT COALESCE(SN, 0) FROM PRINTREC WHERE MAWB = ?1 AND HAWB = ?2 "
                             "ORDER BY rowid LIMIT 1), "
                             "EXISTS (SELECT 1 FROM PRINTJOURNAL WHERE STATE = 'pending' AND COALESCE(MAWB, '') = ?1)"),
        {mawb.trimmed(), hawb.trimmed()});
    PairStart s;
    const qint64 printed = values::FieldInt(history::HighestPieceOf(rs, 0));
    const bool pending = values::FieldBool(rs.value(4));
    const history::Reserved waybill = pending ? history::ReservedPieces(*MainConnection, mawb) : history::Reserved{};
    s.nextStart = std::max(printed, waybill.lastPiece) + 1;
    const history::Reserved pair = pending ? history::ReservedPieces(*MainConnection, mawb, hawb) : history::Reserved{};
    if (const QVariant sn = rs.value(3); !sn.isNull() || pair.any) s.pairLabels = sn.toLongLong() + pair.labels;
    return s;
}

std::optional<qint64> PairNewLabels(const QString& mawb, const QString& hawb)
{
    return history::PairNewLabels(*MainConnection, mawb, hawb);
}

history::MasterRow MasterOnlyRow(const QString& mawb) { return history::FindMasterOnlyRow(*MainConnection, mawb); }

history::MasterRow ReprintRow(const QString& mawb) { return history::FindReprintRow(*MainConnection, mawb); }

}  // namespace printed
