/*
 * Registers the 4"x3" house window by name, as a child window.
 */
#include "frmHouse43.h"

#include "core/WindowRegistry.h"

void register_labels_frmHouse43()
{
    windows::registerWindow(QStringLiteral("frmHouse43"), [] { return new frmHouse43; });
    windows::markChild(QStringLiteral("frmHouse43"));
}
