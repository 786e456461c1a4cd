// The print procedures of the 4"x5" house window: PRINT, the sheet row, the
// reprint of a piece range, the counter reset and the sheet import.
#include "frmHouse45.h"

#include "core/Activity.h"
#include "core/PrintHistory.h"
#include "core/frmImportDlg.h"
#include "core/frmReprint45.h"
#include "platform/sheet/Sheet.h"
#include "core/Globals.h"
#include "core/RunProgress.h"
#include "core/Values.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/window/SheetRefusals.h"
#include "labels/common/window/SheetRunPacer.h"
#include "labels/common/families/Family.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

namespace {

void reportError(const std::exception& e)
{
    ui::MsgBox(QString::fromStdString(e.what()), ui::Buttons::Ok, ui::Icon::Critical);
}

}  // namespace

void frmHouse45::setRunning(bool on)
{
    setBusy(on);
    cmdPrint->setEnabled(!on);
    cmdExit->setEnabled(!on);
}

void frmHouse45::cmdPrint_Click()
{
    if (running()) return;
    Txthawbno->setText(house::WholeHawb(Txthawbno1->text(), Txthawbno2->text()));

    if (chkDbLink->isChecked() && OptPrint->isChecked()) {
        const QString path = frmImportDlg::Choose();
        if (!path.isEmpty()) {
            SheetImportActive = true;
            ImportHouseSheet(path);
        }
        return;
    }
    SheetImportActive = false;
    MarkActivity();

    if (!Txthextra->isHidden() && Val(txtHtpcs->text()) + Val(Txthextra->text()) > 9999) {
        ui::MsgBox(QString::fromLatin1(labels::TotalPcsOver9999Message));
        return;
    }

    if (OptReprint->isChecked()) {
        ReprintCallerName = objectName();
        try {
            // The dialog bounds the range by the house's next piece, read afresh.
            LoadNextStartNumber();
        } catch (const std::exception& e) {
            reportError(e);
            return;
        }
        frmReprint45::Open(this);
        return;
    }

    if (chkHTOTALP->isChecked() && IsBlank(txtHtpcs->text())) {
        ui::MsgBox(QStringLiteral("Print pcs must not more than TOTAL PCS"));
        return;
    }
    if (auto p = house::CheckCommandCharacters(entry())) {
        showProblem(*p);
        return;
    }
    if (!Ch_house()) return;
    if (Val(txtPQty->text()) < 1) {
        ui::MsgBox(QStringLiteral("The print Qty ") + txtPQty->text().trimmed() +
                   QStringLiteral(" should not be less than < 1 > ! "));
        txtPQty->setFocus();
        return;
    }
    const house::HouseEntry typed = entry();
    if (!IsBlank(txtHtpcs->text()) && Val(txtPQty->text()) > typed.labelTotal()) {
        ui::MsgBox(QStringLiteral("The print Qty ") + txtPQty->text().trimmed() +
                   QStringLiteral(" must less than house total pcs! "));
        txtPQty->setFocus();
        return;
    }
    if (!checkCommonEntry(typed)) return;

    RunGuard guard;
    setRunning(true);
    try {
        // The run starts from the house's counter as it stands now, by its full key.
        LoadNextStartNumber();
        TxthawbnoTag = Txthawbno->text();
        const house::HouseEntry e = entry();
        printAndRecord(e, house45::Rules::print(), labels::PrintRoutine::HousePrint);
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    setRunning(false);
}

frmHouse45::RowResult frmHouse45::PrintHouseRow() { return printRow(entry()); }

frmHouse45::RowResult frmHouse45::printRow(house::HouseEntry e)
{
    try {
        loadNextStart(e);
    } catch (const std::exception& ex) {
        reportError(ex);
        return RowResult::Failed;
    }
    if (e.lastPiece() > e.labelTotal()) {
        ui::MsgBox(QStringLiteral("Print pcs must not more than TOTAL PCS"));
        return RowResult::Refused;
    }
    if (auto p = house::CheckCommandCharacters(e)) {
        showProblem(*p);
        return RowResult::Refused;
    }
    if (!checkHouse(e)) return RowResult::Refused;
    if (Val(e.pqty) < 1) {
        ui::MsgBox(QStringLiteral("The print Qty ") + e.pqty.trimmed() + QStringLiteral(" should not be less than < 1 > ! "));
        txtPQty->setFocus();
        return RowResult::Refused;
    }
    if (Val(e.pqty) > e.labelTotal()) {
        ui::MsgBox(QStringLiteral("The print Qty ") + e.pqty.trimmed() + QStringLiteral(" must less than house total pcs! "));
        txtPQty->setFocus();
        return RowResult::Refused;
    }
    if (!checkCommonEntry(e)) return RowResult::Refused;
    switch (printAndRecord(e, house45::Rules::sheetRow(), labels::PrintRoutine::PrintHouseRow)) {
    case labels::PrintJobResult::Sent: return RowResult::Printed;
    case labels::PrintJobResult::NotSent: return RowResult::Refused;
    case labels::PrintJobResult::HistoryRefused:
    case labels::PrintJobResult::SentNotRecorded:
    case labels::PrintJobResult::InDoubt: break;
    }
    return RowResult::Failed;
}

labels::PrintJobResult frmHouse45::runJob(const house::HouseEntry& e, const house45::Rules& rules,
                                          labels::PrintRoutine routine, std::function<void()> history)
{
    std::function<void()> focus;
    if (!rules.reprint) focus = [this] { txtCom_name->setFocus(); };
    const labels::PrintJobResult result = labels::RunPrintJob(house45::MakeJob(
        {e, intPrintPCS, blnOptPrintFormat}, rules, house45::Chain::Print, routine, std::move(history), focus));
    LblStatus->hide();
    return result;
}

labels::PrintJobResult frmHouse45::printAndRecord(const house::HouseEntry& e, const house45::Rules& rules,
                                                  labels::PrintRoutine routine)
{
    const qint32 start = printedpcs;
    const qint32 qty = e.qtyValue();
    // MTPCS: the last piece of this run.
    const history::HistoryValues h = house45::HistoryOf(e, start + qty - 1, qty, start + qty);
    const history::Run run = SheetImportActive ? history::Run::SheetRow : history::Run::Print;
    const labels::PrintJobResult result = runJob(e, rules, routine, [h, run] { house45::RecordPrint(h, run); });
    if (result != labels::PrintJobResult::Sent) return result;
    printedpcs = h.PQTY;
    txtStartFrom->setText(Str(qint64(printedpcs)));
    house::HouseEntry printed = e;
    loadNextStart(printed);
    return result;
}

bool frmHouse45::RePrint(qint32 intRpFrom, qint32 intRpQty)
{
    lastReprintDone = false;
    if (running() || intRpFrom < 1 || intRpQty < 1) return false;
    if (intRpQty > house::MaxIssueQty) {
        ui::MsgBox(QStringLiteral("The reprint Qty ") + Str(qint64(intRpQty)) + QStringLiteral(" must not be more than 9999 !"));
        return false;
    }
    house::HouseEntry e = entry();
    e.startFrom = Str(qint64(intRpFrom));
    e.pqty = Str(qint64(intRpQty));
    if (auto p = house::CheckCommandCharacters(e)) {
        showProblem(*p);
        return false;
    }
    RunGuard guard;
    setRunning(true);
    try {
        // MTPCS: the last piece printed again; the counter stays.
        const history::HistoryValues h = house45::HistoryOf(e, intRpFrom + intRpQty - 1, intRpQty, printedpcs);
        lastReprintDone = runJob(e, house45::Rules::reprintRun(), labels::PrintRoutine::HousePrint,
                                 [h] { house45::RecordReprint(h); }) == labels::PrintJobResult::Sent;
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    setRunning(false);
    return lastReprintDone;
}

void frmHouse45::ImportHouseSheet(const QString& path)
{
    RunGuard guard;
    SheetRunPort port;
    setRunning(true);
    const auto done = qScopeGuard([this] { setRunning(false); });
    const house::HouseSheet hs = house::OpenHouseSheet(
        path, labels::House45Family().sheetColumns,
        {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2", "Print_HOUSE_TOTAL_PCS",
         "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"});
    if (!hs.problem.isEmpty()) {
        ui::MsgBox(hs.problem, ui::Buttons::Ok, hs.structure ? ui::Icon::None : ui::Icon::Critical);
        return;
    }
    int col[9];
    for (int i = 0; i < 9; ++i) col[i] = hs.columns[i];
    labels::SheetRunPacer pacer;
    labels::SheetRefusals refusals;
    const auto finished = qScopeGuard([&refusals] { refusals.finish(); });
    RunProgress progress(hs.table.rowCount());
    for (int row = 0; row < hs.table.rowCount(); ++row) {
        progress.row(row + 1);
        const house::SheetRowTaken r =
            house45::TakeSheetRow(house::ReadSheetRow(hs.table, row, col), entry(), Txthawbno2->maxLength());
        boxes().show(r);
        if (!r.stops && !r.refusal.isEmpty()) {
            refusals.refused(r.refusal);
            continue;
        }
        refusals.rowGoesOn();
        if (r.stops) {
            ui::MsgBox(r.refusal, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        pacer.rowWritten();
        // The whole house waybill whose next piece the row reads.
        TxthawbnoTag = r.entry.hawb;
        try {
            // A row the database cannot record ends the run (the rows after it would
            // meet the same refusal, or reuse its pieces had its labels gone out).
            if (printRow(r.entry) == RowResult::Failed) return;
        } catch (const std::exception& ex) {
            reportError(ex);
            return;
        }
        pacer.rowPrinted();
    }
}
