#pragma once
// The 4"x5" master-with-house window of the printer-driver road ("Print Master And
// House"): one master waybill typed in three boxes (prefix, serial, check digit
// beside the computed one) with one house waybill, checked against the reference
// tables, drawn as numbered labels with the master and the house barcode on the
// installed printer whose name carries "4x5", reprinted by range through
// FrmReprintocx, and recorded in the pair's history rows, whose pieces continue the
// whole master's.
#include "labels/common/window/MasterHouseDriverWindow.h"

#include <QString>

class frmFullocx : public MasterHouseDriverWindow {
    Q_OBJECT
public:
    explicit frmFullocx(QWidget* parent = nullptr);
    ~frmFullocx() override;

    // The checks of a new print: "exit" stops PRINT, "" lets it go on.
    QString NewPrint();
    // The checks of a reprint and the reprint range dialog: "" once a range was
    // confirmed (intFrom, intPQty), otherwise "exit".
    QString newRePrint();
    // The master part; shows its message.
    bool CH_MASTER();

    void cmdPrintNew_Click() override;

private:
    void nextStartOnLoading() override;
    void awbChanged(const QString& text);
    // Draws the run and records the labels the spooler took.
    void drawAndRecord(bool reprint);
};
