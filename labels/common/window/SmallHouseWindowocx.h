#pragma once
// The small house window of the printer-driver road, one class for the windows
// whose differences are data (SmallHouseSize): the 4"x3" (with the house barcode),
// 4"x2" and 4"x1.65" house windows and, with a queue added, their batch forms. Each
// draws a run of identical labels of its size on the installed printer whose name
// carries the size tag and records the print; no piece numbers, gross weight or
// reprint. The windows' own descriptions and registrations live in their folders.
#include "labels/common/window/HouseWindowocx.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/families/SmallHouse.h"

#include <functional>

struct SmallHouseSize {
    housewindow::HouseWindowSpec window;
    const char* tag;             // the printer name tag ("4x3": "4x3" or "4X3")
    double labelLength;          // inches, for the history
    drawn::LabelLayout (*layout)();
    // The 4"x2" run looks for its printer before the quantity check and says that
    // no printer was found only after it.
    bool printerBeforeQty;
};

class SmallHouseWindowocx : public HouseWindowocx {
    Q_OBJECT
public:
    explicit SmallHouseWindowocx(const SmallHouseSize& size, QWidget* parent = nullptr);

    virtual void cmdPrintNew_Click();

protected:
    // For a window that adds controls of its own: only the common ones are built,
    // and the subclass calls finish().
    struct BuildOnly {};
    SmallHouseWindowocx(const SmallHouseSize& size, BuildOnly, QWidget* parent);

    // The size's label as the family's drawn print takes it.
    smallhouse::DrawnSize drawnSize() const;
    const SmallHouseSize& size;
};
