#pragma once
// The batch 4"x5" master-with-house window of the printer-language road: one
// master waybill with a queue of houses (tmp_hawb) entered in a grid, checked as a
// whole and printed in one run, each house as numbered labels recorded in the
// print history; a printed house's piece range can be reprinted.
#include "labels/common/window/MasterHouseQueue.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/MasterHouseWindow.h"
#include "labels/common/window/ReprintFacts.h"

#include <QWidget>

class QLineEdit;

class frmFullGrid : public MasterHouseWindow, public ReprintCallerWindow {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    explicit frmFullGrid(QWidget* parent = nullptr);
    ~frmFullGrid() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings, and renumbers the remembered master's queue.
    void InitalControlValues() override;
    bool CH_MASTER();

    // The visible PRINT button: the batch run, or the reprint of the house in the
    // fields.
    void CmdNewPrint_Click();
    // 1: the master and every queued house pass; 0: the master or the queue as a
    // whole fails; -1: a queued house fails (it is in the house fields and, when
    // `failing` is given, copied there).
    int ValidateHouseBatch(batch::QueuedHouse* failing = nullptr);
    // Prints the house in the fields (`queued`: its queue row; its history writer
    // records through `taken` that the printer took the row's labels). Printed: its
    // labels went out and were recorded, and the house left the queue with its rows.
    labels::PrintResult cmdPrint_Click(const batch::QueuedHouse& queued, const batchrun::TakenWriter& taken);
    // Reprints a piece range of the house in the fields.
    void cmdReprint_Click();

    batch::MasterHouseQueue& queue() { return *houses; }

private:
    void build();
    void attachRules();
    void applySwitches();
    void lockForRun(bool on);
    // The leave-field check of the house destination and the departure: blank is
    // accepted, a code DEST lacks is refused (a Superior user may add it).
    void validateCode(QLineEdit* box, const QString& missing, const QString& addQuestion, bool& cancel);

    batch::MasterHouseQueue* houses = nullptr;

};
