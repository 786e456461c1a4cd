/*
 * Registers the 4"x1.65" master-only window by name, marked as a child.
 */
#include "frmMaster165.h"

#include "core/WindowRegistry.h"

void register_labels_frmMaster165()
{
    windows::registerWindow("frmMaster165", [] { return new frmMaster165; });
    windows::markChild("frmMaster165");
}
