#pragma once
// The three small house windows of the printer-language road, registered once a
// test program and opened by name as the program loads them.
#include "core/WindowRegistry.h"
#include "labels/common/window/SmallHouseWindow.h"
#include "labels/language/frmHouse41/frmHouse41.h"
#include "labels/language/frmHouse42/frmHouse42.h"
#include "labels/language/frmHouse43/frmHouse43.h"

inline void registerSmallHouseWindows()
{
    static const bool registered = [] {
        register_labels_frmHouse41();
        register_labels_frmHouse42();
        register_labels_frmHouse43();
        return true;
    }();
    Q_UNUSED(registered);
}

inline SmallHouseWindow* openSmallHouse(const QString& name)
{
    return qobject_cast<SmallHouseWindow*>(windows::load(name));
}
