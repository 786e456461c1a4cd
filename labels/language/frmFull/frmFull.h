#pragma once
// The 4"x5" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables, printed as
// numbered labels, recorded in the print history, reprinted by range in copies, or
// printed row by row from a spreadsheet.
#include "labels/common/window/MasterHouseWindow.h"

class frmFull : public MasterHouseWindow {
    Q_OBJECT
public:
    explicit frmFull(QWidget* parent = nullptr);

private:
    // The remembered typed house part is held to the rest of 15 after the remembered prefix.
    void restoreValues() override;
};
