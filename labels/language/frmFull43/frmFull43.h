#pragma once
// The 4"x3" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables and printed
// with the master total in place of piece numbers. It keeps no print history: the
// same entry prints any number of times, and its field values are remembered
// after each run that reached the printer.
#include "labels/common/families/MH43Catalogue.h"

#include "labels/common/window/MasterHouseWindow.h"

#include <QWidget>

class frmFull43 : public MasterHouseWindow {
    Q_OBJECT
public:
    explicit frmFull43(QWidget* parent = nullptr);
    ~frmFull43() override;

    // Restores the remembered values, applies the 4"x5" family's layout switches
    // and the HAWB prefix.
    void InitalControlValues() override;
    // The visible PRINT button: the whole print procedure.
    void CmdNewPrint_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void attachRules();
    void applySwitches();
    bool CheckPrintInput();
    int SaveControlValues();
};
