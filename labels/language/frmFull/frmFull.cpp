#include "frmFull.h"
#include "labels/common/families/PrintedBefore.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "core/Activity.h"
#include "core/TwipsLayout.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/FrmReprint.h"
#include "core/frmImportDlg.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/RunLookups.h"
#include "core/RunProgress.h"
#include "core/frmMDImain.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/window/SheetRunPacer.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using values::IsBlank;
using values::Val;

namespace {

constexpr const char* WindowName = "frmFull";

using labelwindow::place;
using labelwindow::px;
using labelwindow::textBox;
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
    SetTwipsGeometry(this, qMax(0, (ScreenWidthTwips() - 7035) / 2 / 2), 0, 7155, 7000);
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
    Frame1 = place<QGroupBox>(this, "Frame1", 90, 30, 6840, 5370);
    QWidget* f = Frame1;
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Frame1->setFont(font);

    place<QLabel>(f, "Label1", 1440, 240, 852, 252, "AIRLINE");
    txtTitle = textBox(f, "txtTitle", 2520, 240, 2655, 360);
    txtTitle->setEnabled(false);
    chkTitlep = place<QCheckBox>(f, "chkTitlep", 5400, 240, 975, 375, "Print");
    chkTitlep->hide();
    place<QLabel>(f, "Label2", 1260, 645, 1035, 255, "M.A.W.B #");
    txtAWBNO1 = textBox(f, "txtAWBNO1", 2520, 600, 495, 405, 3);
    auto* l4 = place<QLabel>(f, "Label4", 3045, 600, 135, 375, "_");
    txtAWBNO2 = textBox(f, "txtAWBNO2", 3240, 600, 615, 375, 4);
    txtAWBNO4 = textBox(f, "txtAWBNO4", 3960, 600, 495, 375, 3);
    auto* l5 = place<QLabel>(f, "Label5", 4515, 600, 135, 375, "_");
    for (QLabel* l : {l4, l5}) {
        QFont b = l->font();
        b.setBold(true);
        l->setFont(b);
        l->setAlignment(Qt::AlignCenter);
    }
    txtAWBNO3 = textBox(f, "txtAWBNO3", 4680, 600, 270, 375, 1);
    txtAWBNO3->setEnabled(false);
    place<QLabel>(f, "Label6", 5040, 660, 1575, 255, "(Check Digit)");
    txtCheckdigit = textBox(f, "txtCheckdigit", 6240, 600, 252, 372);
    txtCheckdigit->setAlignment(Qt::AlignCenter);
    txtCheckdigit->setEnabled(false);
    txtCheckdigit->hide();
    place<QLabel>(f, "Label3", 840, 1095, 1455, 255, "DESTINATION");
    txtDEST = textBox(f, "txtDEST", 2520, 1095, 615, 375, 3);
    txtAWBNO = textBox(f, "txtAWBNO", 4980, 1095, 1575, 375);
    txtAWBNO->hide();
    LblTotalPCS = place<QLabel>(f, "LblTotalPCS", 1080, 1500, 1215, 255, "TOTAL PCS");
    txtTotalPCS = textBox(f, "txtTotalPCS", 2520, 1515, 615, 360, 4);
    LblTotalPCSAdd = place<QLabel>(f, "LblTotalPCSAdd", 3240, 1500, 180, 255, "+");
    txtExtra = textBox(f, "txtExtra", 3450, 1500, 615, 375, 4);
    chkTotalP = place<QCheckBox>(f, "chkTotalP", 4170, 1500, 975, 375, "Print");
    place<QLabel>(f, "Label9", 240, 1920, 2175, 255, "FORWARDERS NAME");
    txtCom_name = textBox(f, "txtCom_name", 2520, 1920, 2655, 375);
    cmdSelect = place<QPushButton>(f, "cmdSelect", 5400, 1920, 972, 372, "Select");
    place<QLabel>(f, "Label10", 1320, 2340, 1095, 255, "H.A.W.B.#");
    Txthawbno1 = textBox(f, "Txthawbno1", 2520, 2340, 855, 375, 7);
    Txthawbno1->setEnabled(false);
    Txthawbno2 = textBox(f, "Txthawbno2", 3480, 2340, 1695, 375, 15);
    Txthawbno = textBox(f, "Txthawbno", 5160, 2340, 1575, 375, 15);
    Txthawbno->hide();
    // The three hidden boxes carry the whole numbers and the check digit between the
    // handlers; the clerk never sees them, so they lay no text out for showing.
    for (QLineEdit* hidden : {txtCheckdigit, txtAWBNO, Txthawbno}) hidden->setEchoMode(QLineEdit::NoEcho);
    place<QLabel>(f, "Label11", 240, 2730, 2175, 255, "HOUSE DESTINATION");
    txtHdest = textBox(f, "txtHdest", 2520, 2760, 615, 375, 3);
    LblHtpcs = place<QLabel>(f, "LblHtpcs", 480, 3195, 1935, 255, "HOUSE TOTAL PCS");
    txtHtpcs = textBox(f, "txtHtpcs", 2520, 3180, 615, 375, 4);
    LblHtpcsAdd = place<QLabel>(f, "LblHtpcsAdd", 3240, 3180, 180, 255, "+");
    Txthextra = textBox(f, "Txthextra", 3480, 3180, 615, 375, 4);
    chkHTOTALP = place<QCheckBox>(f, "chkHTOTALP", 4200, 3180, 1995, 375, "Print");
    place<QLabel>(f, "Label13", 1080, 3585, 1335, 255, "DEPARTURE");
    txtDepa = textBox(f, "txtDepa", 2520, 3600, 615, 360, 3);
    LblGross = place<QLabel>(f, "LblGross", 840, 4005, 1575, 255, "GROSS WEIGHT");
    txtGross = textBox(f, "txtGross", 2520, 4005, 615, 375, 4);
    txtGross->setAlignment(Qt::AlignCenter);
    LblGrossKg = place<QLabel>(f, "LblGrossKg", 3240, 4005, 375, 255, "Kg");
    place<QLabel>(f, "Label7", 840, 4425, 1455, 255, "START FROM:");
    txtStartFrom = textBox(f, "txtStartFrom", 2520, 4425, 615, 375);
    place<QLabel>(f, "Label8", 1080, 4845, 1215, 255, "PRINT QTY:");
    txtPQty = textBox(f, "txtPQty", 2520, 4845, 615, 375, 4);
    chkDbLink = place<QCheckBox>(f, "chkDbLink", 3600, 4800, 2055, 375, "Database Linking");
    chkDbLink->hide();

    CmdNewPrint = place<QPushButton>(this, "CmdNewPrint", 480, 5520, 1575, 495, "PRINT");
    Frame2 = place<QGroupBox>(this, "Frame2", 2460, 5430, 2055, 545);
    OptPrint = place<QRadioButton>(Frame2, "OptPrint", 120, 120, 855, 315, "Print");
    OptReprint = place<QRadioButton>(Frame2, "OptReprint", 1020, 120, 975, 375, "RePrint");
    cmdExit = place<QPushButton>(this, "cmdExit", 4920, 5490, 1575, 495, "RETURN");
    // A click on RETURN leaves the window, not the field: it runs no leave-field check.
    cmdExit->setFocusPolicy(Qt::TabFocus);
    // The print and reprint runs are the clicks of two buttons outside the view.
    cmdPrint = place<QPushButton>(this, "cmdPrint", -1332, 6375, 1332, 495, "PRINT");
    cmdReprint = place<QPushButton>(this, "cmdReprint", -1332, 5520, 1332, 495, "REPRINT");
    cmdPrint->hide();
    cmdReprint->hide();

    const QList<QWidget*> order{txtTitle,    chkTitlep,  txtAWBNO1,  txtAWBNO2,   txtAWBNO4,
                                txtAWBNO3,   txtCheckdigit, txtAWBNO, txtDEST,    txtTotalPCS,
                                txtExtra,    chkTotalP,  txtCom_name, cmdSelect,  Txthawbno1,
                                Txthawbno2,  Txthawbno,  txtHdest,   txtHtpcs,    Txthextra,
                                chkHTOTALP,  txtDepa,    txtGross,   txtStartFrom, txtPQty,
                                chkDbLink,   CmdNewPrint, OptPrint,  OptReprint,  cmdExit};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
    entry::RememberMasterHouseBoxes(this, remembered());
    // Every change of the whole waybill refreshes the next start piece.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!writingSheetRow && !t.trimmed().isEmpty()) SetNextStartPiece(this, t, QString());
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

void frmFull::validateDest(bool& cancel, bool* adding)
{
    cancel = entry::CheckCode(this, WindowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ", adding);
    txtHdest->setText(txtDEST->text());
}

void frmFull::validateHdest(bool& cancel)
{
    cancel = entry::CheckCode(this, WindowName, txtHdest, "DO YOU WANT TO ADD THIS DEST. ? ");
}

void frmFull::validateDepa(bool& cancel)
{
    cancel = entry::CheckCode(this, WindowName, txtDepa, "DO YOU WANT TO ADD THIS DEPA. ? ");
}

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

    if (!txtAWBNO->text().trimmed().isEmpty()) SetNextStartPiece(this, txtAWBNO->text(), QString());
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

qint64 frmFull::masterTotal() const
{
    qint64 t = values::ValInt(txtTotalPCS->text());
    if (shown(txtExtra)) t += values::ValInt(txtExtra->text());
    return t;
}

qint64 frmFull::houseTotal() const
{
    qint64 t = values::ValInt(txtHtpcs->text());
    if (shown(Txthextra)) t += values::ValInt(Txthextra->text());
    return t;
}

void frmFull::composeNumbers()
{
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
    mawb->join();
}

bool frmFull::CH_MASTER() { return entry::ShowProblem(this, masterhouse::CheckMaster(labelEntry())); }

bool frmFull::CH_MQTY() { return entry::ShowProblem(this, masterhouse::CheckQuantity(labelEntry())); }

bool frmFull::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

bool frmFull::valuesPrintable()
{
    return entry::RefuseCommandCharacters(entry::MasterHouseBoxValues(this, "GROSS WEIGHT"));
}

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
                SheetImportActive = true;
                CmdNewPrint->setEnabled(false);
                ImportMasterHouseSheet(file);
                CmdNewPrint->setEnabled(true);
            }
            return;
        }
        SheetImportActive = false;
        if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return;
        MarkActivity();
        if (!entry::PrePrintPasses(this, masterhouse::Member::Full, labelEntry())) return;
        if (!CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO1->setFocus(Qt::OtherFocusReason);
            return;
        }
        MarkActivity();
        CmdNewPrint->setEnabled(false);
        if (OptPrint->isChecked()) {
            cmdPrint_Click();
        } else {
            if (chkTotalP->isChecked() && values::ValInt(txtPQty->text()) > houseTotal()) {
                ui::MsgBox("The Print Qty must less than House Total qty.");
                CmdNewPrint->setEnabled(true);
                return;
            }
            labelwindow::RunReprintCopies([this] { cmdReprint_Click(); }, false);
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
    SheetRunPort port;
    try {
        const sheet::Table table = sheet::readSheet(fileName, "masterhouse");
        labels::SheetRunPacer pacer;
        RunProgress progress(table.rowCount());
        RunLookups lookups;
        for (int row = 0; row < table.rowCount(); ++row) {
            progress.row(row + 1);
            if (table.columnCount() < labels::MasterHouse45Family().sheetColumns) {
                ui::MsgBox("Invalid file structure.");
                return true;
            }
            const QString m = table.text(row, "MAWB#");
            QScopedValueRollback<bool> writing(writingSheetRow, true);
            txtAWBNO->setText(m);
            if (m.size() < 8) {
                ui::MsgBox("Invalid MAWB#" + m);
                return false;
            }
            // The row prints the waybill the sheet names, or nothing.
            if (!entry::SheetWaybillAccepted(m)) continue;
            bool ignored = false;
            mawb->fillFromText(m);
            validateAwbPrefix(ignored);
            validateAwbSerial2(ignored);
            const masterhouse::Entry r =
                masterhouse::ReadSheetRow(table, row, {shown(txtExtra), shown(Txthextra), txtGross->isEnabled()});
            writeBox(txtCom_name, r.comName);
            writeBox(txtDEST, r.dest);
            bool adding = false;
            validateDest(ignored, &adding);
            if (adding) {
                ui::MsgBox(entry::SheetRunStoppedForCode);
                return true;
            }
            writeBox(txtTotalPCS, r.total);
            if (shown(txtExtra)) writeBox(txtExtra, r.extra);
            chkTotalP->setChecked(r.totalOn);
            writeBox(Txthawbno, r.hawb);
            writeBox(txtHdest, r.hdest);
            writeBox(txtHtpcs, r.htpcs);
            if (shown(Txthextra)) writeBox(Txthextra, r.hextra);
            chkHTOTALP->setChecked(r.htotalOn);
            writeBox(txtDepa, r.depa);
            if (txtGross->isEnabled()) writeBox(txtGross, r.gross);
            writeBox(txtPQty, r.qty);
            writingSheetRow = false;
            if (!txtAWBNO->text().trimmed().isEmpty()) SetNextStartPiece(this, txtAWBNO->text(), QString());

            txtPQty->setFocus(Qt::OtherFocusReason);
            pacer.rowWritten();
            cmdPrint_Click();
            pacer.rowPrinted();
        }
        return false;
    } catch (const sheet::Error& ex) {
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    return true;
}

// ---- the print and reprint runs ---------------------------------------------------------

masterhouse::Entry frmFull::labelEntry() const { return entry::ReadLabelEntry<masterhouse::Entry>(this); }

bool frmFull::labelNamesFit()
{
    // A name the label cannot place would go out without it: refused before
    // anything is opened (a missing airline row the print job refuses itself).
    if (chkTitlep->isChecked() && txtTitle->text().trimmed().size() > 30) {
        ui::MsgBox(masterhouse::AirlineTooLarge);
        return false;
    }
    if (txtCom_name->text().trimmed().size() > 30) {
        ui::MsgBox(masterhouse::ForwarderTooLarge);
        txtCom_name->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmFull::sendLabels(const masterhouse::Entry& entry, masterhouse::Run kind, std::function<void()> history)
{
    labels::PrintJob job = masterhouse::printJob(entry, kind);
    job.history = std::move(history);
    return labels::RunPrintJob(std::move(job)) == labels::PrintJobResult::Sent;
}

history::HistoryValues frmFull::historyValues(qint32 qty) const
{
    history::HistoryValues r;
    r.MAWB = txtAWBNO->text().trimmed();
    r.HAWB = Txthawbno->text().trimmed();
    r.MDEST = txtDEST->text().trimmed();
    r.HDEST = txtHdest->text().trimmed();
    r.COM_NAME = txtCom_name->text().trimmed();
    r.USER = CurrentStaffName;
    r.SN = qty;
    r.Label = 5 * qty;
    r.MTPCS = qty;
    r.SCRMTPCS = values::ValInt(txtTotalPCS->text());
    r.SCRHTPCS = values::ValInt(txtHtpcs->text());
    if (chkHTOTALP->isChecked()) {
        r.HTPCS = qint32(houseTotal());
        r.SCRHEXTRA = shown(Txthextra) ? values::ValInt(Txthextra->text()) : 0;
    }
    if (chkTotalP->isChecked()) r.SCRMEXTRA = shown(txtExtra) ? values::ValInt(txtExtra->text()) : 0;
    r.houseTotalPrinted = chkHTOTALP->isChecked();
    r.masterTotalPrinted = chkTotalP->isChecked();
    return r;
}

void frmFull::cmdPrint_Click()
{
    RunGuard run;
    try {
        // The boxes are read once: nothing below writes them before the labels go out.
        const masterhouse::Entry e = labelEntry();
        if (!entry::ShowProblem(this, masterhouse::CheckMaster(e))) return;
        if (chkTotalP->isChecked() && !entry::ShowProblem(this, masterhouse::CheckQuantity(e))) return;
        if (chkHTOTALP->isChecked() && IsBlank(txtHtpcs->text())) {
            ui::MsgBox("THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
            return;
        }
        if (!entry::ShowProblem(this, labels::CheckPrintQty(txtPQty->text(), true, house::MaxIssueQty))) return;
        const qint64 qty = values::ValInt(txtPQty->text());
        const QString m = txtAWBNO->text().trimmed();
        const QString h = Txthawbno->text().trimmed();
        const std::optional<qint64> sn = printed::PairLabels(m, h);
        if (sn && chkTotalP->isChecked() && *sn + qty > masterTotal()) {
            ui::MsgBox("The Print qty Should not be more than the Master total PCS.");
            return;
        }
        if (!valuesPrintable() || !labelNamesFit()) return;

        // The pieces this run prints end at start + quantity - 1; the pair's counter
        // holds that last piece, and the next run starts after it.
        history::HistoryValues print = historyValues(qint32(qty));
        print.startFrom = values::ValInt(txtStartFrom->text());
        qint64 last = 0;
        const history::Run run = SheetImportActive ? history::Run::SheetRow : history::Run::Print;
        const auto rows = [&] { last = RecordRun(history::Family::MasterHouse, run, print).lastPiece; };
        if (sendLabels(e, masterhouse::Run::Print, rows)) txtStartFrom->setText(values::Str(last + 1));
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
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
        if (ReprintCopies == 1) {
            dialog = FrmReprint::Open(this, count, false);
        } else {
            // A further copy prints the range accepted for the first one.
            ReprintCallerName = WindowName;
            dialog = windows::get<FrmReprint>("FrmReprint");
            if (dialog) {
                dialog->txtReprintfrom->setText(values::Str(ReprintFrom));
                dialog->TxtreprintQTY->setText(values::Str(ReprintQty));
                dialog->strQTY = count;
                dialog->intMaxNum = values::ValInt(txtStartFrom->text());
                ReprintConfirmed = true;
            }
        }
        if (!dialog || !ReprintConfirmed) return;
        const QString from = dialog->txtReprintfrom->text();
        strRePrint = dialog->TxtreprintQTY->text();
        txtPQty->setText(strRePrint);
        const qint32 qty = values::ValInt(strRePrint);
        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = strRePrint;
        if (!valuesPrintable() || !labelNamesFit()) {
            windows::unload("FrmReprint");
            return;
        }
        const qint32 reprinted = values::ValInt("0" + strRePrint);
        history::HistoryValues reprint = historyValues(qty);
        reprint.Printed = true;
        reprint.reprint_qty = reprinted;
        const auto rows = [&] { RecordRun(history::Family::MasterHouse, history::Run::Reprint, reprint); };
        sendLabels(e, masterhouse::Run::Reprint, rows);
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
