/*
 * Turns a sheet row or a window's boxes into one text entry and decides whether it may print.
 * ReadSheetRow takes the raw cells, AirlineTitle looks up the name for a waybill prefix, and
 * SheetRowEntry joins both with the window's switches and the next start piece. CheckPrint then
 * runs over the finished entry and gives back the first problem found, or nothing when it may
 * print. Apart from the database lookup, the functions keep no state between calls.
 */
#include "MasterOnlyEntry.h"

#include "MasterChecks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "platform/sheet/Sheet.h"

namespace master {

std::optional<labels::EntryProblem> CheckMaster(const Entry& e)
{
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, {}}, labels::MasterOnly45Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    return labels::CheckMasterQuantity({e.startFrom, e.total, e.extra, e.qty}, labels::MasterOnly45Family().quantity);
}

std::optional<labels::EntryProblem> CheckPrint(const Entry& e)
{
    using values::Val;
    using values::ValInt;
    constexpr qint64 maxIssue = 9999;
    auto refuse = [](const char* message, const char* focus = "") {
        return std::optional<labels::EntryProblem>(labels::EntryProblem{QLatin1String(message), QLatin1String(focus)});
    };
    if (auto p = CheckMaster(e)) return p;
    // A sheet's total is not cut to the box's four digits: one past 9999 is refused.
    if (labels::CountOver9999(e.total) || labels::CountOver9999(e.extra)) return refuse(labels::TotalPcsOver9999Message);
    // With the total off, the start piece is not weighed against the total; only the quantity and
    // the 9999 ceiling count.
    if (e.totalOn) {
        if (auto p = CheckQuantity(e)) return p;
        const double last = Val(e.startFrom) + Val(e.qty) - 1;
        // The extra pieces raise the limit only while their box shows: total 100 and extra 20 let
        // a run end at piece 120, or at 100 when hidden.
        double limit = Val(e.total);
        if (e.extraShown) limit += Val(e.extra);
        if (last > limit) return refuse("The Qty+StartFrom must less than total pcs!", "txtPQty");
    } else if (Val(e.qty) < 1 || Val(e.qty) > maxIssue) {
        // A label run has at least one label and fits the issue command.
        return refuse("Print QTY must more than <0>");
    }
    // The run's last piece is start + quantity - 1, summed in 64 bits: 9990 with 10 labels ends at
    // 9999 and passes, with 11 it is refused.
    if (ValInt(e.startFrom) + qint64(ValInt(e.qty)) - 1 > maxIssue) return refuse("CAN'T OVER 9999");
    return std::nullopt;
}

// Title, title switch, extra switch and start piece keep their defaults here, so the result is not
// yet a complete entry to print.
Entry ReadSheetRow(const sheet::Table& t, int row)
{
    Entry e;
    e.mawb = t.text(row, "MAWB#");
    e.comName = t.text(row, "FORWARDERS_NAME");
    e.dest = t.text(row, "DESTINATION");
    e.total = sheet::countText(t.value(row, "TOTAL_PCS1"));
    e.extra = sheet::countText(t.value(row, "TOTAL_PCS2"));
    e.totalOn = sheet::flagTicked(t.value(row, "PrintTOTAL_PCS"));
    e.qty = sheet::countText(t.value(row, "PRINT_QTY"));
    return e;
}

bool CodeBoxCuts(const QString& code) { return code.size() > 3; }

std::optional<QString> AirlineTitle(const QString& prefix)
{
    // Should a code have several rows, the order by rowid makes the lowest one win each time.
    const std::optional<QVariantList> row = RunLookups::firstRow(
        *MainConnection, QStringLiteral("SELECT AIRLINE FROM AIRLINE WHERE CODE = ? ORDER BY rowid"), {prefix});
    if (!row) return std::nullopt;
    return values::FieldText(row->value(0));
}

QString AirlineMissingMessage(const QString& prefix)
{
    return QStringLiteral("THE AIRLINE CODE ") + prefix + QStringLiteral(" IS NO EXISTING IN DATABASE !");
}

QString StartFromText(qint64 nextStart) { return values::Str(nextStart); }

// Only titleOn and extraShown survive from `now`; in `row` they are mere defaults, so copying them
// would override the window's switches.
Entry SheetRowEntry(const Entry& row, Entry now, const QString& title, qint64 nextStart)
{
    now.mawb = row.mawb.trimmed();
    now.title = title;
    now.comName = row.comName;
    now.dest = labels::CodeBoxText(row.dest);
    // Counts stay whole: one that a four-digit box would cut is refused, not printed cut.
    now.total = row.total;
    now.extra = row.extra;
    now.totalOn = row.totalOn;
    now.qty = row.qty;
    now.startFrom = StartFromText(nextStart);
    return now;
}

}  // namespace master
