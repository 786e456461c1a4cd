/*
 * Registers the 4"x1.65" house window by name, as a child window.
 */
#include "frmHouse41.h"

#include "core/WindowRegistry.h"

void register_labels_frmHouse41()
{
    windows::registerWindow(QStringLiteral("frmHouse41"), [] { return new frmHouse41; });
    windows::markChild(QStringLiteral("frmHouse41"));
}
