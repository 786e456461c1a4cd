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
