#pragma once
// The 4"x3" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables and printed
// with the master total in place of piece numbers. It keeps no print history: the
// same entry prints any number of times, and its field values are remembered
// after each run that reached the printer.
#include "labels/common/window/MasterHouseWindow.h"

#include <QWidget>

class frmFull43 : public MasterHouseWindow {
    Q_OBJECT
public:
    explicit frmFull43(QWidget* parent = nullptr);
    ~frmFull43() override;

    // The visible PRINT button: the whole print procedure.
    void CmdNewPrint_Click() override;

private:
    // Only the stored rows the window finds are read, and only those are written back.
    void restoreValues() override;
    // No print history, so no start piece.
    void nextStart() override {}
    bool CheckPrintInput();
    int SaveControlValues();
};
