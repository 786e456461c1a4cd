#pragma once
// The 4"x3" house label window of the printer-language road.
#include "labels/common/window/SmallHouseWindow.h"

class frmHouse43 : public SmallHouseWindow {
    Q_OBJECT
public:
    explicit frmHouse43(QWidget* parent = nullptr) : SmallHouseWindow(smallhouse::Size::S43, parent) {}
};

void register_labels_frmHouse43();
