#pragma once
// The batch 4"x5" house window of the printer-driver road ("Print House Only "4x5"
// Label" with a queue): the entry panel of frmHouse45ocx, houses saved one by one
// into the window's queue (tmp_househawb under its name and the staff member),
// picked back, changed or deleted in the grid, and printed in one run. The run
// numbers each queued house from its print history by its full key, draws its
// labels on the installed printer whose name carries "4x5" and records them; a
// house leaves the queue only with the history of all its labels. "Reprint" draws
// a printed range of the house in the fields again.
#include "labels/common/window/House45Windowocx.h"

class frmHouse45ocxGrid : public House45Windowocx {
    Q_OBJECT
public:
    explicit frmHouse45ocxGrid(QWidget* parent = nullptr);
};
