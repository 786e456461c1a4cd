#pragma once
// The batch 4"x5" house window of the printer-driver road ("Print House Only "4x5"
// Label" with a queue): the entry panel of frmHouse45ocx, houses saved one by one
// into the window's queue (tmp_househawb under its name and the staff member),
// picked back, changed or deleted in the grid, and printed in one run. The run
// numbers each queued house from its print history by its full key, draws its
// labels on the installed printer whose name carries "4x5" and records them; a
// house leaves the queue only with the history of all its labels. "Reprint" draws
// a printed range of the house in the fields again.
#include "House45Windowocx.h"
#include "labels/common/window/HouseQueue.h"

class QTableView;

class frmHouse45ocxGrid : public House45Windowocx {
    Q_OBJECT
public:
    explicit frmHouse45ocxGrid(QWidget* parent = nullptr);
    ~frmHouse45ocxGrid() override;

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTableView* gridHAWB = nullptr;

    // The remembered values, then the window's own switches, then the family's
    // extra-box switch over them.
    void InitalControlValues() override;

    // "PRINT": the batch run over the queue, or the reprint of the house in the fields.
    void cmdPrintNew_Click();
    // One queued house, loaded into the fields, through the family's procedure:
    // what the printer took written through `taken`. Nothing is shown.
    labels::PrintResult PrintQueuedHouse(const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken);

protected:
    void hawbLeft() override;
    void houseKeyMayHaveChanged() override;

private:
    void showHouseStart();
    void applyOwnSwitches();
    void lockForRun(bool on);

    housequeue::HouseQueue* houses = nullptr;
    // The house key last looked up for Start From.
    QString hawbTag;
};
