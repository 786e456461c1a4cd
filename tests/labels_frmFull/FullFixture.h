#pragma once
// The 4"x5" master-with-house window on the shared window fixture; the other modal
// dialogs it opens are answered through `dialog`.
#include "MasterHouseWindowFixture.h"
#include "OtherDialogs.h"
#include "labels/language/frmFull/frmFull.h"

#include <QRadioButton>

void register_labels_frmFull();

struct FullFixture : MasterHouseWindowFixture<frmFull>, OtherDialogs {
    explicit FullFixture(bool emptySettings = false) : MasterHouseWindowFixture("frmFull", register_labels_frmFull)
    {
        if (emptySettings) inst.exec("DELETE FROM tbl_Setting");
    }
    ~FullFixture()
    {
        windows::unload(windowName);
        windows::unload("FrmReprint");
    }
};
