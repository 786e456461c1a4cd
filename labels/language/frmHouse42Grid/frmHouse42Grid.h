#pragma once
// The batch 4"x2" house label window of the printer-language road.
#include "labels/common/window/SmallHouseGridWindow.h"

class frmHouse42Grid : public SmallHouseGridWindow {
    Q_OBJECT
public:
    explicit frmHouse42Grid(QWidget* parent = nullptr) : SmallHouseGridWindow(smallhouse::Size::S42, parent) {}
};

void register_labels_frmHouse42Grid();
