/*
 * Feeds a sheet run with entries, one row at a time. For each row take() stores the waybill cell
 * and the values read, and judges them; complete() builds the entry from those stored values, so
 * it must follow take() for the same row. The request carries the row's origin, whether its
 * destination was told and the pair's history on to the print.
 */
#include "MasterHouseSheet.h"

#include "MasterChecks.h"
#include "MasterHouse165.h"
#include "MasterHouseFamily.h"
#include "PrintedBefore.h"
#include "core/Public.h"
#include "core/Values.h"
#include "platform/sheet/Sheet.h"

namespace masterhouse {

sheet::Table OpenSheet(const QString& fileName, Member member)
{
    if (member == Member::Full165) {
        sheet::Table t = sheet::readSheet(fileName, mh165::Family().sheet);
        t.requireRows();
        return t;
    }
    return sheet::readSheet(fileName, "masterhouse");
}

sheetrun::RowTaken TakeRow(const Entry& row, QString& message, const std::optional<QString>& cellRefusal)
{
    const QString& cell = row.mawb;
    // The length is taken untrimmed, and a short cell ends the run, where the refusals below give
    // Refused. The first of those wins: waybill, then number cells, then counts.
    if (cell.size() < 8) {
        message = "Invalid MAWB#" + cell;
        return sheetrun::RowTaken::EndsRun;
    }
    // The row prints the waybill the sheet names, or nothing.
    std::optional<QString> refusal = labels::SheetWaybillRefusal(cell);
    if (!refusal) refusal = cellRefusal;
    if (!refusal) refusal = SheetCountsRefusal(row);
    if (refusal) {
        message = *refusal;
        return sheetrun::RowTaken::Refused;
    }
    return sheetrun::RowTaken::Taken;
}

SheetRows::SheetRows(const sheet::Table& t, const SheetRowBoxes& boxes, WaybillTexts& waybill, PrintRequest& request,
                     SheetView view)
    : t(t), boxes(boxes), waybill(waybill), request(request), view(std::move(view))
{
    request.origin = Origin::SheetRow;
}

int SheetRows::rowCount() const { return t.rowCount(); }

void SheetRows::wholesChanged(Entry& e, const QStringList& wholes) const
{
    for (const QString& w : wholes) {
        if (const std::optional<QString> notice = MasterOnlyNotice(w); notice && view.say) view.say(*notice);
    }
    // Searched from the end, so the last waybill that is not blank sets the start; if all are
    // blank, the start stays as it was.
    for (qsizetype i = wholes.size() - 1; i >= 0; --i)
        if (!wholes[i].trimmed().isEmpty()) {
            e.startFrom = values::Str(printed::NextStartPiece(wholes[i]));
            break;
        }
}

sheetrun::RowTaken SheetRows::take(int row, Entry& e, QString& message)
{
    const int columns = barcodeUnit() ? mh165::Family().sheetColumns : labels::MasterHouse45Family().sheetColumns;
    if (t.columnCount() < columns) {
        structure = true;
        message = "Invalid file structure.";
        return sheetrun::RowTaken::EndsRun;
    }
    const QString m = t.text(row, QStringLiteral("MAWB#"));
    // Compared before the old value is overwritten, so on the 4"x1.65" unit a row repeating the
    // waybill already held brings no second notice here.
    const bool wholeChanged = waybill.whole != m;
    waybill.whole = m;
    e.mawb = m;
    if (view.takeWhole) view.takeWhole(m);
    if (barcodeUnit() && wholeChanged) wholesChanged(e, {m});
    read = barcodeUnit() ? mh165::ReadSheetRow(t, row, boxes) : ReadSheetRow(t, row, boxes);
    return TakeRow(read, message, labels::NumberCellRefusal(t, row, SheetNumberColumns(boxes)));
}

bool SheetRows::complete(int row, Entry& e)
{
    const QString m = t.text(row, QStringLiteral("MAWB#"));
    QStringList wholes;
    const WaybillPart filled = FillWaybill(waybill, m, &wholes);
    if (view.focusPast) view.focusPast(filled);
    if (barcodeUnit()) wholesChanged(e, wholes);
    // Leaving the prefix names the airline; leaving the parts joins the number.
    e.title = AirlineTitleOf(waybill.prefix);
    // Emptied so that the waybills handled above are not announced again.
    wholes.clear();
    LeaveWaybillPart(waybill, &wholes);
    if (barcodeUnit()) wholesChanged(e, wholes);
    e.mawb = waybill.whole;
    if (barcodeUnit() && read.comName.trimmed().isEmpty()) {
        // Indexes count from 0, so index 0 is reported as row 2.
        if (view.say) view.say(QStringLiteral("The FORWARDERS_NAME of row %1 is empty.").arg(row + 2));
        return false;
    }
    e = TakeSheetRow(e, read, boxes, LayoutOf(request.member));
    // A destination DEST lacks is said once, of this row: by its print, or to a
    // Superior, who may add it, with the row in the boxes.
    bool stop = false;
    // Without a destination callback this is false, and Print words the refusal itself.
    request.destinationTold = view.destination && view.destination(e.dest, &stop);
    if (stop) {
        structure = true;
        return false;
    }
    if (barcodeUnit()) {
        // This unit numbers by the master alone, so the pair's history is not read; a row without
        // a house waybill keeps the start it has.
        if (!e.hawb.trimmed().isEmpty()) e.startFrom = values::Str(printed::NextStartPiece(e.mawb));
        return true;
    }
    // The pair's history is read once for the row: its start piece and its print.
    request.known.reset();
    // Because `known` was reset, a blank waybill cannot leave the previous row's pair behind,
    // whose label count Print would otherwise use in its checks.
    if (!e.mawb.trimmed().isEmpty()) {
        request.known = printed::PairStartOf(e.mawb, e.hawb);
        e.startFrom = values::Str(request.known->nextStart);
    }
    if (view.focusQuantity) view.focusQuantity();
    return true;
}

}  // namespace masterhouse
