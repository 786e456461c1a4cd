#pragma once
// The printer-driver print of a 4"x5" master-with-house entry, one for the
// single-entry window (frmFullocx) and the batch window (frmFullocxGrid): the
// checks PRINT makes before anything is drawn, the labels drawn from the entry on
// the installed "4x5" printer (each label a job of its own), and the pair's history
// rows of exactly the labels the spooler took.
#include "core/history/HistoryValues.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/families/DrawnEntries.h"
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
    // The entry the checks look at, read again after the print or reprint checks
    // (a reprint's range sets its quantity): the window's boxes, or a queued row.
    std::function<Entry()> entry;
    // The waybill number and its already-printed question; false stops (the
    // window has put the focus where it belongs).
    std::function<bool()> checkMawb;
    // Clears the window's reprint range before the print or reprint checks.
    std::function<void()> clearRange;
    // The window's NewPrint and newRePrint: "exit" stops.
    std::function<QString()> newPrint;
    std::function<QString()> newRePrint;
};

// The checks of a printer-driver master-with-house print of `steps.entry` (problems
// focus the boxes of `window`), in their order: the member's checks before a print (the house total against the
// master total, the master total against 9999), the waybill, the quantity against the totals with the window's
// NewPrint (or newRePrint), the totals again, the label printer carrying "4x5"
// (made current) and the quantity box. Each refusal has shown its message.
enum class DriverCheck { Pass, Refused, NoPrinter };
DriverCheck DriverPrintChecksPass(QWidget* window, bool reprint, const DriverPrintSteps& steps);

// The values of the report row of `printed` labels of the entry.
history::HistoryValues DriverReportValues(const Entry& e, qint32 printed);

// The rows of a new print of `printed` labels from piece `first` (the pair's
// PRINTREC and PRINTRECBAK rows and the report row), or of a reprint (the pair's
// PRINTREC row counts them again, MTPCS unchanged, and the report row). Throws
// db::Error; the pair's last piece afterwards (0 for a reprint).
qint64 WriteDriverPairRows(const Entry& e, bool reprint, qint32 first, qint32 printed);

struct DrawnPairRun {
    drawn::DrawnRunResult run;
    qint64 last = 0;  // the pair's last piece once the print was recorded
};
// Composes `count` labels of the entry numbered from `first`, takes their history
// (with `alsoWrite` of the labels taken, in the same transaction) and hands them
// one by one to the current printer; failures are shown there.
DrawnPairRun PrintMasterHouseLabels(const Entry& e, bool reprint, qint32 first, qint32 count,
                                    const std::function<void(int taken)>& alsoWrite = {});

}  // namespace masterhouse
