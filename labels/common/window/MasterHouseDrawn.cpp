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

DriverCheck DriverPrintChecksPass(QWidget* window, bool reprint, const DriverPrintSteps& steps)
{
    const auto& now = steps.entry;
    const auto refused = [](Rule r, const Entry& e) { return !entry::ShowProblem(nullptr, CheckRule(r, e)); };
    Entry e = now();
    if (!entry::PrePrintPasses(window, steps.member, e)) return DriverCheck::Refused;
    if (steps.checkMawb && !steps.checkMawb()) return DriverCheck::Refused;
    MarkActivity();
    if (steps.clearRange) steps.clearRange();
    if (!reprint && refused(Rule::QtyWithinMasterBothFilled, e)) return DriverCheck::Refused;
    if (refused(Rule::QtyWithinHouse, e)) return DriverCheck::Refused;
    if ((reprint ? steps.newRePrint() : steps.newPrint()) == "exit") return DriverCheck::Refused;
    // The reprint checks have set the quantity to the range's.
    e = now();
    if (refused(Rule::HouseWithinMasterBothFilled, e)) return DriverCheck::Refused;
    if (!labelwindow::ChooseLabelPrinter("4x5")) return DriverCheck::NoPrinter;
    if (e.qty.isEmpty()) {
        ui::MsgBox("Print QTY is Null !", ui::Buttons::Ok, ui::Icon::None, "");
        return DriverCheck::Refused;
    }
    return DriverCheck::Pass;
}

}  // namespace masterhouse
