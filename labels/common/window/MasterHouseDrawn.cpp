/*
 * Runs the checks of a printer-driver PRINT in order and ends at the first refusal; an empty
 * result lets the print go on. The caller's entry is read again where a check may have rewritten
 * the boxes, so later rules and the print itself see the final values.
 */
#include "MasterHouseDrawn.h"

#include "MasterEntry.h"
#include "MasterHouseRules.h"
#include "labels/common/families/MasterHouseRecord.h"
#include "labels/common/window/LabelWindow.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QWidget>

namespace masterhouse {

using values::IsBlank;
using values::Val;
using values::ValInt;

std::optional<labels::PrintResult> DriverPrintRefusal(QWidget* window, bool reprint, const DriverPrintSteps& steps,
                                                      Entry& e)
{
    const auto refused = [](Rule r, const Entry& e) { return !entry::ShowProblem(nullptr, CheckRule(r, e)); };
    const labels::PrintResult notPrinted;
    if (!entry::PrePrintPasses(window, steps.member, e)) return notPrinted;
    if (steps.checkMawb && !steps.checkMawb()) return notPrinted;
    // The waybill's check may have set the start piece.
    e = steps.entry();
    MarkActivity();
    // An earlier reprint's range has to be gone by now: the single-entry PRINT takes a non-zero
    // range quantity as the sign of a reprint, so an old one would turn a plain print into a
    // repeat.
    if (steps.clearRange) steps.clearRange();
    if (!reprint && refused(Rule::QtyWithinMasterBothFilled, e)) return notPrinted;
    if (refused(Rule::QtyWithinHouse, e)) return notPrinted;
    if ((reprint ? steps.newRePrint(e) : steps.newPrint(e)) == "exit") return notPrinted;
    // The reprint checks have set the quantity to the range's.
    if (reprint) e = steps.entry();
    if (refused(Rule::HouseWithinMasterBothFilled, e)) return notPrinted;
    if (!labelwindow::ChooseLabelPrinter("4x5")) {
        labels::PrintResult stopped;
        stopped.end = labels::PrintEnd::Stopped;
        return stopped;
    }
    if (e.qty.isEmpty()) {
        ui::MsgBox("Print QTY is Null !", ui::Buttons::Ok, ui::Icon::None, "");
        return notPrinted;
    }
    return std::nullopt;
}

}  // namespace masterhouse
