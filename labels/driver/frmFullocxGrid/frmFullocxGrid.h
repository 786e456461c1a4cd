#pragma once
// The batch 4"x5" master-with-house window of the printer-driver road ("Print
// Master And House"): one master waybill typed in three boxes (prefix, serial,
// check digit beside the computed one) with a queue of houses (tmp_hawb) entered in
// a grid, checked as a whole and drawn in one run on the installed printer whose
// name carries "4x5", each label a job of its own; every house the spooler took
// whole is recorded in the print history and leaves the queue with its rows. A
// printed house's piece range can be reprinted through FrmReprintocx.
#include "labels/common/window/MasterHouseDriverWindow.h"
#include "labels/common/window/MasterHouseGrid.h"

#include <QString>

class frmFullocxGrid : public MasterHouseDriverWindow {
    Q_OBJECT
public:
    explicit frmFullocxGrid(QWidget* parent = nullptr);
    ~frmFullocxGrid() override;

    // The checks of a new print of the house `e` (a queued row under the master in
    // the boxes): "exit" stops it.
    QString NewPrint(const masterhouse::Entry& e) override;
    // The checks of a reprint of the house `e` in the fields and the reprint range
    // dialog: "" once a range was confirmed (intFrom, intPQty), otherwise "exit".
    QString newRePrint(const masterhouse::Entry& e) override;

    // PRINT: the batch run of the queue, or the reprint of the house in the fields.
    void cmdPrintNew_Click() override;
    // 1: the master and every queued house pass; 0: the master or the queue as a
    // whole fails; -1: a queued house fails (it is in the house fields and, when
    // `failing` is given, copied there). Writes nothing.
    int ValidateHouseBatch(batch::QueuedHouse* failing = nullptr);

    // Draws a new print of the queued row `queued` (the boxes only show it), whose
    // history writer records through `taken` what the spooler took, or (without
    // one) a reprint of a range the reprint dialog accepts of the house in the
    // fields. The end as the drawn run gave it (NotPrinted: a check refused it and
    // said so; Stopped without a problem: no label printer), with what it tells.
    labels::PrintResult PrintHouseRow(const batch::QueuedHouse* queued, const batchrun::TakenWriter& taken = {});

    batch::MasterHouseQueue& queue() { return grid().queue(); }

private:
    // The queue's pieces follow the master: the whole queue is renumbered.
    void nextStart() override;
    // A database failure while the queue is renumbered is said.
    void waybillChanged(const QString& whole) override;
    // Loading renumbers the remembered master's queue.
    void nextStartOnLoading() override;
    void runBatch();
};
