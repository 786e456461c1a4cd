/*
 * Registers the batch 4"x2" house window by name, as a child window.
 */
#include "frmHouse42Grid.h"

#include "core/WindowRegistry.h"

void register_labels_frmHouse42Grid()
{
    windows::registerWindow(QStringLiteral("frmHouse42Grid"), [] { return new frmHouse42Grid; });
    windows::markChild(QStringLiteral("frmHouse42Grid"));
}
