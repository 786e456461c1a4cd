#pragma once
// The design row both 4"x1.65" master-with-house windows share (frmFull165 with
// the master barcode, frmTlFull with the forwarder's logo) over MasterHouseWindow:
// the notice for a waybill printed as master only as it is entered, the
// off-screen PRINT and REPRINT buttons through PRINT's checks, the unit's master
// check, one reprint a time, and each run locking the window. A window derives
// from it and names its label.
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/window/MasterHouseWindow.h"

class MasterHouse165Window : public MasterHouseWindow {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        bool upperCaseHouse;     // the typed house part is upper-cased as it is typed
        // A "txthExtra" switch row shows or hides the house extra; `houseExtraExact`
        // reads only that spelling, else any case.
        bool houseExtraExact;
        mh165::Label label;
    };

protected:
    explicit MasterHouse165Window(const Design& design, QWidget* parent = nullptr);
};
