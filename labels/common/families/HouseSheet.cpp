/*
 * Feeds the rows of an opened house sheet to a print run, one reader for the small labels and one
 * for house45. Each take builds a row over the window's current entry, shows it, then tells the
 * run whether it was taken or refused; the house45 reader can also end the run. Both readers keep
 * a reference to the opened sheet, so it must outlive them.
 */
#include "HouseSheet.h"

#include "Family.h"
#include "House45Label.h"
#include "SmallHouse.h"

#include <QStringList>

namespace smallhouse {

house::HouseSheet OpenSheet(const QString& path, int leastColumns, bool extraRead)
{
    return house::OpenHouseSheet(path, leastColumns,
                                 {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2",
                                  "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "PRINT_QTY"},
                                 {true, true, true, true, extraRead, true, true, true});
}

SheetRows::SheetRows(const house::HouseSheet& hs, const QString& prefix, bool extraRead, house::SheetWindow window)
    : hs(hs), prefix(prefix), extraRead(extraRead), window(std::move(window))
{
}

int SheetRows::rowCount() const { return hs.table.rowCount(); }

sheetrun::RowTaken SheetRows::take(int row, house::SheetRowTaken& r, QString& message)
{
    r = TakeSheetRow(hs.table, row, hs.columns, prefix, window.numberLength(), window.now(), extraRead);
    // Shown before the refusal is returned, so the window also follows refused rows.
    if (window.show) window.show(r);
    message = r.refusal;
    return r.refusal.isEmpty() ? sheetrun::RowTaken::Taken : sheetrun::RowTaken::Refused;
}

}  // namespace smallhouse

namespace house45 {

house::HouseSheet OpenSheet(const QString& path)
{
    return house::OpenHouseSheet(path, labels::House45Family().sheetColumns,
                                 {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2",
                                  "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"});
}

SheetRows::SheetRows(const house::HouseSheet& hs, house::SheetWindow window) : hs(hs), window(std::move(window))
{
    // The opened sheet must hold nine columns, in the order OpenSheet asks for them.
    for (int i = 0; i < 9; ++i) col[i] = hs.columns[i];
}

int SheetRows::rowCount() const { return hs.table.rowCount(); }

sheetrun::RowTaken SheetRows::take(int row, house::SheetRowTaken& r, QString& message)
{
    const house::HouseEntry now = window.now();
    r = TakeSheetRow(house::ReadSheetRow(hs.table, row, col), now, window.numberLength());
    // Cells are checked only for a row not yet refused, so an earlier refusal keeps its message.
    if (!r.stops && r.refusal.isEmpty()) {
        QStringList numbers{"HOUSE_TOTAL_PCS1", "GROSS_WEIGHT", "PRINT_QTY"};
        if (now.hextraShown) numbers.insert(1, "TOTAL_PCS2");
        if (const std::optional<QString> bad = labels::NumberCellRefusal(hs.table, row, numbers)) {
            r.refusal = *bad;
            // Clears the count and weight flags: from AllRowBoxes, 255 becomes 63, and those boxes
            // keep the previous row's values.
            r.shown &= ~unsigned(house::CountBoxes | house::GrossBox);
        }
    }
    if (window.show) window.show(r);
    if (r.stops) {
        // The text goes to `stopped`, and `message` is left untouched.
        stopped = r.refusal;
        return sheetrun::RowTaken::EndsRun;
    }
    if (r.refusal.isEmpty()) return sheetrun::RowTaken::Taken;
    message = r.refusal;
    return sheetrun::RowTaken::Refused;
}

}  // namespace house45
