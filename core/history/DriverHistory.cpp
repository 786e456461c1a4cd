#include "DriverHistory.h"

#include "HistoryLookups.h"
#include "core/Values.h"
#include "platform/db/Database.h"

namespace history {

namespace rows {

using V = Value;

const RowWrite DriverMasterPrint{
    "DriverMasterPrint", "PRINTREC", Match::FirstMasterRow,
    {{"MAWB", V::Mawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"USER", V::User}, {"MDEST", V::Mdest},
     {"SN", V::Sn}, {"MTPCS", V::LastPiece}, {"Label", V::FiveTimesSn}, {"SCRMTPCS", V::ScrMtpcs},
     {"SCRMEXTRA", V::ScrMextra}, {"PRINTONLY_QTY", V::Sn}, {"Printed", V::Zero}, {"reprint_qty", V::Zero}},
    {{"SN", V::Sn, Op::Add}, {"MTPCS", V::LastPiece, Op::RaiseTo}, {"Label", V::FiveTimesSn, Op::Add},
     {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::ScrMextra}, {"PRINTONLY_QTY", V::Sn, Op::Add}},
    When::Always, true};

const RowWrite DriverPairPrint{
    "DriverPairPrint", "PRINTREC", Match::FirstOfPair,
    {{"MAWB", V::Mawb}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"SN", V::Sn},
     {"Printed", V::Zero}, {"Label", V::FiveTimesSn}, {"USER", V::User}, {"MDEST", V::Mdest},
     {"HDEST", V::Hdest}, {"COM_NAME", V::ComName}, {"HTPCS", V::HtpcsIfPrinted}, {"MTPCS", V::PairLastPiece},
     {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::ScrMextra}, {"SCRHTPCS", V::ScrHtpcs},
     {"SCRHEXTRA", V::ScrHextra}, {"PRINTONLY_QTY", V::Sn}},
    {{"MTPCS", V::PairLastPiece}, {"SN", V::Sn, Op::Add}, {"PRINTONLY_QTY", V::Sn, Op::Add},
     {"Label", V::FiveTimesSn, Op::Add}, {"SCRMTPCS", V::ScrMtpcs}, {"SCRMEXTRA", V::ScrMextra},
     {"SCRHTPCS", V::ScrHtpcs}, {"SCRHEXTRA", V::ScrHextra}, {"HTPCS", V::HtpcsIfPrinted, Op::SetIfGiven}},
    When::Always, true};

}  // namespace rows

namespace {

// The master-only row first; then a row of a house pair.
constexpr const char* MasterOnlyFirst = "ORDER BY (HAWB IS NOT NULL AND HAWB <> ''), rowid LIMIT 1";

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

MasterRow FindReprintRow(db::Connection& c, const QString& mawb)
{
    return readRow(c, QLatin1String(MasterOnlyFirst), mawb);
}

std::optional<qint64> PairNewLabels(db::Connection& c, const QString& mawb, const QString& hawb)
{
    const QVariant n = c.scalar(QStringLiteral("SELECT COALESCE(PRINTONLY_QTY, 0) FROM PRINTREC WHERE MAWB = ? AND HAWB = ? "
                                               "ORDER BY rowid LIMIT 1"),
                                {mawb.trimmed(), hawb.trimmed()});
    if (n.isNull()) return std::nullopt;
    return values::FieldInt(n);
}

qint64 WriteDriverMasterPrint(db::Connection& c, const HistoryValues& v)
{
    RowGroup group(c);
    const Outcome out = WriteRows(c, {&rows::DriverMasterPrint}, v);
    // The report row carries no screen values of a master-only print.
    HistoryValues report;
    report.MAWB = v.MAWB.trimmed();
    report.MDEST = v.MDEST.trimmed();
    report.USER = v.USER;
    report.SN = v.SN;
    WriteRows(c, {&rows::MasterReport}, report);
    group.commit();
    return out.lastPiece;
}

void WriteDriverMasterReprint(db::Connection& c, const HistoryValues& v)
{
    if (!FindReprintRow(c, v.MAWB).found)
        throw db::Error(QStringLiteral("The waybill ") + v.MAWB.trimmed()
                        + QStringLiteral(" has no print history to add the reprint to."));
    WriteRows(c, {&rows::MasterReprint, &rows::MasterReport}, v);
}

qint64 WriteDriverPairPrint(db::Connection& c, const HistoryValues& pair, const HistoryValues& report)
{
    RowGroup group(c);
    const Outcome out = WriteRows(c, {&rows::DriverPairPrint, &rows::PairPrintBackup}, pair);
    WriteRows(c, {&rows::MasterReport}, report);
    group.commit();
    return out.lastPiece;
}

void WriteDriverPairReprint(db::Connection& c, const HistoryValues& v)
{
    if (!PairLabels(c, v.MAWB, v.HAWB))
        throw db::Error(QStringLiteral("The house ") + v.HAWB.trimmed()
                        + QStringLiteral(" has no print history to add the reprint to."));
    WriteRows(c, {&rows::PairReprint, &rows::MasterReport}, v);
}

}  // namespace history
