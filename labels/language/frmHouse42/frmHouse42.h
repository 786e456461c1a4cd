#pragma once
// The 4"x2" house label window of the printer-language road.
#include "labels/common/window/SmallHouseWindow.h"

class frmHouse42 : public SmallHouseWindow {
    Q_OBJECT
public:
    explicit frmHouse42(QWidget* parent = nullptr) : SmallHouseWindow(smallhouse::Size::S42, parent) {}
};

void register_labels_frmHouse42();
