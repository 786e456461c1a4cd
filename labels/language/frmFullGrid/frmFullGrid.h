#pragma once
// The batch 4"x5" master-with-house window of the printer-language road: one
// master waybill with a queue of houses (tmp_hawb) entered in a grid, checked as a
// whole and printed in one run, each house as numbered labels recorded in the
// print history; a printed house's piece range can be reprinted.
#include "labels/common/engine/BatchRun.h"
#include "labels/common/window/MasterHouseGrid.h"
#include "labels/common/window/MasterHouseWindow.h"

#include <QWidget>

class QLineEdit;

class frmFullGrid : public MasterHouseWindow {
    Q_OBJECT
public:
    explicit frmFullGrid(QWidget* parent = nullptr);
    ~frmFullGrid() override;

    // The visible PRINT button: the batch run, or the reprint of the house in the
    // fields.
    void CmdNewPrint_Click() override;
    // 1: the master and every queued house pass; 0: the master or the queue as a
    // whole fails; -1: a queued house fails (it is in the house fields and, when
    // `failing` is given, copied there).
    int ValidateHouseBatch(batch::QueuedHouse* failing = nullptr);
    // Prints the house in the fields (`queued`: its queue row; its history writer
    // records through `taken` that the printer took the row's labels). Printed: its
    // labels went out and were recorded, and the house left the queue with its rows.
    labels::PrintResult cmdPrint_Click(const batch::QueuedHouse& queued, const batchrun::TakenWriter& taken);

    batch::MasterHouseQueue& queue() { return grid().queue(); }

private:
    // The queue's pieces follow the master: the whole queue is renumbered.
    void nextStart() override;
    // The master destination is not copied into the house destination; a blank
    // house destination or departure is accepted.
    void validateDest(bool& cancel, bool* adding = nullptr) override;
    void validateHdest(bool& cancel) override;
    void validateDepa(bool& cancel) override;
    // The leave-field check of the house destination and the departure: blank is
    // accepted, a code DEST lacks is refused (a Superior user may add it).
    void validateCode(QLineEdit* box, const QString& missing, const QString& addQuestion, bool& cancel);
};
