// The small house windows of the printer-driver road, registered by name: each
// the shared small house window with its size's description (SmallHouseSizesocx.h).
#include "core/WindowRegistry.h"
#include "labels/common/window/SmallHouseSizesocx.h"

void register_labels_frmHouseSmallocx()
{
    for (const SmallHouseSize* s : {&House43Size(), &House42Size(), &House41Size()}) {
        const QString name = QString::fromLatin1(s->window.name);
        windows::registerWindow(name, [s] { return new SmallHouseWindowocx(*s); });
        windows::markChild(name);
    }
}
