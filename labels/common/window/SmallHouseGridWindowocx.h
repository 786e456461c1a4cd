#pragma once
// The small batch house window of the printer-driver road, one class for the
// windows whose differences are data (SmallHouseGridSize): the entry panel of the
// single-entry window of the size, with the queue below it (tmp_househawb, the
// window's own rows of the logged-in staff member); PRINT draws the whole queue in
// one run, each house as its queue row holds it, as the size's label on the
// installed printer whose name carries the size tag, without a pause between
// houses. A house leaves the queue only together with the history rows of all its
// labels; the houses still queued are named when the run ends.
#include "labels/common/window/SmallHouseWindowocx.h"

class QLabel;

struct SmallHouseGridSize {
    // The entry panel's places and the size's print: tag, label length, layout and
    // where the printer search stands among the checks.
    SmallHouseSize size;
    housewindow::QueuePlaces queuePlaces;
    housewindow::Place LblStatus;                                // on the window; width 0: none
    bool boldFrame;
    housequeue::QueueRules queue;
};

class SmallHouseGridWindowocx : public SmallHouseWindowocx {
    Q_OBJECT
public:
    explicit SmallHouseGridWindowocx(const SmallHouseGridSize& size, QWidget* parent = nullptr);
    ~SmallHouseGridWindowocx() override;

    QLabel* LblStatus = nullptr;

    // Restores the remembered values, then applies the switches kept under the
    // window's own name.
    void InitalControlValues() override;
    // PRINT: the whole queue of the window and staff member in one run.
    void cmdPrintNew_Click() override;

protected:
    // An apostrophe in the house waybill is refused as the box is left.
    void hawbLeft() override;

private:
    void lockForRun(bool on);

    const SmallHouseGridSize& gridSize;
};
