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

private:
    void placeControls();

    smallhouse::Size labelSize;
};
