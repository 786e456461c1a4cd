#include "MasterHouseSheetView.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseControls.h"
#include "labels/common/window/WaybillBoxes.h"

namespace entry {

MasterHouseSheetView::MasterHouseSheetView(MasterHouseControls& c, MawbBoxes& m)
    : entry(c.readEntry()), waybill(m.texts()), controls(c), mawb(m)
{
}

void MasterHouseSheetView::takeWhole(const QString& text)
{
    waybill.whole = text;
    entry.mawb = text;
    changed = true;
}

void MasterHouseSheetView::focusPast(masterhouse::WaybillPart part)
{
    if (QWidget* box = mawb.part(part)) {
        focusFrom = box;
        focusBox = nullptr;
    }
}

void MasterHouseSheetView::focusTo(QWidget* box)
{
    focusBox = box;
    focusFrom = nullptr;
}

void MasterHouseSheetView::applyFocus()
{
    // The row has run the checks its writing needs: the box left runs none.
    if (focusBox) FocusWithoutLeaving(focusBox);
    else if (focusFrom) MoveFocusOnWithoutLeaving(focusFrom);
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

}  // namespace entry
