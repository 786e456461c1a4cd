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
    return {history::NextStartPiece(*MainConnection, mawb), history::PairLabels(*MainConnection, mawb, hawb)};
}

std::optional<qint64> PairNewLabels(const QString& mawb, const QString& hawb)
{
    return history::PairNewLabels(*MainConnection, mawb, hawb);
}

history::MasterRow MasterOnlyRow(const QString& mawb) { return history::FindMasterOnlyRow(*MainConnection, mawb); }

history::MasterRow ReprintRow(const QString& mawb) { return history::FindReprintRow(*MainConnection, mawb); }

}  // namespace printed
