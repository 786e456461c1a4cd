#pragma once
// The checks PRINT makes before a printer-driver print of a 4"x5" master-with-house
// entry, one for the single-entry window (frmFullocx) and the batch window
// (frmFullocxGrid); the family's procedure (masterhouse::PrintDrawn) draws and
// records the labels.
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHouseFamily.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace masterhouse {

// What a window adds to the checks of its PRINT.
struct DriverPrintSteps {
    // The family member whose checks PRINT makes first.
    Member member = Member::Fullocx;
    // The entry the checks look at (the window's boxes, or a queued row), read
    // again after the waybill's check (it may set the start piece) and after a
    // reprint's checks (its range dialog sets the quantity).
    std::function<Entry()> entry;
    // The waybill number and its already-printed question; false stops (the
    // window has put the focus where it belongs).
    std::function<bool()> checkMawb;
    // Clears the window's reprint range before the print or reprint checks.
    std::function<void()> clearRange;
    // The window's NewPrint and newRePrint of the entry: "exit" stops.
    std::function<QString(const Entry&)> newPrint;
    std::function<QString(const Entry&)> newRePrint;
};

// The checks of a printer-driver master-with-house print of `e` (problems focus
// the boxes of `window`), in their order: the member's checks before a print (the
// house total against the master total, the master total against 9999), the
// waybill, the quantity against the totals with the window's NewPrint (or
// newRePrint), the totals again, the label printer carrying "4x5" (made current)
// and the quantity box. Each refusal has shown its message. Nothing: the print may
// go on with `e` (after a reprint's checks, the entry as they left it). Otherwise
// the refused print's end: NotPrinted, or Stopped when there is no label printer
// (the houses after it would meet the same).
std::optional<labels::PrintResult> DriverPrintRefusal(QWidget* window, bool reprint, const DriverPrintSteps& steps,
                                                      Entry& e);

}  // namespace masterhouse
