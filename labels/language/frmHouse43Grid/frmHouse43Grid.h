#pragma once
// The batch 4"x3" house window of the printer-language road: houses queued in a
// grid and printed in one run, each as 4"x3" house labels without piece numbers,
// recorded in the print history.
#include "labels/common/window/HouseGridWindow.h"

class frmHouse43Grid : public HouseGridWindow {
    Q_OBJECT
public:
    explicit frmHouse43Grid(QWidget* parent = nullptr);
};

void register_labels_frmHouse43Grid();
