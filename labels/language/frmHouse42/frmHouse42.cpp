/*
 * Registers the 4"x2" house window by name, as a child window.
 */
#include "frmHouse42.h"

#include "core/WindowRegistry.h"

void register_labels_frmHouse42()
{
    windows::registerWindow(QStringLiteral("frmHouse42"), [] { return new frmHouse42; });
    windows::markChild(QStringLiteral("frmHouse42"));
}
