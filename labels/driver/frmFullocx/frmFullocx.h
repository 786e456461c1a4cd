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

    // The checks of a new print of `e` (the boxes as PRINT read them): the master,
    // the print procedure's rules, the house and the pair's new labels.
    QString NewPrint(const masterhouse::Entry& e) override;
    // The checks of a reprint of `e` (the master, the forwarder, the house) and the
    // reprint range dialog.
    QString newRePrint(const masterhouse::Entry& e) override;
    // The master part; shows its message.
    bool CH_MASTER(const masterhouse::Entry& e);

private:
    // The house waybill does not narrow the look-up: every house of a master shares
    // one run of pieces.
    void nextStart() override;
    // Loading gives the start piece only with a remembered house waybill.
    void nextStartOnLoading() override;
};
