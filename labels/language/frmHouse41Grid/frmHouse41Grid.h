#pragma once
// The batch 4"x1.65" house label window of the printer-language road.
#include "labels/common/window/SmallHouseGridWindow.h"

class frmHouse41Grid : public SmallHouseGridWindow {
    Q_OBJECT
public:
    explicit frmHouse41Grid(QWidget* parent = nullptr) : SmallHouseGridWindow(smallhouse::Size::S41, parent) {}
};

void register_labels_frmHouse41Grid();
