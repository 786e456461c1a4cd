#include "MasterHouse165Window.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHouseRecord.h"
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
#include "labels/common/window/WaybillChecks.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/MasterHouseSheetView.h"
#include "labels/common/engine/SheetRun.h"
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
#include <QScopedValueRollback>

using labelwindow::px;
using values::IsBlank;

namespace {

// The reprint quantity of the last reprint of each window; it outlives an unload.
QHash<QString, QString> strRePrint;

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

namespace {

// A run finishes before the window closes; and the print menu and its command
// come back even when the values could not be saved: the window is gone either
// way, and the user needs the way back.
LabelWindow::Closing closingOf165()
{
    LabelWindow::Closing closing;
    closing.failTitle = QStringLiteral(" Save Control'Values is failse ");
    closing.waitForRun = true;
    closing.menuAfterFailure = true;
    return closing;
}

}  // namespace

MasterHouse165Window::MasterHouse165Window(const Design& d, QWidget* parent)
    : MasterHouseWindow({d.name, d.caption, masterhouse::Member::Full165, closingOf165()}, parent), unit(d)
{
    build();

    // Placed by the designed width, then given its shown size.
    loadChoosingPrint(qMax(0, (ScreenWidthTwips() - designed().width) / 2));
}

MasterHouse165Window::~MasterHouse165Window() = default;

void MasterHouse165Window::build()
{
    entry::RememberMasterHouseBoxes(this, remembered());
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { waybillChanged(t); });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);
    if (unit.upperCaseHouse) AttachUpperCase(Txthawbno2);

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
    if (!whole.trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, whole, QString());
}

// ---- loading ------------------------------------------------------------------------

void MasterHouse165Window::InitalControlValues()
{
    restoreRemembered();
    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(windowName()))) applySwitch(sw);
    applySettings(true);

    if (!txtAWBNO->text().trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
}

void MasterHouse165Window::applySwitch(const PrintSwitch& sw)
{
    const bool on = sw.on;
    auto is = [&](const char* n) { return sw.controlName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (unit.houseExtraExact ? sw.controlName == QLatin1String("txthExtra") : is("txthExtra")) {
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

// ---- checks -------------------------------------------------------------------------

bool MasterHouse165Window::CH_MASTER() { return entry::ShowProblem(this, mh165::CheckMaster(labelEntry())); }


masterhouse::PrintRequest MasterHouse165Window::printRequest() const
{
    masterhouse::PrintRequest r;
    r.member = masterhouse::Member::Full165;
    r.label165 = unit.label;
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
                ImportMasterHouseSheet(file);
            }
            return;
        }
        if (!typedEntryPasses(masterhouse::Member::Full165)) return;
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
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    runLocked([&] { importSheet(fileName); });
}

void MasterHouse165Window::importSheet(const QString& fileName) { runSheet(fileName, printRequest()); }

// ---- the print and reprint runs ------------------------------------------------------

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
    const labels::PrintResult r = masterhouse::Print(labelEntry(), talk(), printRequest());
    entry::ShowPrintResult(this, r);
    if (r.nextStart) labelwindow::writeBox(txtStartFrom, values::Str(*r.nextStart));
}

void MasterHouse165Window::reprintRun()
{
    try {
        composeNumbers();
        if (!CH_MASTER() || !Ch_house()) return;
        const std::optional<qint64> sn = printed::PairLabels(txtAWBNO->text().trimmed(), Txthawbno->text().trimmed());
        const QString count = reprintCount(sn);
        FrmReprint* dialog = FrmReprint::Open(this, count, false);
        // The range is taken as the dialog closes: nothing later reads the dialog.
        QString& quantity = strRePrint[windowName()];
        quantity = dialog ? dialog->TxtreprintQTY->text() : QString();
        const QString from = dialog ? dialog->txtReprintfrom->text() : QString();
        txtPQty->setText(quantity);
        const bool confirmed = dialog && dialog->confirmed;
        windows::unload("FrmReprint");
        // A pair never printed has no range to print again.
        if (!confirmed || !sn) return;
        masterhouse::Entry e = labelEntry();
        e.startFrom = from;
        e.qty = quantity;
        entry::ShowPrintResult(this, masterhouse::Reprint(e, talk(), printRequest()));
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}
