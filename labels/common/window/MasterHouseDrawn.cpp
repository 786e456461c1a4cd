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

history::HistoryValues DriverReportValues(const Entry& e, qint32 printed) { return HistoryValuesOf(e, printed); }

qint64 WriteDriverPairRows(const Entry& e, bool reprint, qint32 first, qint32 printed)
{
    history::HistoryValues v = DriverReportValues(e, printed);
    if (reprint) {
        v.Printed = true;
        v.reprint_qty = printed;
        RecordRun(history::Family::MasterHouse, history::Run::Reprint, v, history::Road::Drawn);
        return 0;
    }
    // The pair's rows keep the extra pieces as typed, whether the totals print or not.
    v.typedMextra = e.extraShown ? ValInt(e.extra) : 0;
    v.typedHextra = e.hextraShown ? ValInt(e.hextra) : 0;
    // The run's pieces end at first + printed - 1, which the pair's counter holds.
    v.startFrom = first;
    return RecordRun(history::Family::MasterHouse, history::Run::Print, v, history::Road::Drawn).lastPiece;
}

DrawnPairRun PrintMasterHouseLabels(const Entry& e, bool reprint, qint32 first, qint32 count,
                                    const std::function<void(int taken)>& alsoWrite)
{
    DrawnPairRun out;
    qint64 last = 0;
    const drawn::DrawnHistory history = [&](int taken) {
        last = WriteDriverPairRows(e, reprint, first, taken);
        if (alsoWrite) alsoWrite(taken);
    };
    drawn::PrinterOutput output(printers::CurrentPrinter());
    out.run = labelwindow::RunDrawnLabels(drawn::MasterHouseLabel45(),
                                          drawn::MasterHouseLabelRun(DrawnLabelOf(e), first, count), output, history);
    if (out.run.recorded) out.last = last;
    return out;
}

}  // namespace masterhouse
