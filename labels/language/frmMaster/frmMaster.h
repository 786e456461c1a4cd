#pragma once
// The 4"x5" master-only window of the printer-language road.
#include "labels/common/window/MasterOnlyWindow.h"

class frmMaster : public MasterOnlyWindow {
    Q_OBJECT
public:
    explicit frmMaster(QWidget* parent = nullptr) : MasterOnlyWindow(master::Size::S45, parent) {}
};
