#pragma once
// The 4"x1.65" master-with-house window with the forwarder's printer logo,
// printer-language road: the same entry and runs as the barcode window, the label
// carrying the forwarder's logo from the company database in place of its name and
// the first piece in the barcode.
#include "labels/common/window/MasterHouse165Window.h"

class frmTlFull : public MasterHouse165Window {
    Q_OBJECT
public:
    explicit frmTlFull(QWidget* parent = nullptr);
};
