#pragma once
// The 4"x1.65" master-only window of the printer-language road.
#include "labels/common/window/MasterOnlyWindow.h"

class frmMaster165 : public MasterOnlyWindow {
    Q_OBJECT
public:
    explicit frmMaster165(QWidget* parent = nullptr) : MasterOnlyWindow(master::Size::S165, parent) {}
};
