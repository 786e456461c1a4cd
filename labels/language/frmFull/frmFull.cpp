#include "frmFull.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseRecord.h"
#include "labels/common/families/PrintedBefore.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/MasterHouseSheetView.h"
#include "core/Activity.h"
#include "core/TwipsLayout.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/FrmReprint.h"
#include "core/frmImportDlg.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/RunLookups.h"
#include "core/frmMDImain.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/engine/SheetRun.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>

using values::IsBlank;
using values::Val;

namespace {

// The window's controls as its family describes them.
const layouttable::Layout& designed() { return masterhouse::LayoutOf(masterhouse::Member::Full); }

constexpr const char* WindowName = "frmFull";

using labelwindow::px;
using labelwindow::writeBox;

int checkState(QCheckBox* c) { return c->isChecked() ? 1 : 0; }

// The window-level values that outlive an unload.
QString strRePrint;

}  // namespace

frmFull::frmFull(QWidget* parent)
    : LabelWindow(WindowName, StampPress | StampMove | StampRelease | StampKeys, parent)
{
    setClosing({true, true, true, false, " Save Control'Values is failse ", ui::Icon::None});
    setWindowTitle("Print Master with House 4\" x 5\" Label");
    build();

    // Loading.
    // Placed by the designed width, then given its shown size.
    SetTwipsGeometry(this, qMax(0, (ScreenWidthTwips() - 7035) / 2 / 2), 0, designed().width, designed().height);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    enableMainPrint(false);
}

frmFull::~frmFull() = default;

void frmFull::build()
{
    makeControls(this, designed());

    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
    entry::RememberMasterHouseBoxes(this, remembered());
    // Every change of the whole waybill refreshes the next start piece.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, t, QString());
    });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);

    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    entry::AttachReturnButton(cmdExit, WindowName);
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    attachRules();
}

void frmFull::attachRules()
{
    entry::MasterHouseRules rules;
    rules.destLeave = [this](bool& c) { validateDest(c); };
    rules.houseDestLeave = [this](bool& c) { validateHdest(c); };
    rules.departureLeave = [this](bool& c) { validateDepa(c); };
    entry::AttachMasterHouseRules(this, mawb, rules);
    entry::AttachHouseCounts(txtHtpcs, Txthextra, txtPQty, true);
    entry::AttachGrossWeightRule(txtGross);
    stampFrame(Frame1);
}

// ---- leave-field checks -----------------------------------------------------------

void frmFull::validateAwbPrefix(bool&) { mawb->leavePrefix(); }

void frmFull::validateAwbSerial2(bool&) { mawb->leaveSerial(); }

void frmFull::validateDest(bool& cancel, bool* adding) { cancel = leaveDest(WindowName, adding); }

void frmFull::validateHdest(bool& cancel) { cancel = leaveHdest(WindowName); }

void frmFull::validateDepa(bool& cancel) { cancel = leaveDepa(WindowName); }

void frmFull::validateGross(bool&) { entry::LeaveGrossWeight(txtGross); }

// ---- loading ------------------------------------------------------------------------

void frmFull::InitalControlValues()
{
    // Setting a box runs its change handlers as typing would; the whole waybill
    // is split into its typed parts.
    const QStringList set = remembered().restore();
    if (set.contains("txtAWBNO")) mawb->restoreWhole(txtAWBNO->text());
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));

    applySwitches();

    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
        chkDbLink->setChecked(st->databaseLinking);
        Txthawbno1->setText(st->hawbPrefix);
    }
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));

    if (!txtAWBNO->text().trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
}

void frmFull::applySwitches()
{
    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(WindowName))) {
        const bool yes = sw.on;
        auto is = [&](const char* n) { return sw.controlName.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("chkTitlep")) {
            chkTitlep->setChecked(yes);
        } else if (is("chkTotalP")) {
            if (yes) {
                for (QWidget* w : QList<QWidget*>{LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra}) w->show();
            } else {
                LblTotalPCSAdd->hide();
                txtExtra->hide();
                chkTotalP->move(px(3240), chkTotalP->y());
            }
        } else if (is("chkHTOTALP")) {
            if (yes) {
                for (QWidget* w : QList<QWidget*>{LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra}) w->show();
            } else {
                LblHtpcsAdd->hide();
                Txthextra->hide();
                chkHTOTALP->move(px(3240), chkHTOTALP->y());
            }
        } else if (is("chkCrossWeight")) {
            for (QWidget* w : QList<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(yes);
        }
    }
}

// ---- closing ------------------------------------------------------------------------

void frmFull::saveOnClose() { SavePrintCheck(WindowName, "chkTitlep", QString::number(checkState(chkTitlep))); }

void frmFull::enableMainPrint(bool on)
{
    frmMDImain::EnablePrintCommand(on);
}

// ---- checks -------------------------------------------------------------------------

void frmFull::composeNumbers()
{
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
    mawb->join();
}

bool frmFull::CH_MASTER() { return entry::ShowProblem(this, masterhouse::CheckMaster(labelEntry())); }

bool frmFull::CH_MQTY() { return entry::ShowProblem(this, masterhouse::CheckQuantity(labelEntry())); }

bool frmFull::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

// ---- PRINT --------------------------------------------------------------------------

void frmFull::CmdNewPrint_Click()
{
    try {
        composeNumbers();
        // Sheet road
        if (chkDbLink->isChecked() && OptPrint->isChecked()) {
            txtCom_name->setText(QString());
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) {
                CmdNewPrint->setEnabled(false);
                ImportMasterHouseSheet(file);
                CmdNewPrint->setEnabled(true);
            }
            return;
        }
        if (!typedEntryPasses(masterhouse::Member::Full)) return;
        if (OptPrint->isChecked()) {
            cmdPrint_Click();
        } else {
            if (chkTotalP->isChecked() && values::ValInt(txtPQty->text()) > houseTotal()) {
                ui::MsgBox(masterhouse::QtyOverHouseMessage);
                CmdNewPrint->setEnabled(true);
                return;
            }
            labelwindow::RunReprintCopies(reprintRequest, [this] { cmdReprint_Click(); });
        }
        CmdNewPrint->setEnabled(true);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
        CmdNewPrint->setEnabled(true);
    }
}

// ---- the sheet import --------------------------------------------------------------

bool frmFull::ImportMasterHouseSheet(const QString& fileName)
{
    RunGuard run;
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    // Each row is made into the entry the boxes would hold, checked and printed
    // from it; the boxes show it as the run goes and when it ends.
    entry::MasterHouseSheetView view(*this, *mawb);
    try {
        const sheet::Table table = sheet::readSheet(fileName, "masterhouse");
        RunLookups lookups;
        // The window's part of the run: the sheet's rows into its entry and boxes.
        struct Rows final : sheetrun::RowReader<masterhouse::Entry> {
            frmFull& w;
            entry::MasterHouseSheetView& view;
            const sheet::Table& table;
            const masterhouse::SheetRowBoxes boxes;
            // What the row's print reads of the row beside its entry: the pair's
            // history, read once for the row, and a destination already told.
            masterhouse::PrintRequest request;
            bool structure = false;
            Rows(frmFull& w, entry::MasterHouseSheetView& view, const sheet::Table& table)
                : w(w), view(view), table(table),
                  boxes{w.shown(w.txtExtra), w.shown(w.Txthextra), w.txtGross->isEnabled()}
            {
                request.member = masterhouse::Member::Full;
                request.origin = masterhouse::Origin::SheetRow;
                request.runPort = w.runPort();
            }
            int rowCount() const override { return table.rowCount(); }
            sheetrun::RowTaken take(int row, masterhouse::Entry&, QString& message) override
            {
                if (table.columnCount() < labels::MasterHouse45Family().sheetColumns) {
                    structure = true;
                    message = "Invalid file structure.";
                    return sheetrun::RowTaken::EndsRun;
                }
                const QString m = table.text(row, "MAWB#");
                view.takeWhole(m);
                return entry::TakeMasterHouseRow(masterhouse::ReadSheetRow(table, row, boxes), message,
                                                labels::NumberCellRefusal(table, row, masterhouse::SheetNumberColumns(boxes)));
            }
            bool complete(int row, masterhouse::Entry& e) override
            {
                const QString m = table.text(row, "MAWB#");
                view.focusPast(masterhouse::FillWaybill(view.waybill, m));
                // Leaving the prefix names the airline; leaving the parts joins the number.
                e.title = AirlineTitleOf(view.waybill.prefix);
                masterhouse::LeaveWaybillPart(view.waybill);
                e.mawb = view.waybill.whole;
                e = masterhouse::TakeSheetRow(e, masterhouse::ReadSheetRow(table, row, boxes), boxes, designed());
                // A destination DEST lacks is said once, of this row: by its print,
                // or to a Superior, who may add it, with the row in the boxes.
                bool stop = false;
                request.destinationTold = view.tellUnknownDestination(&w, WindowName, e.dest, &stop);
                if (stop) {
                    structure = true;
                    return false;
                }
                request.known.reset();
                if (!e.mawb.trimmed().isEmpty()) {
                    request.known = printed::PairStartOf(e.mawb, e.hawb);
                    e.startFrom = values::Str(request.known->nextStart);
                }
                view.focusTo(w.txtPQty);
                return true;
            }
        } rows(*this, view, table);
        view.run(rows, rows.request, this, talk());
        return rows.structure;
    } catch (const sheet::Error& ex) {
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    return true;
}

// ---- the print and reprint runs ---------------------------------------------------------

masterhouse::Entry frmFull::labelEntry() const { return readEntry(); }

void frmFull::cmdPrint_Click()
{
    // The boxes are read once: nothing below writes them before the labels go out.
    RunGuard run;
    const labels::PrintResult r = masterhouse::Print(labelEntry(), talk());
    entry::ShowPrintResult(this, r);
    if (r.nextStart) txtStartFrom->setText(values::Str(*r.nextStart));
}

void frmFull::cmdReprint_Click()
{
    RunGuard run;
    try {
        if (!CH_MASTER() || !Ch_house()) return;
        const QString m = txtAWBNO->text().trimmed();
        const QString h = Txthawbno->text().trimmed();
        const std::optional<qint64> sn = printed::PairLabels(m, h);
        QString count;
        if (sn) {
            const qint64 house = houseTotal();
            count = values::Str(house < *sn ? *sn : house - *sn);
        }
        FrmReprint* dialog = nullptr;
        if (reprintRequest.copies == 1) {
            dialog = FrmReprint::Open(this, count, false);
        } else {
            // A further copy prints the range accepted for the first one.
            dialog = windows::get<FrmReprint>("FrmReprint");
            if (dialog) {
                dialog->request = reprintRequest;
                dialog->txtReprintfrom->setText(values::Str(reprintRequest.from));
                dialog->TxtreprintQTY->setText(values::Str(reprintRequest.qty));
                dialog->strQTY = count;
                dialog->intMaxNum = values::ValInt(txtStartFrom->text());
                dialog->confirmed = true;
            }
        }
        if (!dialog || !dialog->confirmed) return;
        reprintRequest = dialog->request;
        const QString from = dialog->txtReprintfrom->text();
        strRePrint = dialog->TxtreprintQTY->text();
        txtPQty->setText(strRePrint);
        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = strRePrint;
        entry::ShowPrintResult(this, masterhouse::Reprint(e, talk()));
        windows::unload("FrmReprint");
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- registration ---------------------------------------------------------------------

void register_labels_frmFull()
{
    windows::registerWindow(WindowName, [] { return new frmFull; });
    windows::markChild(WindowName);
}
