#pragma once
// The sheet run of the master-only labels: the sheet "masteronly" opened and its
// columns checked, each data row taken into the family's entry (the waybill cell's
// own checks first, then the airline title of its prefix, the destination as the
// code box holds it and the waybill's next start piece), and each row printed by
// the family's print procedure (PrintNew) through the one sheet run of the engine.
// A window shows the rows in its boxes through the hooks of SheetView; a run with
// no window gives none.
#include "MasterCatalogue.h"
#include "MasterOnlyEntry.h"
#include "core/PrintTalk.h"
#include "labels/common/engine/SheetRun.h"

#include <QString>
#include <functional>
#include <optional>

namespace sheet { class Table; }

namespace master {

// Reads the sheet "masteronly" of `fileName` into `t`: the message that refuses the
// workbook (it cannot be read, holds no rows, too few columns: "Invalid file
// structure.", a column missing), or nothing.
std::optional<QString> OpenSheet(const QString& fileName, sheet::Table& t);

// How a window follows the rows of a run.
struct SheetView {
    // How much of a row the boxes show: the waybill cell and its start piece only
    // (a row refused for its waybill), or the whole row.
    enum class Part { WaybillCell, Whole };
    std::function<void(const Entry&, Part)> show;
    // The row's destination was longer than the code box holds (the box beeps).
    std::function<void()> codeCut;
    // Once the whole row shows: the destination's check as the window makes it for
    // a sheet row; false ends the run there (its window was hidden to add the code).
    std::function<bool(const Entry&)> codeChecked;
};

// The rows of the sheet as the family's entries: each row is taken over the entry
// of the row before (the first over the window's entry when the run starts: its
// switches, the title's print box and the extra box shown).
class SheetRows final : public sheetrun::RowReader<Entry> {
public:
    explicit SheetRows(const sheet::Table& t, SheetView view = {});
    int rowCount() const override;
    sheetrun::RowTaken take(int row, Entry& e, QString& message) override;
    // A prefix with no airline is said through the run's `talk`, after the
    // refusals the run holds.
    using sheetrun::RowReader<Entry>::complete;
    bool complete(int row, Entry& e, labels::PrintTalk& talk) override;
    // How much of the row last read the boxes show.
    SheetView::Part shown() const { return part; }

private:
    const sheet::Table& t;
    SheetView view;
    qint64 next = 0;
    SheetView::Part part = SheetView::Part::Whole;
};

// Runs the sheet `t` on label size `size`: each row taken by SheetRows and printed
// by PrintNew as a sheet row, the parallel port chosen at the first printed row
// serving the rest (`runPort`). The reference rows and settings are read once for
// the run. True when every row was walked.
bool RunSheet(const sheet::Table& t, Size size, const Entry& base, labels::PrintTalk& talk,
              const sheetrun::Screen& screen, QString& runPort, const SheetView& view = {});

}  // namespace master
