/*
 * Runs the single-house window on a size description: the constructor builds and wires the
 * controls, and PRINT reads the entry, prints it as a drawn label and shows the result. The
 * description is held by reference and has to outlive the window.
 */
#include "SmallHouseWindowocx.h"

#include "core/Activity.h"
#include "labels/common/window/HouseBoxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

SmallHouseWindowocx::SmallHouseWindowocx(const SmallHouseSize& s, QWidget* parent)
    : HouseWindowocx(s.window, parent), size(s)
{
    build();
    finish({txtCom_name, cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtDepa, txtPQty,
            cmdPrintNew, cmdExit});
    connect(cmdPrintNew, &QPushButton::clicked, this, &SmallHouseWindowocx::cmdPrintNew_Click);
}

// cmdPrintNew is not connected here, so the subclass connects it as well as calling finish().
SmallHouseWindowocx::SmallHouseWindowocx(const SmallHouseSize& s, BuildOnly, QWidget* parent)
    : HouseWindowocx(s.window, parent), size(s)
{
    build();
}

void SmallHouseWindowocx::cmdPrintNew_Click()
{
    runSinglePrint([this] {
        // The idle time-out waits until the print's messages have been read.
        RunGuard guard;
        showResult(smallhouse::PrintDrawnHouse(entry(), drawnSize(), talk()));
    });
}

smallhouse::DrawnSize SmallHouseWindowocx::drawnSize() const
{
    return {QString::fromLatin1(size.tag), size.labelLength, size.layout, size.printerBeforeQty};
}
