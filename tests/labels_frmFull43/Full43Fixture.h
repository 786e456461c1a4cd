#pragma once
// The 4"x3" master-with-house window on the shared window fixture.
#include "MasterHouseWindowFixture.h"
#include "labels/language/frmFull43/frmFull43.h"

void register_labels_frmFull43();

struct Full43Fixture : MasterHouseWindowFixture<frmFull43> {
    Full43Fixture() : MasterHouseWindowFixture("frmFull43", register_labels_frmFull43) {}

    // The shared job with the house total printed too.
    void fillJob(const QString& hawb = "A1", const QString& qty = "5")
    {
        MasterHouseWindowFixture::fillJob(hawb, qty);
        check("chkHTOTALP")->setChecked(true);
    }
};
