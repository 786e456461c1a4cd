#include "frmFull165.h"

#include "core/Activity.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/HouseEntry.h"
#include "labels/common/MasterEntry.h"
#include "labels/common/PrintJob.h"
#include "labels/common/families/MasterChecks.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>

using values::IsBlank;

namespace {

constexpr const char* WindowName = "frmFull165";

// The reprint quantity of the last reprint; it outlives an unload.
QString strRePrint;

}  // namespace

frmFull165::frmFull165(QWidget* parent)
    : MasterHouse165Window({WindowName, "Print Master with House 4\" x 1.65\" Label (Barcode)", true, true}, parent)
{
}

bool frmFull165::sendLabels(const masterhouse::Entry& entry, mh165::Run run, std::function<void()> history)
{
    labels::PrintJob job = mh165::BarcodeJob(entry, run);
    job.history = std::move(history);
    return labels::RunPrintJob(std::move(job)) == labels::PrintJobResult::Sent;
}

void frmFull165::cmdPrint_Click()
{
    RunGuard run;
    try {
        if (!CH_MASTER()) return;
        // The run starts after the highest piece printed for the master, whichever
        // house printed it.
        const QString m = txtAWBNO->text().trimmed();
        const qint64 start = history::NextStartPiece(*MainConnection, m);
        txtStartFrom->setText(values::Str(start));
        if (chkTotalP->isChecked() && !CH_MQTY()) return;
        if (chkHTOTALP->isChecked() && IsBlank(txtHtpcs->text())) {
            ui::MsgBox("THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
            return;
        }
        if (!entry::ShowProblem(this, labels::CheckPrintQty(txtPQty->text(), true, house::MaxIssueQty))) return;
        if (!valuesPrintable() || !forwarderFits() || !airlineRowPresent()) return;

        const qint32 qty = values::ValInt(txtPQty->text());
        history::HistoryValues print = historyValues(qty);
        print.startFrom = qint32(start);
        qint64 last = 0;
        const history::Run kind = SheetImportActive ? history::Run::SheetRow : history::Run::Print;
        const auto rows = [&] { last = RecordRun(history::Family::MasterHouse165, kind, print).lastPiece; };
        if (sendLabels(labelEntry(), mh165::Run::Print, rows)) txtStartFrom->setText(values::Str(last + 1));
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

void frmFull165::cmdReprint_Click()
{
    RunGuard run;
    try {
        composeNumbers();
        if (!CH_MASTER() || !Ch_house()) return;
        const QString m = txtAWBNO->text().trimmed();
        const QString h = Txthawbno->text().trimmed();
        const std::optional<qint64> sn = history::PairLabels(*MainConnection, m, h);
        QString count;
        if (sn) {
            const qint64 house = houseTotal();
            count = values::Str(house < *sn ? *sn : house - *sn);
        }
        FrmReprint* dialog = FrmReprint::Open(this, count, false);
        // The range is taken as the dialog closes: nothing later reads the dialog.
        strRePrint = dialog ? dialog->TxtreprintQTY->text() : QString();
        const QString from = dialog ? dialog->txtReprintfrom->text() : QString();
        txtPQty->setText(strRePrint);
        const bool confirmed = dialog && ReprintConfirmed;
        windows::unload("FrmReprint");
        // A pair never printed has no range to print again.
        if (!confirmed || !sn) return;
        if (!valuesPrintable() || !forwarderFits() || !airlineRowPresent()) return;

        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = strRePrint;
        const qint32 qty = values::ValInt(strRePrint);
        history::HistoryValues reprint = historyValues(qty);
        reprint.Printed = true;
        reprint.reprint_qty = values::ValInt("0" + strRePrint);
        const auto rows = [&] { RecordRun(history::Family::MasterHouse165, history::Run::Reprint, reprint); };
        sendLabels(e, mh165::Run::Reprint, rows);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

void register_labels_frmFull165()
{
    windows::registerWindow(WindowName, [] { return new frmFull165; });
    windows::markChild(WindowName);
}
