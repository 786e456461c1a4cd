/*
 * Registers the 4"x5" master-only window by name and marks it a child.
 */
#include "frmMaster.h"

#include "core/WindowRegistry.h"

void register_labels_frmMaster()
{
    windows::registerWindow("frmMaster", [] { return new frmMaster; });
    windows::markChild("frmMaster");
}
