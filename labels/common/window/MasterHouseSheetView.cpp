/*
 * Holds the current sheet row in memory as an entry and waybill texts, and writes them to the
 * window's boxes only when show() is called. The hooks given to the rows record a new waybill and
 * where the focus should go; the next show() or the next print carries that focus out. run() ties
 * the row reader, the family's print procedure and the screen together on the one shared entry.
 */
#include "MasterHouseSheetView.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseControls.h"
#include "labels/common/window/WaybillBoxes.h"
#include "core/Activity.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/window/MasterHouseRules.h"
#include "core/StaffAccount.h"
#include "platform/ui/Ui.h"

namespace entry {

MasterHouseSheetView::MasterHouseSheetView(MasterHouseControls& c, MawbBoxes& m)
    : entry(c.readEntry()), waybill(m.texts()), controls(c), mawb(m)
{
}

void MasterHouseSheetView::takeWhole(const QString& text)
{
    // Only this step sets `changed`, so until a row has taken its waybill show() leaves the boxes
    // as the user had them. The text goes into both copies because show() writes the waybill boxes
    // and the entry's controls separately.
    waybill.whole = text;
    entry.mawb = text;
    changed = true;
}

void MasterHouseSheetView::focusPast(masterhouse::WaybillPart part)
{
    // A part without a box leaves the earlier focus target standing.
    if (QWidget* box = mawb.part(part)) {
        focusFrom = box;
        focusBox = nullptr;
    }
}

void MasterHouseSheetView::focusTo(QWidget* box)
{
    // At most one of the two targets is set, so the last call wins.
    focusBox = box;
    focusFrom = nullptr;
}

void MasterHouseSheetView::applyFocus()
{
    // The row has run the checks its writing needs: the box left runs none.
    if (focusBox) FocusWithoutLeaving(focusBox);
    else if (focusFrom) MoveFocusOnWithoutLeaving(focusFrom);
    // Forgotten once applied, or a later show() would pull the focus back from wherever it has
    // gone since.
    focusBox = focusFrom = nullptr;
}

void MasterHouseSheetView::show()
{
    if (changed) {
        mawb.show(waybill);
        controls.showEntry(entry);
    }
    applyFocus();
}

masterhouse::SheetView MasterHouseSheetView::hooks(QWidget* window, const QString& windowName, QWidget* quantityBox)
{
    // The hooks hold `this`, so the view must outlive the SheetView and the rows that use it.
    masterhouse::SheetView v;
    v.takeWhole = [this](const QString& text) { takeWhole(text); };
    v.focusPast = [this](masterhouse::WaybillPart part) { focusPast(part); };
    if (quantityBox) v.focusQuantity = [this, quantityBox] { focusTo(quantityBox); };
    v.say = [](const QString& m) { ui::MsgBox(m); };
    v.destination = [this, window, windowName](const QString& dest, bool* stop) {
        return tellUnknownDestination(window, windowName, dest, stop);
    };
    return v;
}

void MasterHouseSheetView::run(sheetrun::RowReader<masterhouse::Entry>& rows, const masterhouse::PrintRequest& request,
                               QWidget* window, labels::PrintTalk& talk)
{
    // The procedure speaks through the run's talk, which tells the refusals held
    // before anything the row says or asks.
    const sheetrun::RowPrintTalk<masterhouse::Entry> print = [&](masterhouse::Entry& e, labels::PrintTalk& said) {
        applyFocus();
        RunGuard run;
        return masterhouse::Print(e, said, request);
    };
    sheetrun::Screen screen{[this] { show(); }, [](const QString& m) { ui::MsgBox(m); },
                            [window](const labels::PrintResult& r) { ShowPrintResult(window, r); }};
    sheetrun::Run<masterhouse::Entry>(rows, print, talk, entry, screen, [](masterhouse::Entry& e, const labels::PrintResult& r) {
        // A result without a next start leaves the entry's start as it was.
        if (r.nextStart) e.startFrom = values::Str(*r.nextStart);
    });
}

bool MasterHouseSheetView::tellUnknownDestination(QWidget* window, const QString& windowName, const QString& dest,
                                                  bool* stop)
{
    *stop = false;
    // False leaves the telling to the row's print: the code is known, or the user may not add one.
    if (DestinationKnown(dest.trimmed()) || RoleOf(CurrentUserType) != UserRole::Superior) return false;
    show();
    bool adding = false;
    // When the user declines to add the code, `adding` stays false and `*stop` too, so the run
    // goes on with the destination already told.
    CheckCodeText(window, windowName, dest, "DO YOU WANT TO ADD THIS DEST. ? ", &adding);
    if (adding) {
        ui::MsgBox(SheetRunStoppedForCode);
        *stop = true;
    }
    return true;
}

}  // namespace entry
