#pragma once
// The 4"x1.65" house label window of the printer-language road.
#include "labels/common/window/SmallHouseWindow.h"

class frmHouse41 : public SmallHouseWindow {
    Q_OBJECT
public:
    explicit frmHouse41(QWidget* parent = nullptr) : SmallHouseWindow(smallhouse::Size::S41, parent) {}
};

void register_labels_frmHouse41();
