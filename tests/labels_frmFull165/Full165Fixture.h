#pragma once
// The 4"x1.65" master-with-house window with the master barcode.
#include "MasterHouse165Fixture.h"
#include "labels/language/frmFull165/frmFull165.h"

void register_labels_frmFull165();

struct Full165Fixture : MasterHouse165Fixture<frmFull165> {
    Full165Fixture() : MasterHouse165Fixture("frmFull165", register_labels_frmFull165) {}
};
