#include "MasterHouse165Window.h"
#include "labels/common/families/PrintedBefore.h"

#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterHouse165.h"
#include "core/Activity.h"
#include "core/FrmReprint.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/families/MasterChecks.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/RunProgress.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/SheetRunPacer.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHash>
#include <QScopeGuard>

using labelwindow::place;
using labelwindow::px;
using labelwindow::textBox;
using values::IsBlank;

namespace {

// The reprint quantity of the last reprint of each window; it outlives an unload.
QHash<QString, QString> strRePrint;

int checkState(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }

// The house number's typed part upper-cased as it is typed, caret at its end.
void AttachUpperCase(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        box->setText(up);
        box->setCursorPosition(int(up.size()));
    });
}

}  // namespace

MasterHouse165Window::MasterHouse165Window(const Design& d, QWidget* parent)
    : LabelWindow(QString::fromLatin1(d.name), StampPress | StampMove | StampRelease | StampKeys, parent), design(d)
{
    Closing closing;
    closing.failTitle = QStringLiteral(" Save Control'Values is failse ");
    // A run finishes before the window closes; and the print menu and its command
    // come back even when the values could not be saved: the window is gone either
    // way, and the user needs the way back.
    closing.waitForRun = true;
    closing.menuAfterFailure = true;
    setClosing(closing);
    setWindowTitle(QString::fromLatin1(d.caption));
    build();

    // Loading: placed by the designed width, then given its shown size.
    SetTwipsGeometry(this, qMax(0, (ScreenWidthTwips() - 7155) / 2), 0, 7155, 5805);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    frmMDImain::EnablePrintCommand(false);
}

MasterHouse165Window::~MasterHouse165Window() = default;

void MasterHouse165Window::build()
{
    // The designed frame reaches the foot of the window's client area; one pixel
    // less keeps it whole under a title bar a little taller than the original's.
    Frame1 = place<QGroupBox>(this, "Frame1", 90, 30, 6840, 5355);
    QWidget* f = Frame1;
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Frame1->setFont(font);

    place<QLabel>(f, "Label1", 1440, 240, 852, 252, "AIRLINE");
    txtTitle = textBox(f, "txtTitle", 2520, 240, 2655, 360);
    txtTitle->setEnabled(false);
    chkTitlep = place<QCheckBox>(f, "chkTitlep", 5400, 240, 975, 375, "Print");
    chkTitlep->setChecked(true);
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
    txtCheckdigit = textBox(f, "txtCheckdigit", 6480, 660, 252, 372);
    txtCheckdigit->setAlignment(Qt::AlignCenter);
    txtCheckdigit->setEnabled(false);
    txtCheckdigit->hide();
    txtAWBNO = textBox(f, "txtAWBNO", 4980, 1095, 1575, 375);
    txtAWBNO->hide();
    place<QLabel>(f, "Label3", 840, 1095, 1455, 255, "DESTINATION");
    txtDEST = textBox(f, "txtDEST", 2520, 1095, 615, 375, 3);
    LblTotalPCS = place<QLabel>(f, "LblTotalPCS", 1080, 1500, 1215, 255, "TOTAL PCS");
    txtTotalPCS = textBox(f, "txtTotalPCS", 2520, 1515, 615, 360, 4);
    LblTotalPCSAdd = place<QLabel>(f, "LblTotalPCSAdd", 3240, 1500, 180, 255, "+");
    txtExtra = textBox(f, "txtExtra", 3450, 1500, 615, 375, 4);
    chkTotalP = place<QCheckBox>(f, "chkTotalP", 4170, 1500, 975, 375, "Print");
    place<QLabel>(f, "Label9", 240, 1920, 2175, 255, "FORWARDERS NAME");
    txtCom_name = textBox(f, "txtCom_name", 2520, 1920, 2655, 375);
    cmdSelect = place<QPushButton>(f, "cmdSelect", 5400, 1920, 972, 372, "Select");
    place<QLabel>(f, "Label10", 1320, 2400, 1095, 255, "H.A.W.B.#");
    Txthawbno1 = textBox(f, "Txthawbno1", 2520, 2400, 855, 375, 7);
    Txthawbno1->setEnabled(false);
    Txthawbno2 = textBox(f, "Txthawbno2", 3480, 2400, 1695, 375, 15);
    Txthawbno = textBox(f, "Txthawbno", 5160, 2400, 1575, 375, 15);
    Txthawbno->hide();
    place<QLabel>(f, "Label11", 240, 2760, 2175, 255, "HOUSE DESTINATION");
    txtHdest = textBox(f, "txtHdest", 2520, 2760, 615, 375, 3);
    LblHtpcs = place<QLabel>(f, "LblHtpcs", 480, 3195, 1935, 255, "HOUSE TOTAL PCS");
    txtHtpcs = textBox(f, "txtHtpcs", 2520, 3180, 615, 375, 4);
    LblHtpcsAdd = place<QLabel>(f, "LblHtpcsAdd", 3240, 3180, 180, 255, "+");
    Txthextra = textBox(f, "Txthextra", 3480, 3180, 615, 375, 4);
    chkHTOTALP = place<QCheckBox>(f, "chkHTOTALP", 4200, 3180, 1995, 375, "Print");
    place<QLabel>(f, "Label13", 1080, 3585, 1335, 255, "DEPARTURE");
    txtDepa = textBox(f, "txtDepa", 2520, 3600, 615, 360, 3);
    LblGross = place<QLabel>(f, "LblGross", 3960, 4125, 1575, 255, "CROSS WEIGHT");
    txtGross = textBox(f, "txtGross", 5640, 4125, 615, 375, 4);
    txtGross->setAlignment(Qt::AlignCenter);
    LblGrossKg = place<QLabel>(f, "LblGrossKg", 6300, 4125, 375, 255, "Kg");
    // The gross weight is never shown here, whatever the switch says.
    for (QWidget* w : QList<QWidget*>{LblGross, txtGross, LblGrossKg}) w->hide();
    auto* startLabel = place<QLabel>(f, "Label7", 3960, 4545, 1455, 255, "START FROM:");
    startLabel->hide();
    txtStartFrom = textBox(f, "txtStartFrom", 5640, 4545, 615, 375);
    txtStartFrom->hide();
    place<QLabel>(f, "Label8", 1080, 4005, 1215, 255, "PRINT QTY:");
    txtPQty = textBox(f, "txtPQty", 2520, 4005, 615, 375, 4);
    chkDbLink = place<QCheckBox>(f, "chkDbLink", 3480, 3960, 2055, 375, "Database Linking");
    chkDbLink->hide();
    chkCrossWeight = place<QCheckBox>(f, "chkCrossWeight", -3480, 3840, 1095, 375, "Visible");

    CmdNewPrint = place<QPushButton>(f, "CmdNewPrint", 1800, 4680, 1575, 495, "PRINT");
    cmdExit = place<QPushButton>(f, "cmdExit", 3840, 4680, 1575, 495, "RETURN");
    // A click on RETURN leaves the window, not the field: it runs no leave-field check.
    cmdExit->setFocusPolicy(Qt::TabFocus);
    Frame2 = place<QGroupBox>(this, "Frame2", 600, 5880, 2055, 545);
    OptPrint = place<QRadioButton>(Frame2, "OptPrint", 120, 180, 855, 315, "Print");
    OptReprint = place<QRadioButton>(Frame2, "OptReprint", 960, 120, 855, 375, "RePrint");
    Frame2->hide();
    // Two buttons outside the view, the only way to a reprint: the keyboard reaches
    // them past RETURN, and Enter or Space presses them. Their clicks make PRINT's
    // checks first.
    cmdPrint = place<QPushButton>(this, "cmdPrint", -1332, 6375, 1332, 495, "PRINT");
    cmdReprint = place<QPushButton>(this, "cmdReprint", -1332, 5520, 1332, 495, "REPRINT");
    for (QPushButton* b : {cmdPrint, cmdReprint}) {
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(true);
    }
    chkCrossWeight->setFocusPolicy(Qt::TabFocus);

    const QList<QWidget*> order{txtTitle,   chkTitlep,  txtAWBNO1,    txtAWBNO2,     txtAWBNO4,  txtAWBNO3,
                                txtCheckdigit, txtAWBNO, txtDEST,     txtTotalPCS,   txtExtra,   chkTotalP,
                                txtCom_name, cmdSelect, Txthawbno1,   Txthawbno2,    Txthawbno,  txtHdest,
                                txtHtpcs,   Txthextra,  chkHTOTALP,   txtDepa,       txtGross,   txtStartFrom,
                                txtPQty,    chkDbLink,  CmdNewPrint,  cmdExit,       cmdPrint,   cmdReprint,
                                chkCrossWeight, OptPrint, OptReprint};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
    entry::RememberMasterHouseBoxes(this, remembered());
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { waybillChanged(t); });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);
    if (design.upperCaseHouse) AttachUpperCase(Txthawbno2);

    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    entry::AttachReturnButton(cmdExit, windowName());
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom, true);

    attachRules();
}

void MasterHouse165Window::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;

    entry::MasterHouseRules rules;
    rules.serialDigitsOnly = false;
    rules.houseNumberStampsKeys = false;
    rules.destLeave = [this](bool& c) { validateDest(c); };
    rules.houseDestLeave = [this](bool& c) { validateHdest(c); };
    rules.departureLeave = [this](bool& c) { validateDepa(c); };
    entry::AttachMasterHouseRules(this, mawb, rules);
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] { txtPQty->setText(txtHtpcs->text()); };
        entry::Attach(txtHtpcs, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] { entry::PresetQuantity(txtPQty, txtHtpcs, Txthextra); };
        entry::Attach(Txthextra, r);
    }
    stampFrame(Frame1);
}

// ---- the whole waybill and the leave-field checks ----------------------------------

void MasterHouse165Window::waybillChanged(const QString& whole)
{
    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(whole)) ui::MsgBox(*notice);
    if (!whole.trimmed().isEmpty()) SetNextStartPiece(this, whole, QString());
}

void MasterHouse165Window::validateAwbPrefix(bool&) { mawb->leavePrefix(); }

void MasterHouse165Window::validateAwbSerial2(bool&) { mawb->leaveSerial(); }

void MasterHouse165Window::validateDest(bool& cancel, bool* adding)
{
    cancel = entry::CheckCode(this, windowName(), txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ", adding);
    txtHdest->setText(txtDEST->text());
}

void MasterHouse165Window::validateHdest(bool& cancel)
{
    cancel = entry::CheckCode(this, windowName(), txtHdest, "DO YOU WANT TO ADD THIS DEST. ? ");
}

void MasterHouse165Window::validateDepa(bool& cancel)
{
    cancel = entry::CheckCode(this, windowName(), txtDepa, "DO YOU WANT TO ADD THIS DEPA. ? ");
}

// ---- loading ------------------------------------------------------------------------

void MasterHouse165Window::InitalControlValues()
{
    // Setting a box runs its change handlers as typing would; the whole waybill
    // is split into its typed parts.
    const QStringList set = remembered().restore();
    if (set.contains("txtAWBNO")) mawb->restoreWhole(txtAWBNO->text());

    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(windowName()))) applySwitch(sw);

    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
        chkDbLink->setChecked(st->databaseLinking);
        Txthawbno1->setText(st->hawbPrefix);
    }
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));

    if (!txtAWBNO->text().trimmed().isEmpty()) SetNextStartPiece(this, txtAWBNO->text(), QString());
}

void MasterHouse165Window::applySwitch(const PrintSwitch& sw)
{
    const bool on = sw.on;
    auto is = [&](const char* n) { return sw.controlName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (design.houseExtraExact ? sw.controlName == QLatin1String("txthExtra") : is("txthExtra")) {
        Txthextra->setVisible(on);
        LblHtpcsAdd->setVisible(on);
    } else if (is("chkTitlep")) {
        chkTitlep->setChecked(on);
    } else if (is("chkTotalP")) {
        entry::ApplyPiecesSwitch(on, LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTotalP, px(3240));
    } else if (is("chkHTOTALP")) {
        entry::ApplyPiecesSwitch(on, LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra, chkHTOTALP, px(3240));
    } else if (is("chkCrossWeight")) {
        if (!on) chkCrossWeight->setChecked(false);
    }
}

// ---- closing ------------------------------------------------------------------------

void MasterHouse165Window::saveOnClose()
{
    SavePrintCheck(windowName(), "chkTitlep", QString::number(checkState(chkTitlep)));
}

// ---- checks -------------------------------------------------------------------------

qint64 MasterHouse165Window::masterTotal() const
{
    qint64 t = values::ValInt(txtTotalPCS->text());
    if (shown(txtExtra)) t += values::ValInt(txtExtra->text());
    return t;
}

qint64 MasterHouse165Window::houseTotal() const
{
    qint64 t = values::ValInt(txtHtpcs->text());
    if (shown(Txthextra)) t += values::ValInt(Txthextra->text());
    return t;
}

void MasterHouse165Window::composeNumbers()
{
    mawb->join();
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
}

masterhouse::Entry MasterHouse165Window::labelEntry() const
{
    return entry::ReadLabelEntry<masterhouse::Entry>(this);
}

bool MasterHouse165Window::CH_MASTER() { return entry::ShowProblem(this, mh165::CheckMaster(labelEntry())); }

bool MasterHouse165Window::CH_MQTY() { return entry::ShowProblem(this, mh165::CheckQuantity(labelEntry())); }

bool MasterHouse165Window::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

bool MasterHouse165Window::valuesPrintable()
{
    return entry::RefuseCommandCharacters(entry::MasterHouseBoxValues(this, "CROSS WEIGHT"));
}

bool MasterHouse165Window::airlineRowPresent()
{
    if (!chkTitlep->isChecked()) return true;
    const QString prefix = txtAWBNO->text().trimmed().left(3);
    if (labels::AirlineInDatabase(prefix)) return true;
    ui::MsgBox(masterhouse::AirlineMissingMessage(prefix));
    return false;
}

history::HistoryValues MasterHouse165Window::historyValues(qint32 qty) const
{
    history::HistoryValues r;
    r.MAWB = txtAWBNO->text().trimmed();
    r.HAWB = Txthawbno->text().trimmed();
    r.MDEST = txtDEST->text().trimmed();
    r.HDEST = txtHdest->text().trimmed();
    r.COM_NAME = txtCom_name->text().trimmed();
    r.USER = CurrentStaffName;
    r.SN = qty;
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

// ---- PRINT --------------------------------------------------------------------------

void MasterHouse165Window::CmdNewPrint_Click()
{
    dispatch(OptPrint->isChecked() ? Procedure::Print : Procedure::Reprint);
}

void MasterHouse165Window::cmdPrint_Click() { dispatch(Procedure::Print); }

void MasterHouse165Window::cmdReprint_Click() { dispatch(Procedure::Reprint); }

void MasterHouse165Window::dispatch(Procedure procedure)
{
    try {
        composeNumbers();
        if (procedure == Procedure::Print && chkDbLink->isChecked()) {
            txtCom_name->setText(QString());
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) {
                SheetImportActive = true;
                ImportMasterHouseSheet(file);
            }
            return;
        }
        // The typed entry asks again whether a printed waybill may print more.
        SheetImportActive = false;
        if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return;
        MarkActivity();
        if (!entry::PrePrintPasses(this, masterhouse::Member::Full165, labelEntry())) return;
        if (!CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO1->setFocus(Qt::OtherFocusReason);
            return;
        }
        MarkActivity();
        CmdNewPrint->setEnabled(false);
        OutputKind.clear();
        if (procedure == Procedure::Print) RunPrint();
        else RunReprint();
        CmdNewPrint->setEnabled(true);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
        CmdNewPrint->setEnabled(true);
    }
}

// ---- the sheet import ----------------------------------------------------------------

void MasterHouse165Window::ImportMasterHouseSheet(const QString& fileName)
{
    runLocked([&] { importSheet(fileName); });
}

void MasterHouse165Window::importSheet(const QString& fileName)
{
    SheetRunPort port;
    try {
        const sheet::Table table = sheet::readSheet(fileName, mh165::Family().sheet);
        table.requireRows();
        labels::SheetRunPacer pacer;
        RunProgress progress(table.rowCount());
        for (int row = 0; row < table.rowCount(); ++row) {
            progress.row(row + 1);
            if (table.columnCount() < mh165::Family().sheetColumns) {
                ui::MsgBox("Invalid file structure.");
                return;
            }
            const QString m = table.text(row, "MAWB#");
            txtAWBNO->setText(m);
            if (m.size() < 8) {
                ui::MsgBox("Invalid MAWB#" + m);
                return;
            }
            // The row prints the waybill the sheet names, or nothing.
            if (!entry::SheetWaybillAccepted(m)) continue;
            bool ignored = false;
            mawb->fillFromText(m);
            validateAwbPrefix(ignored);
            validateAwbSerial2(ignored);
            const masterhouse::Entry r =
                mh165::ReadSheetRow(table, row, {shown(txtExtra), shown(Txthextra), txtGross->isEnabled()});
            if (r.comName.trimmed().isEmpty()) {
                ui::MsgBox(QStringLiteral("The FORWARDERS_NAME of row %1 is empty.").arg(row + 2));
                return;
            }
            txtCom_name->setText(r.comName);
            txtDEST->setText(r.dest);
            bool adding = false;
            validateDest(ignored, &adding);
            if (adding) {
                ui::MsgBox(entry::SheetRunStoppedForCode);
                return;
            }
            txtTotalPCS->setText(r.total);
            if (shown(txtExtra)) txtExtra->setText(r.extra);
            chkTotalP->setChecked(r.totalOn);
            Txthawbno->setText(r.hawb);
            if (!Txthawbno->text().trimmed().isEmpty()) SetNextStartPiece(this, txtAWBNO->text(), QString());
            txtHdest->setText(r.hdest);
            txtHtpcs->setText(r.htpcs);
            if (shown(Txthextra)) Txthextra->setText(r.hextra);
            chkHTOTALP->setChecked(true);
            txtDepa->setText(r.depa);
            if (txtGross->isEnabled()) txtGross->setText(r.gross);
            txtPQty->setText(r.qty);

            pacer.rowWritten();
            RunPrint();
            pacer.rowPrinted();
        }
    } catch (const sheet::Error& ex) {
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- the print and reprint runs ------------------------------------------------------

bool MasterHouse165Window::sendLabels(const masterhouse::Entry& entry, mh165::Run run, std::function<void()> history)
{
    labels::PrintJob job = mh165::Job(design.label, entry, run);
    job.history = std::move(history);
    return labels::RunPrintJob(std::move(job)) == labels::PrintJobResult::Sent;
}

void MasterHouse165Window::runLocked(const std::function<void()>& run, bool holdIdleTimeOut)
{
    if (running()) {  // a row of a sheet run
        run();
        return;
    }
    // One run at a time, on the values it started with: PRINT, RETURN and the two
    // off-screen buttons are off and the window does not close until the run is over. The idle time-out waits for
    // the run too; a reprint's own job holds it once the dialog has closed, so the
    // dialog itself still closes when the idle time has passed.
    std::optional<RunGuard> guard;
    if (holdIdleTimeOut) guard.emplace();
    setBusy(true);
    const QList<QPushButton*> buttons{CmdNewPrint, cmdExit, cmdPrint, cmdReprint};
    for (QPushButton* b : buttons) b->setEnabled(false);
    const auto unlock = qScopeGuard([this, buttons] {
        setBusy(false);
        for (QPushButton* b : buttons) b->setEnabled(true);
    });
    run();
}

void MasterHouse165Window::RunPrint() { runLocked([this] { printRun(); }); }

void MasterHouse165Window::RunReprint() { runLocked([this] { reprintRun(); }, false); }

void MasterHouse165Window::printRun()
{
    try {
        if (!CH_MASTER()) return;
        // The run starts after the highest piece printed for the master, whichever
        // house printed it.
        const qint64 start = printed::NextStartPiece(txtAWBNO->text().trimmed());
        txtStartFrom->setText(values::Str(start));
        if (chkTotalP->isChecked() && !CH_MQTY()) return;
        if (chkHTOTALP->isChecked() && IsBlank(txtHtpcs->text())) {
            ui::MsgBox("THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
            return;
        }
        if (!entry::ShowProblem(this, labels::CheckPrintQty(txtPQty->text(), true, house::MaxIssueQty))) return;
        if (!valuesPrintable() || !airlineRowPresent()) return;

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

void MasterHouse165Window::reprintRun()
{
    try {
        composeNumbers();
        if (!CH_MASTER() || !Ch_house()) return;
        const QString m = txtAWBNO->text().trimmed();
        const QString h = Txthawbno->text().trimmed();
        const std::optional<qint64> sn = printed::PairLabels(m, h);
        QString count;
        if (sn) {
            const qint64 house = houseTotal();
            count = values::Str(house < *sn ? *sn : house - *sn);
        }
        FrmReprint* dialog = FrmReprint::Open(this, count, false);
        // The range is taken as the dialog closes: nothing later reads the dialog.
        QString& quantity = strRePrint[windowName()];
        quantity = dialog ? dialog->TxtreprintQTY->text() : QString();
        const QString from = dialog ? dialog->txtReprintfrom->text() : QString();
        txtPQty->setText(quantity);
        const bool confirmed = dialog && ReprintConfirmed;
        windows::unload("FrmReprint");
        // A pair never printed has no range to print again.
        if (!confirmed || !sn) return;
        if (!valuesPrintable() || !airlineRowPresent()) return;

        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = quantity;
        history::HistoryValues reprint = historyValues(values::ValInt(quantity));
        reprint.Printed = true;
        reprint.reprint_qty = values::ValInt("0" + quantity);
        const auto rows = [&] { RecordRun(history::Family::MasterHouse165, history::Run::Reprint, reprint); };
        sendLabels(e, mh165::Run::Reprint, rows);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}
