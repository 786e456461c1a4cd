#include "SmallHouseWindowocx.h"
#include "labels/common/families/DrawnEntries.h"

#include "core/Activity.h"
#include "core/Values.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/drawn/SmallHouseLabels.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using values::ValInt;

SmallHouseWindowocx::SmallHouseWindowocx(const SmallHouseSize& s, QWidget* parent)
    : HouseWindowocx(s.window, parent), size(s)
{
    build();
    finish({txtCom_name, cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtDepa, txtPQty,
            cmdPrintNew, cmdExit});
    connect(cmdPrintNew, &QPushButton::clicked, this, &SmallHouseWindowocx::cmdPrintNew_Click);
}

SmallHouseWindowocx::SmallHouseWindowocx(const SmallHouseSize& s, BuildOnly, QWidget* parent)
    : HouseWindowocx(s.window, parent), size(s)
{
    build();
}

void SmallHouseWindowocx::cmdPrintNew_Click()
{
    runSinglePrint([this] { printHouse(entry()); });
}

labels::PrintEnd SmallHouseWindowocx::printHouse(const house::HouseEntry& e,
                                                 const std::function<void(int taken)>& alsoRecorded)
{
    using labels::PrintEnd;
    try {
        if (!Ch_house(e)) return PrintEnd::NotPrinted;
        // With the extra box hidden the total box alone has at most four digits.
        if (e.hextraShown && !checkTotalDigits(e, true)) return PrintEnd::NotPrinted;
        const QString tag = QString::fromLatin1(size.tag);
        if (size.printerBeforeQty) {
            const bool found = printers::SelectLabelPrinter(tag);
            if (!checkQtyWithinTotal(e)) return PrintEnd::NotPrinted;
            if (!found) {
                ui::MsgBox("Printer not exist", ui::Buttons::Ok, ui::Icon::None, "printer error");
                return PrintEnd::NotPrinted;
            }
        } else {
            if (!checkQtyWithinTotal(e)) return PrintEnd::NotPrinted;
            if (!labelwindow::ChooseLabelPrinter(tag)) return PrintEnd::NotPrinted;
        }
        if (e.pqty.isEmpty()) {
            ui::MsgBox("Print QTY is Null !", ui::Buttons::Ok, ui::Icon::None, housewindow::EmptyTitle);
            return PrintEnd::NotPrinted;
        }
        // A run of no labels is no print: it is refused, and nothing is recorded.
        if (!checkQtyAtLeastOne(e)) return PrintEnd::NotPrinted;
        const QList<drawn::LabelValues> labels(ValInt(e.pqty), drawn::SmallHouseLabelValues(house::DrawnSmallLabelOf(e)));
        drawn::PrinterOutput output(printers::CurrentPrinter());
        // The history of the labels the spooler takes, taken before the first job.
        const drawn::DrawnHistory history = [&](int taken) {
            writePrintRows(e, size.labelLength, taken, taken, 0);
            if (alsoRecorded) alsoRecorded(taken);
        };
        const drawn::DrawnRunResult run = labelwindow::RunDrawnLabels(size.layout(), labels, output, history);
        if (run.status == labels::PrintEnd::HistoryRefused) return PrintEnd::HistoryRefused;
        if (run.printed == 0) return PrintEnd::NotPrinted;
        if (!run.recorded) return PrintEnd::NotRecorded;
        return run.complete() ? PrintEnd::Printed : PrintEnd::NotPrinted;
    } catch (const std::exception& ex) {
        labelwindow::ShowPrintError(QString::fromUtf8(ex.what()));
    }
    return PrintEnd::NotPrinted;
}
