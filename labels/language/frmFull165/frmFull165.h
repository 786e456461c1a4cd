#pragma once
// The 4"x1.65" master-with-house window with the master barcode, printer-language
// road: one master waybill with one house waybill, the master total in the barcode
// and the first piece on the readable line, numbered after the master's highest
// piece, recorded in the print history, reprinted by range, or printed row by row
// from a sheet. The entry side and the runs are the family's (MasterHouse165Window).
#include "labels/common/window/MasterHouse165Window.h"

class frmFull165 : public MasterHouse165Window {
    Q_OBJECT
public:
    explicit frmFull165(QWidget* parent = nullptr);
};
