// The print procedures of the 4"x5" house window: PRINT, the sheet row, the
// reprint of a piece range, the counter reset and the sheet import.
#include "frmHouse45.h"

#include "core/Activity.h"
#include "core/PrintHistory.h"
#include "core/RunLookups.h"
#include "core/frmImportDlg.h"
#include "core/frmReprint45.h"
#include "platform/sheet/Sheet.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/Family.h"
#include "labels/common/families/House45Print.h"
#include "labels/common/families/HouseSheet.h"
#include "labels/common/window/HouseCounter.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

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
            ImportHouseSheet(path);
        }
        return;
    }
    MarkActivity();

    if (!Txthextra->isHidden() && Val(txtHtpcs->text()) + Val(Txthextra->text()) > 9999) {
        ui::MsgBox(QString::fromLatin1(labels::TotalPcsOver9999Message));
        return;
    }

    if (OptReprint->isChecked()) {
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

    RunGuard guard;
    setRunning(true);
    try {
        const labels::PrintResult r = printHouse(entry(), house45::Source::Typed);
        // The counter was read for this house waybill.
        if (r.nextStart) TxthawbnoTag = Txthawbno->text();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Typed), this);
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    setRunning(false);
}

labels::PrintResult frmHouse45::printHouse(const house::HouseEntry& e, house45::Source source,
                                          labels::PrintTalk* said)
{
    house45::PrintOrder order{{e, intPrintPCS, blnOptPrintFormat}, source, CurrentStaffName};
    order.runPort = runPort();
    order.afterPasses = [this] { txtCom_name->setFocus(); };
    const labels::PrintResult r =
        entry::PrintHouse45(std::move(order), said ? *said : talk(), printedpcs, txtStartFrom);
    LblStatus->hide();
    return r;
}

bool frmHouse45::RePrint(qint32 intRpFrom, qint32 intRpQty)
{
    lastReprintDone = false;
    if (running()) return false;
    RunGuard guard;
    setRunning(true);
    try {
        house45::ReprintOrder order{{entry(), intPrintPCS, blnOptPrintFormat}, intRpFrom, intRpQty, printedpcs};
        order.runPort = runPort();
        const labels::PrintResult r = house45::Reprint(std::move(order), talk());
        LblStatus->hide();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Typed), this);
        lastReprintDone = r.end == labels::PrintEnd::Printed;
    } catch (const std::exception& ex) {
        reportError(ex);
    }
    setRunning(false);
    return lastReprintDone;
}

void frmHouse45::ImportHouseSheet(const QString& path)
{
    RunGuard guard;
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    setRunning(true);
    const auto done = qScopeGuard([this] { setRunning(false); });
    const house::HouseSheet hs = house45::OpenSheet(path);
    if (!hs.problem.isEmpty()) {
        ui::MsgBox(hs.problem, ui::Buttons::Ok, hs.structure ? ui::Icon::None : ui::Icon::Critical);
        return;
    }
    // The window's part of the run: the sheet's rows into its boxes.
    house45::SheetRows rows(hs, {[this] { return entry(); }, [this] { return Txthawbno2->maxLength(); },
                                 [this](const house::SheetRowTaken& r) { boxes().show(r); }});
    // The procedure speaks through the run's talk, which tells the refusals held
    // before anything the row says or asks.
    const sheetrun::RowPrintTalk<house::SheetRowTaken> print = [this](house::SheetRowTaken& r,
                                                                      labels::PrintTalk& said) {
        // The whole house waybill whose next piece the row reads.
        TxthawbnoTag = r.entry.hawb;
        return printHouse(r.entry, house45::Source::SheetRow, &said);
    };
    sheetrun::Screen screen{{}, [](const QString& m) { ui::MsgBox(m); }};
    screen.show = [this](const labels::PrintResult& result) {
        entry::ShowPrintResult(result, house45::RoutineOf(house45::Source::SheetRow), this);
    };
    house::SheetRowTaken r;
    try {
        // A row the database cannot read or record ends the run (the rows after it
        // would meet the same refusal, or reuse its pieces had its labels gone out).
        // The reference rows and settings hold for the run: each is read once, and a
        // row's reads share one read transaction.
        RunLookups lookups;
        sheetrun::Run<house::SheetRowTaken>(rows, print, talk(), r, screen);
        if (!rows.stop().isEmpty()) ui::MsgBox(rows.stop(), ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const std::exception& ex) {
        reportError(ex);
    }
}
