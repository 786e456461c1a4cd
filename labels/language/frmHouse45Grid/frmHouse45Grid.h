#pragma once
// The batch 4"x5" house window of the printer-language road: houses queued in a
// grid, each numbered from its print history, printed in one run, each house as
// piece-numbered labels recorded in the print history; a piece range of the house
// in the fields can be reprinted through frmReprint45.
#include "labels/common/window/HouseGridWindow.h"

class frmHouse45Grid : public HouseGridWindow {
    Q_OBJECT
public:
    explicit frmHouse45Grid(QWidget* parent = nullptr);
};

void register_labels_frmHouse45Grid();
