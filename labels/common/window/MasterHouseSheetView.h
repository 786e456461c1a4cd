#pragma once
// What a master-with-house window shows while a sheet run goes: each row is made
// into its entry first (labels/common/families/MasterHouseEntry.h) and printed
// from it; the boxes only show the last row written, at the pacer's rate and when
// the run ends, together with the waybill boxes and the focus the row's writing
// would have left.
#include "core/PrintTalk.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseSheet.h"

class QWidget;

namespace entry {

struct MasterHouseControls;
class MawbBoxes;

class MasterHouseSheetView {
public:
    // Starts from what `controls` and `mawb` show now.
    MasterHouseSheetView(MasterHouseControls& controls, MawbBoxes& mawb);

    masterhouse::Entry entry;          // the last row written, as the boxes would hold it
    masterhouse::WaybillTexts waybill; // the waybill boxes

    // The whole waybill box takes `text` (the run's first step of a row).
    void takeWhole(const QString& text);
    // The focus moves on from the part box that was filled last, if any.
    void focusPast(masterhouse::WaybillPart part);
    // The focus goes to `box`.
    void focusTo(QWidget* box);
    // Moves the focus where the rows so far left it (before a print may move it).
    void applyFocus();
    // Puts the entry and the waybill into the boxes and applies the focus.
    void show();
    // The hooks through which the family's sheet rows reach this view: the
    // messages as boxes of `window`, a destination DEST lacks told as
    // tellUnknownDestination tells it, the focus after a written row in
    // `quantityBox` when one is given.
    masterhouse::SheetView hooks(QWidget* window, const QString& windowName, QWidget* quantityBox = nullptr);
    // A row's destination that DEST lacks is said once, by the row's print; but a
    // Superior user is told now, with the row in the boxes, and asked whether to
    // add it. True when it was told; `*stop` when the window was hidden to add it
    // (the run ends there, and says so).
    // Runs the sheet's `rows` through the family's print procedure as `request`
    // tells it: each row printed with the focus the rows before it left, what it
    // gives back shown in `window`, the entry's start after its labels.
    void run(sheetrun::RowReader<masterhouse::Entry>& rows, const masterhouse::PrintRequest& request, QWidget* window,
             labels::PrintTalk& talk);
    bool tellUnknownDestination(QWidget* window, const QString& windowName, const QString& dest, bool* stop);

private:
    MasterHouseControls& controls;
    MawbBoxes& mawb;
    bool changed = false;
    QWidget* focusFrom = nullptr;
    QWidget* focusBox = nullptr;
};

}  // namespace entry
