#pragma once
// The sheet rows of the house labels of the printer-language road: the sheet
// "house45" opened with the columns each family reads, and each data row taken
// once into the entry the window shows, over the window's entry as the row starts
// -- for the small house labels (frmHouse41, frmHouse42, frmHouse43) and the 4"x5"
// house label (frmHouse45). The window shows each row in its boxes through the
// reader's `show`.
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/HouseEntry.h"

#include <QString>
#include <functional>

namespace house {

// How a window follows the rows of a run.
struct SheetWindow {
    // The window's entry as a row starts (the row before's, as the boxes hold it).
    std::function<HouseEntry()> now;
    // How many characters the typed part of the house waybill holds.
    std::function<int()> numberLength;
    // The row as it was taken, refused or not.
    std::function<void(const SheetRowTaken&)> show;
};

}  // namespace house

namespace smallhouse {

// Opens the sheet "house45" of `path` holding at least `leastColumns` columns: the
// forwarder, house waybill, house destination, house total, extra (needed only
// when `extraRead`), its Print switch, departure and quantity.
house::HouseSheet OpenSheet(const QString& path, int leastColumns, bool extraRead);

// The rows of the sheet `hs` behind the window's house prefix `prefix`; the extra
// pieces are read only when `extraRead`. A refused row gives its refusal and the
// run goes on.
class SheetRows final : public sheetrun::RowReader<house::SheetRowTaken> {
public:
    SheetRows(const house::HouseSheet& hs, const QString& prefix, bool extraRead, house::SheetWindow window);
    int rowCount() const override;
    sheetrun::RowTaken take(int row, house::SheetRowTaken& r, QString& message) override;

private:
    const house::HouseSheet& hs;
    const QString prefix;
    const bool extraRead;
    house::SheetWindow window;
};

}  // namespace smallhouse

namespace house45 {

// Opens the sheet "house45" of `path` with the family's columns: the forwarder,
// house waybill, house destination, house total, extra, its Print switch,
// departure, gross weight and quantity.
house::HouseSheet OpenSheet(const QString& path);

// The rows of the sheet `hs`. A count or weight cell that holds a date, a formula
// or the like is no number: the row is refused and its counts never reach their
// boxes. A row the family stops at ends the run; its message is then `stop()`, for
// the window to say as an error once the run has said what it held before it.
class SheetRows final : public sheetrun::RowReader<house::SheetRowTaken> {
public:
    SheetRows(const house::HouseSheet& hs, house::SheetWindow window);
    int rowCount() const override;
    sheetrun::RowTaken take(int row, house::SheetRowTaken& r, QString& message) override;
    const QString& stop() const { return stopped; }

private:
    const house::HouseSheet& hs;
    int col[9];
    house::SheetWindow window;
    QString stopped;
};

}  // namespace house45
