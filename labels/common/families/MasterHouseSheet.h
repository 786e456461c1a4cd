#pragma once
// The sheet run's rows of the master-with-house labels on the printer-language
// road (the sheet "masterhouse" of the 4"x5" window frmFull and of the 4"x1.65"
// windows): each data row read once, the waybill cell written into the split
// waybill as its boxes' own rules do, the row's cells over the entry of the row
// before, and what the row's print is told beside its entry (the pair's history
// read once for the row, a destination already told). A window follows the rows
// through the hooks of SheetView; a run with no window gives none.
#include "MasterHouseEntry.h"
#include "MasterHousePrint.h"
#include "labels/common/engine/SheetRun.h"

#include <QString>
#include <functional>
#include <optional>

namespace sheet { class Table; }

namespace masterhouse {

// Opens the sheet "masterhouse" of `fileName` for `member`'s run (Full or
// Full165; the 4"x1.65" windows refuse a sheet with no rows). Throws sheet::Error.
sheet::Table OpenSheet(const QString& fileName, Member member);

// A master-with-house sheet row as ReadSheetRow took it: a waybill cell shorter
// than eight characters ends the run with "Invalid MAWB#<cell>" in `message`
// (EndsRun); otherwise a refusal of SheetWaybillRefusal, then `cellRefusal` (a
// count or weight cell that holds no number), then one of SheetCountsRefusal,
// refuses the row (Refused); else Taken.
sheetrun::RowTaken TakeRow(const Entry& row, QString& message, const std::optional<QString>& cellRefusal = std::nullopt);

// How a window follows the rows of a run.
struct SheetView {
    // The whole waybill box takes the row's cell (a row's first step).
    std::function<void(const QString& whole)> takeWhole;
    // The focus moves on from the waybill part filled last.
    std::function<void(WaybillPart)> focusPast;
    // The focus goes to the print quantity once the row is written (frmFull).
    std::function<void()> focusQuantity;
    // A message the row's writing shows at once, as the boxes' own rules do.
    std::function<void(const QString&)> say;
    // The row's destination, once the row is written: true when it was told
    // already (a Superior was asked whether to add it); `*stop` when the run ends
    // there (the window was hidden to add it).
    std::function<bool(const QString& dest, bool* stop)> destination;
};

// The rows of the sheet as the member's entries: each row is taken over the entry
// of the row before (the first over the window's entry when the run starts), its
// waybill written into `waybill` (the split boxes as the run left them).
class SheetRows final : public sheetrun::RowReader<Entry> {
public:
    // `boxes`: which cells the window's boxes take; `request`: the print request of
    // the run (member, label, run port), which each row completes.
    SheetRows(const sheet::Table& t, const SheetRowBoxes& boxes, WaybillTexts& waybill, PrintRequest& request,
              SheetView view = {});
    int rowCount() const override;
    sheetrun::RowTaken take(int row, Entry& e, QString& message) override;
    bool complete(int row, Entry& e) override;
    // The run ended on the sheet's structure or on a destination a Superior added.
    bool endedOnStructure() const { return structure; }

private:
    bool barcodeUnit() const { return request.member == Member::Full165; }
    // Every new text of the whole waybill says whether it was printed as master
    // only, as the box's change does; the start piece follows the last of them.
    void wholesChanged(Entry& e, const QStringList& wholes) const;

    const sheet::Table& t;
    const SheetRowBoxes boxes;
    WaybillTexts& waybill;
    PrintRequest& request;
    SheetView view;
    // The row as take() read it; complete() writes it over the entry.
    Entry read;
    bool structure = false;
};

}  // namespace masterhouse
