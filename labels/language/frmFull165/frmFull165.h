#pragma once
// The 4"x1.65" master-with-house window with the master barcode, printer-language
// road: one master waybill with one house waybill, the master total in the barcode
// and the first piece on the readable line, numbered after the master's highest
// piece, recorded in the print history, reprinted by range, or printed row by row
// from a sheet. The entry side is the family's (MasterHouse165Window).
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/families/MasterHouse165Window.h"

#include <functional>

class frmFull165 : public MasterHouse165Window {
    Q_OBJECT
public:
    explicit frmFull165(QWidget* parent = nullptr);

    // The print run (the hidden PRINT button's click): the checks, the labels from
    // MH165 / TL_masterhouse200 and the history rows.
    void cmdPrint_Click() override;
    // The reprint run (the hidden REPRINT button's click): the range asked in
    // FrmReprint, the labels from TL_MASTERHOUSE / TL_masterhouse200 and the rows
    // of the reprint.
    void cmdReprint_Click() override;

private:
    // Runs the job with the history rows `history` writes; true when the labels
    // went out and were recorded.
    bool sendLabels(const masterhouse::Entry& entry, mh165::Run run, std::function<void()> history);
};
