#pragma once
// The small batch house windows of the printer-driver road: frmHouse43ocxgrid
// (4"x3", with the house barcode), frmHouse42ocxGrid (4"x2") and FrmHouse41ocxGrid
// (4"x1.65"), each the shared small batch house window with its size's
// description, printing as the single-entry window of its size does.
#include "labels/common/window/SmallHouseGridWindowocx.h"

const SmallHouseGridSize& House43ocxgrid();
const SmallHouseGridSize& House42ocxGrid();
const SmallHouseGridSize& House41ocxGrid();
