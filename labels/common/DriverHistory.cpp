/*
 * Reads and updates the PRINTREC rows of a waybill through the shared MainConnection. The finders
 * pick one row and read it; the writers change one row and then pass the same labels to
 * SaveMasterPrintReport. No transaction is opened here, so the two writes hold together only
 * through the caller.
 */
#include "DriverHistory.h"

#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

using values::FieldInt;
using values::ValInt;

namespace driverhistory {

namespace {

// Both forms mean no house: a NULL alone would not satisfy HAWB = ''.
constexpr const char* MasterOnly = "(HAWB IS NULL OR HAWB = '')";

}  // namespace

namespace {
// The master-only row first; `anyKind`: a row of a house pair when there is none.
constexpr const char* ReprintOrder = "ORDER BY (HAWB IS NOT NULL AND HAWB <> ''), rowid LIMIT 1";

// The statement needs one ? for the waybill and all three columns; without a matching row, found
// stays false and the numbers 0.
MasterRow readRow(const QString& sql, const QString& mawb)
{
    MasterRow row;
    db::Recordset rs = MainConnection->query(sql, {mawb.trimmed()});
    if (rs.eof()) return row;
    row.found = true;
    row.SN = FieldInt(rs.value("SN"));
    row.PRINTONLY_QTY = FieldInt(rs.value("PRINTONLY_QTY"));
    row.MTPCS = FieldInt(rs.value("MTPCS"));
    return row;
}
}  // namespace

MasterRow FindMasterOnlyRow(const QString& mawb)
{
    return readRow(QString("SELECT SN, PRINTONLY_QTY, MTPCS FROM PRINTREC WHERE MAWB = ? AND %1 ORDER BY rowid "
                           "LIMIT 1").arg(MasterOnly),
                   mawb);
}

MasterRow FindReprintRow(const QString& mawb)
{
    // The sort condition is 0 for a master-only row and 1 for a house pair, so a master-only row
    // with rowid 8 comes before a pair with rowid 3.
    return readRow(QString("SELECT SN, PRINTONLY_QTY, MTPCS FROM PRINTREC WHERE MAWB = ? %1").arg(ReprintOrder),
                   mawb);
}

qint64 SaveMasterOnlyPrint(const master::Entry& e, qint64 first, qint32 printed)
{
    const QString m = e.mawb.trimmed();
    const qint32 total = ValInt(e.total);
    const qint32 extra = e.extraShown ? ValInt(e.extra) : 0;
    // Five labels from piece 11 end at piece 15.
    const qint64 last = first + printed - 1;
    qint64 counter = last;
    db::Recordset rs = MainConnection->query(
        QString("SELECT rowid AS RID, MTPCS FROM PRINTREC WHERE MAWB = ? AND %1 ORDER BY rowid LIMIT 1")
            .arg(MasterOnly),
        {m});
    if (rs.eof()) {
        MainConnection->execute(
            "INSERT INTO PRINTREC (MAWB, P_DATE, printdate, USER, MDEST, SN, MTPCS, Label, SCRMTPCS, SCRMEXTRA, "
            "PRINTONLY_QTY, Printed, reprint_qty) VALUES (?,?,?,?,?,?,?,?,?,?,?,0,0)",
            {m, ui::today().toString(Qt::ISODate), ui::now(), CurrentStaffName, e.dest.trimmed(), printed, counter,
             qint64(printed) * 5, total, extra, printed});
    } else {
        // Printing lower pieces again keeps the mark: with 40 stored and 15 as the last piece, it
        // stays 40.
        counter = qMax(FieldInt(rs.value("MTPCS")), last);
        MainConnection->execute(
            "UPDATE PRINTREC SET SN = COALESCE(SN, 0) + ?, MTPCS = ?, Label = COALESCE(Label, 0) + ?, "
            "SCRMTPCS = ?, SCRMEXTRA = ?, PRINTONLY_QTY = COALESCE(PRINTONLY_QTY, 0) + ? WHERE rowid = ?",
            {printed, counter, qint64(printed) * 5, total, extra, printed, rs.value("RID")});
    }
    PrintRecord r;
    r.MAWB = m;
    r.MDEST = e.dest.trimmed();
    r.USER = CurrentStaffName;
    r.SN = printed;
    SaveMasterPrintReport(r);
    return counter;
}

void SaveMasterOnlyReprint(const master::Entry& e, qint32 printed)
{
    const QString m = e.mawb.trimmed();
    db::Recordset rs = MainConnection->query(
        QString("SELECT rowid AS RID FROM PRINTREC WHERE MAWB = ? %1").arg(ReprintOrder), {m});
    if (rs.eof()) throw db::Error("The waybill " + m + " has no print history to add the reprint to.");
    // PRINTONLY_QTY is left alone: 10 new labels and a reprint of 2 give SN 12, PRINTONLY_QTY 10
    // and reprint_qty 2.
    MainConnection->execute(
        "UPDATE PRINTREC SET SN = COALESCE(SN, 0) + ?, Label = COALESCE(Label, 0) + ?, Printed = 1, "
        "reprint_qty = COALESCE(reprint_qty, 0) + ? WHERE rowid = ?",
        {printed, qint64(printed) * 5, printed, rs.value("RID")});
    PrintRecord r;
    r.MAWB = m;
    r.MDEST = e.dest.trimmed();
    r.USER = CurrentStaffName;
    r.SN = printed;
    r.Label = printed * 5;
    r.Printed = true;
    r.reprint_qty = printed;
    SaveMasterPrintReport(r);
}

}  // namespace driverhistory
