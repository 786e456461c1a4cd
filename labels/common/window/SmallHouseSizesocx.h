#pragma once
// The descriptions of the small house windows of the printer-driver road:
// frmHouse43ocx ("Print House Only 4"x3" Label", with the house barcode),
// frmHouse42ocx (4"x2") and frmHouse41ocx (4"x1.65"), each the shared small house
// window with its size's description. The forwarder box takes typing and Enter
// looks it up. The batch windows of the same sizes start from these descriptions,
// so they print as these do.
#include "labels/common/window/SmallHouseWindowocx.h"

const SmallHouseSize& House43Size();
const SmallHouseSize& House42Size();
const SmallHouseSize& House41Size();
