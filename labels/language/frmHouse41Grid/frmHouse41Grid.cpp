/*
 * Registers the batch 4"x1.65" house window by name, as a child window.
 */
#include "frmHouse41Grid.h"

#include "core/WindowRegistry.h"

void register_labels_frmHouse41Grid()
{
    windows::registerWindow(QStringLiteral("frmHouse41Grid"), [] { return new frmHouse41Grid; });
    windows::markChild(QStringLiteral("frmHouse41Grid"));
}
