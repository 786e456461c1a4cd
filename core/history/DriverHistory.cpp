/*
 * Describes the print-history rows of the printer-driver windows as data, and reads back the
 * counts those windows go on from. A RowWrite names a table, the way its row is found, the columns
 * of a new row and the changes to a row already there. The look-ups below read PRINTREC directly;
 * PairNewLabels also adds the labels of runs that are still pending.
 */
#include "DriverHistory.h"

#include "HistoryLookups.h"
#include "core/Values.h"
#include "platform/db/Database.h"

namespace history {

namespace rows {

using V = Value;

// A further print adds its labels but can only raise the piece counter. With SN 10 and MTPCS 10
// recorded, a run of 4 labels ending at piece 8 leaves SN 14, Label 20 higher and MTPCS 10. The
// dates and USER are missing from the second list, so they stay those of the first print.
const RowWrite DriverMasterPrint{
    "DriverMasterPrint", "PRINTREC", Match::FirstMasterRow,
    {{"MAWB", V::Mawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"USER", V::User}, {"MDEST", V::Mdest},
     {"SN", V::Sn}, {"MTPCS", V::LastPiece}, {"Label", V::FiveTimesSn}, {"SCRMTPCS", V::ScrMtpcs},
     {"SCRMEXTRA", V::ScrMextra}, {"PRINTONLY_QTY", V::Sn}, {"Printed", V::Zero}, {"reprint_qty", V::Zero}},
    {{"SN", V::Sn, Op::Add}, {"MTPCS", V::LastPiece, Op::RaiseTo}, {"Label", V::FiveTimesSn, Op::Add},
     {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::ScrMextra}, {"PRINTONLY_QTY", V::Sn, Op::Add}},
    When::Always, true};

// MTPCS is replaced here, not raised: a recorded 10 becomes 8 when the new run ends at piece 8.
// HTPCS keeps its recorded value when the run gives none.
const RowWrite DriverPairPrint{
    "DriverPairPrint", "PRINTREC", Match::FirstOfPair,
    {{"MAWB", V::Mawb}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"SN", V::Sn},
     {"Printed", V::Zero}, {"Label", V::FiveTimesSn}, {"USER", V::User}, {"MDEST", V::Mdest},
     {"HDEST", V::Hdest}, {"COM_NAME", V::ComName}, {"HTPCS", V::HtpcsIfPrinted}, {"MTPCS", V::PairLastPiece},
     {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::TypedMextra}, {"SCRHTPCS", V::ScrHtpcs},
     {"SCRHEXTRA", V::TypedHextra}, {"PRINTONLY_QTY", V::Sn}},
    {{"MTPCS", V::PairLastPiece}, {"SN", V::Sn, Op::Add}, {"PRINTONLY_QTY", V::Sn, Op::Add},
     {"Label", V::FiveTimesSn, Op::Add}, {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::TypedMextra},
     {"SCRHTPCS", V::ScrHtpcs}, {"SCRHEXTRA", V::TypedHextra}, {"HTPCS", V::HtpcsIfPrinted, Op::SetIfGiven}},
    When::Always, true};

// Label is the labels reprinted times the label length: SN carries that count.
static const QList<Column> houseReprintColumns{
    {"MAWB", V::Blank},          {"HAWB", V::Hawb},        {"P_DATE", V::Today},
    {"printdate", V::Now},       {"Printed", V::Zero},     {"Label", V::SnTimesLength},
    {"USER", V::User},           {"MDEST", V::Blank},      {"HDEST", V::Hdest},
    {"COM_NAME", V::ComName},    {"PQTY", V::Pqty},        {"HTPCS", V::HtpcsNonZero},
    {"MTPCS", V::Mtpcs},         {"SN", V::Sn},            {"SCRHTPCS", V::ScrHtpcs},
    {"SCRHEXTRA", V::ScrHextra}, {"PRINTONLY_QTY", V::Zero}, {"reprint_qty", V::ReprintQty},
};

// Both tables take the same column list, so a reprint's two rows agree. Append adds a row each
// time, hence the empty list of changes.
const RowWrite HouseDrawnReprint{"HouseDrawnReprint", "PRINTREC", Match::Append, houseReprintColumns, {}};
const RowWrite HouseDrawnReprintReport{"HouseDrawnReprintReport", "PRINTRECRPT", Match::Append,
                                       houseReprintColumns, {}};

}  // namespace rows

namespace {

// The master-only row first; then a row of a house pair.
constexpr const char* MasterOnlyFirst = "ORDER BY (HAWB IS NOT NULL AND HAWB <> ''), rowid LIMIT 1";

// The text in where is joined to the SQL as it stands, so it must be fixed text with its own order
// and limit; the waybill is bound as a parameter. Without a row, found stays false and the counts
// 0.
MasterRow readRow(db::Connection& c, const QString& where, const QString& mawb)
{
    MasterRow row;
    db::Recordset rs = c.query(QStringLiteral("SELECT SN, PRINTONLY_QTY, MTPCS FROM PRINTREC WHERE MAWB = ? ") + where,
                               {mawb.trimmed()});
    if (rs.eof()) return row;
    row.found = true;
    row.SN = values::FieldInt(rs.value(QStringLiteral("SN")));
    row.PRINTONLY_QTY = values::FieldInt(rs.value(QStringLiteral("PRINTONLY_QTY")));
    row.MTPCS = values::FieldInt(rs.value(QStringLiteral("MTPCS")));
    return row;
}

}  // namespace

MasterRow FindMasterOnlyRow(db::Connection& c, const QString& mawb)
{
    return readRow(c, QStringLiteral("AND (HAWB IS NULL OR HAWB = '') ORDER BY rowid LIMIT 1"), mawb);
}

// The sort key is 0 for a row without HAWB and 1 for a pair's row, so a master-only row with rowid
// 7 comes before a pair's row with rowid 3.
MasterRow FindReprintRow(db::Connection& c, const QString& mawb)
{
    return readRow(c, QLatin1String(MasterOnlyFirst), mawb);
}

// COALESCE turns an empty count into 0, so a null result means that the pair has no row.
std::optional<qint64> PairNewLabels(db::Connection& c, const QString& mawb, const QString& hawb)
{
    const QVariant n = c.scalar(QStringLiteral("SELECT COALESCE(PRINTONLY_QTY, 0) FROM PRINTREC WHERE MAWB = ? AND HAWB = ? "
                                               "ORDER BY rowid LIMIT 1"),
                                {mawb.trimmed(), hawb.trimmed()});
    // Pending prints count as well: 12 recorded and 8 pending give 20, and 8 pending without a row
    // give 8. Nothing is returned only when both are missing.
    const Reserved reserved = ReservedPieces(c, mawb, hawb);
    if (n.isNull() && !reserved.any) return std::nullopt;
    return values::FieldInt(n) + reserved.labels;
}

}  // namespace history
