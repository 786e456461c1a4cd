#pragma once
// The small batch house windows of the printer-language road: frmHouse42Grid
// (4"x2") and frmHouse41Grid (4"x1.65"). They are the batch house window with
// the places, tab order, messages and closing of their own design; each queued
// house prints as the small house label of the window's size and leaves the queue
// together with its history rows, so a refused or failed house stays queued.
// What differs between the two is the description in the source file.
#include "labels/common/families/SmallHouse.h"
#include "labels/common/window/HouseGridWindow.h"

class SmallHouseGridWindow : public HouseGridWindow {
    Q_OBJECT
public:
    explicit SmallHouseGridWindow(smallhouse::Size size, QWidget* parent = nullptr);
    ~SmallHouseGridWindow() override;

    smallhouse::Size size() const { return labelSize; }

protected:
    // The house now in the fields (loaded from the queued `row`) as labels of the
    // window's size; Printed: the labels went out, the history rows were written and
    // the row left the queue, all in the job's one transaction.
    labels::PrintResult PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                         const batchrun::TakenWriter& taken) override;

private:
    void placeControls();

    smallhouse::Size labelSize;
};

// The print of the queued house `row` now in the fields of a small batch window of
// the printer-language road (frmHouse43Grid, frmHouse42Grid, frmHouse41Grid) as
// the size's label: the family's procedure and what it gave back (an error of the
// database as its refusal), shown by the run. The house leaves the queue with its
// history rows, in the job's one transaction.
labels::PrintResult PrintSmallQueuedHouse(HouseGridWindow& window, smallhouse::Size size,
                                          const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken);
