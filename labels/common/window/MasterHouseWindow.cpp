/*
 * Runs a master-with-house label window from a design row: the constructor makes the controls,
 * then open() attaches the rules and loads the values. PRINT joins the typed number parts first,
 * then goes to a sheet run, a print or a reprint. These runs pass through hold(), which keeps the
 * idle time-out off and locks the window as the design asks. The family's checks and print
 * procedure work on an entry read from the boxes, and the start number a print gives back goes
 * into Start From.
 */
#include "MasterHouseWindow.h"

#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseSheet.h"
#include "labels/common/families/PrintedBefore.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseGrid.h"
#include "labels/common/window/MasterHouseSheetView.h"
#include "labels/common/window/WaybillBoxes.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprint.h"
#include "core/TwipsLayout.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "core/OutputRoad.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

// open() is left to the derived constructor: it reaches virtual steps such as restoreValues and
// nextStart, and a virtual call made from here would run this class's versions, not the window's
// own. The controls must be made before setFirstBox and MawbBoxes use them.
MasterHouseWindow::MasterHouseWindow(const Design& d, QWidget* parent)
    : LabelWindow(QString::fromLatin1(d.name), StampPress | StampMove | StampRelease | StampKeys, parent), design(d)
{
    setClosing(d.closing);
    setWindowTitle(QString::fromLatin1(d.caption));
    makeControls(this, designed());
    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
}

// Defined here because the header only declares MasterHouseGrid, and the unique_ptr needs the full
// type to delete it.
MasterHouseWindow::~MasterHouseWindow() = default;

const layouttable::Layout& MasterHouseWindow::designed() const { return masterhouse::LayoutOf(design.member); }

masterhouse::Entry MasterHouseWindow::labelEntry() const { return readEntry(); }

void MasterHouseWindow::composeNumbers()
{
    // The typed parts are the source and the whole number is overwritten: "ABC" and "12345" give
    // "ABC12345". Callers that check or print typed values join first, or they would work on an
    // older number.
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
    mawb->join();
}

bool MasterHouseWindow::CH_MASTER() { return entry::ShowProblem(this, design.masterCheck(labelEntry())); }

bool MasterHouseWindow::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

masterhouse::PrintRequest MasterHouseWindow::printRequest() const
{
    // Only what the design fixes is filled in; runSheet adds the run's port itself.
    masterhouse::PrintRequest r;
    r.member = design.member;
    r.label165 = design.label165;
    return r;
}

// ---- the window's life --------------------------------------------------------------

void MasterHouseWindow::open()
{
    // Attached before loading, so that the remembered boxes are registered when restore() looks
    // for them and a restored waybill already reaches waybillChanged.
    attachControls();
    load();
}

void MasterHouseWindow::attachControls()
{
    if (design.enterMovesOn) setEnterMovesOn(true);
    if (design.closing.saveRemembered) entry::RememberMasterHouseBoxes(this, remembered());
    if (design.batchGrid) {
        batch::QueueRules rules = batch::LanguageQueueRules();
        // Typing in the house parts does not refresh the whole number by itself, so the queue is
        // given the join to run before it saves.
        rules.beforeSave = [this] { composeNumbers(); };
        // One job at a time: nothing of the window can change the queue or the
        // fields while a run goes on, and the window does not close.
        entry::MasterHouseControls& controls = *this;
        houses = std::make_unique<batch::MasterHouseGrid>(
            this, controls, rules, QList<QWidget*>{Frame1, Frame3, Frame2, CmdNewPrint, cmdExit},
            [this](bool on) { setBusy(on); });
    }
    // textChanged also comes when the program sets the text, so restored and joined waybills are
    // handled like typed ones.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { waybillChanged(t); });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);

    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    // The two off-screen buttons come as a pair: a window with cmdPrint must have cmdReprint too.
    if (cmdPrint) {
        connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
        connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    }
    entry::AttachReturnButton(cmdExit, windowName());
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);
    if (OptPrint) entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom, design.printOptionOnToggle);

    // A copy, so the design row keeps its flags alone. The lambdas call the virtual checks, so a
    // window's override is the one that runs when the focus leaves the box.
    entry::MasterHouseRules rules = design.rules;
    rules.destLeave = [this](bool& c) { validateDest(c); };
    rules.houseDestLeave = [this](bool& c) { validateHdest(c); };
    rules.departureLeave = [this](bool& c) { validateDepa(c); };
    entry::AttachMasterHouseRules(this, mawb, rules);
    if (design.rules.stampsFrame) stampFrame(Frame1);
}

void MasterHouseWindow::load()
{
    const Placement& at = design.placement;
    const int width = at.width ? at.width : designed().width;
    // With a screen of 20000 twips, a width of 8000 and 2 shares, the left edge is (20000 - 8000)
    // / 2 = 6000. A width beyond the screen's gives 0, and 0 shares skips the division. The
    // placement's width only serves this sum; the window still opens in its designed size.
    const int left = at.shares ? qMax(0, (ScreenWidthTwips() - width) / at.shares) : 0;
    // Opened at its place in its designed size, "Print" chosen with Start From
    // disabled around the values, and the main window's "Print Label" disabled.
    SetTwipsGeometry(this, left, 0, designed().width, designed().height);
    const auto choosePrint = [this] {
        if (!OptPrint) return;
        OptPrint->setChecked(true);
        txtStartFrom->setEnabled(false);
    };
    choosePrint();
    InitalControlValues();
    // Repeated so that Start From ends disabled whatever the steps between did to it, some of
    // which a window may override.
    choosePrint();
    frmMDImain::EnablePrintCommand(false);
    // Last, so the queue starts with the boxes already filled.
    if (houses) houses->startOnLoading();
}

void MasterHouseWindow::InitalControlValues()
{
    // The order decides which value wins: the settings come after the remembered values, so the
    // HAWB prefix of the settings replaces one restored from the last use.
    restoreValues();
    applySwitches(ReadPrintChecks(PrintCheckFamily(windowName())), design.switches);
    applySettings(design.databaseLinking);
    if (!txtAWBNO->text().trimmed().isEmpty()) nextStart();
}

void MasterHouseWindow::restoreValues()
{
    const QStringList set = remembered().restore();
    // Split only when the waybill was among the restored boxes; otherwise the part boxes stay as
    // they are.
    if (set.contains("txtAWBNO")) mawb->restoreWhole(txtAWBNO->text());
}

void MasterHouseWindow::nextStart() { labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString()); }

void MasterHouseWindow::waybillChanged(const QString& whole)
{
    // Setting a text the box already holds emits no textChanged, so an unchanged waybill does not
    // bring the notice again.
    if (design.saysMasterOnly)
        if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(whole)) ui::MsgBox(*notice);
    if (!whole.trimmed().isEmpty()) nextStart();
}

void MasterHouseWindow::applySettings(bool databaseLinking)
{
    // When no settings can be read, the tick and the prefix keep what they had.
    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
        if (databaseLinking) chkDbLink->setChecked(st->databaseLinking);
        Txthawbno1->setText(st->hawbPrefix);
    }
    // Must follow the prefix. A prefix of 3 characters leaves 12 for the typed part, and one of 15
    // or more still leaves 1. QLineEdit cuts a text already longer than the new limit.
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
}

void MasterHouseWindow::saveOnClose()
{
    if (design.savesTitleSwitch)
        SavePrintCheck(windowName(), "chkTitlep", chkTitlep->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- leave-field checks -----------------------------------------------------------

void MasterHouseWindow::validateDest(bool& cancel, bool* adding) { cancel = leaveDest(windowName(), adding); }

void MasterHouseWindow::validateHdest(bool& cancel) { cancel = leaveHdest(windowName()); }

void MasterHouseWindow::validateDepa(bool& cancel) { cancel = leaveDepa(windowName()); }

// ---- PRINT --------------------------------------------------------------------------

void MasterHouseWindow::CmdNewPrint_Click() { pressPrint(OptPrint->isChecked()); }

void MasterHouseWindow::cmdPrint_Click()
{
    // The button itself decides between print and reprint here, whatever option is chosen in the
    // window.
    if (design.offScreenChecked) pressPrint(true);
    else RunPrint();
}

void MasterHouseWindow::cmdReprint_Click()
{
    if (design.offScreenChecked) pressPrint(false);
    else hold(true, [this] { reprintRun(); });
}

void MasterHouseWindow::pressPrint(bool print)
{
    try {
        composeNumbers();
        // Only a print takes the sheet road; a reprint goes on to the typed entry even while
        // linking is on. The typed checks are skipped because the sheet's rows bring their own
        // values. An empty file name means nothing was picked, and nothing is printed.
        if (chkDbLink->isChecked() && print) {
            txtCom_name->setText(QString());
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) ImportMasterHouseSheet(file);
            return;
        }
        if (!typedEntryPasses(design.member)) return;
        if (print) RunPrint();
        else if (entry::ShowProblem(this, masterhouse::CheckBeforeReprint(design.member, labelEntry())))
            RunReprint();
        CmdNewPrint->setEnabled(true);
    } catch (const std::exception& ex) {
        // By now the exception has left hold(), whose guard has already unlocked the window, so
        // the message appears over a usable window.
        ui::MsgBox(QString::fromUtf8(ex.what()));
        CmdNewPrint->setEnabled(true);
    }
}

void MasterHouseWindow::hold(bool holdIdleTimeOut, const std::function<void()>& run)
{
    // An inner run must not lock again: its unlock would turn the buttons on while the outer run
    // still goes on.
    if (design.locksForRun && running()) {
        run();
        return;
    }
    // Optional because the hold is conditional, and declared out here so that it lasts until run()
    // has returned or thrown. The unlock below is declared later and so runs first, before the
    // idle time-out is let go.
    std::optional<RunGuard> guard;
    if (holdIdleTimeOut) guard.emplace();
    if (!design.locksForRun) {
        run();
        return;
    }
    setBusy(true);
    QList<QPushButton*> buttons;
    // The off-screen buttons may be null in a window without them.
    for (QPushButton* b : {CmdNewPrint, cmdExit, cmdPrint, cmdReprint})
        if (b) buttons << b;
    for (QPushButton* b : buttons) b->setEnabled(false);
    // A scope guard, so that a run that throws still gives the buttons back and lets the window
    // close again.
    const auto unlock = qScopeGuard([this, buttons] {
        setBusy(false);
        for (QPushButton* b : buttons) b->setEnabled(true);
    });
    run();
}

// ---- the print run ------------------------------------------------------------------

void MasterHouseWindow::RunPrint()
{
    hold(true, [this] {
        // The boxes are read once: nothing below writes them before the labels go out.
        const labels::PrintResult r = masterhouse::Print(labelEntry(), talk(), printRequest());
        entry::ShowPrintResult(this, r);
        // A result without a next start leaves Start From alone.
        if (r.nextStart) labelwindow::writeBox(txtStartFrom, values::Str(*r.nextStart));
    });
}

// ---- the reprint --------------------------------------------------------------------

void MasterHouseWindow::RunReprint()
{
    // The reprint may run by itself, past PRINT: the whole numbers are joined from
    // their parts before its checks.
    const auto once = [this] {
        composeNumbers();
        reprintRun();
    };
    switch (design.reprint) {
    // Without the idle hold, but a window that locks for its runs is still locked while the dialog
    // is open.
    case Reprint::Once: hold(false, once); return;
    case Reprint::WithinMaster: hold(true, once); return;
    // askReprintRange stores the dialog's request in this same reprintRequest during a pass. Each
    // copy is a full pass with its own hold, so the checks run again for each.
    case Reprint::Copies: labelwindow::RunReprintCopies(reprintRequest, [&] { hold(true, once); }); return;
    }
}

void MasterHouseWindow::reprintRun()
{
    try {
        // The first failed check ends the pass, so the user sees the master's message before any
        // about the house.
        if (!CH_MASTER() || !Ch_house()) return;
        const std::optional<qint64> printed =
            printed::PairLabels(txtAWBNO->text().trimmed(), Txthawbno->text().trimmed());
        const std::optional<ReprintRange> range = askReprintRange(printed);
        if (!range) return;
        // Read after the dialog, then overridden with the accepted range. For a range from 5 with
        // quantity 3 the entry asks for 3 labels starting at 5, while the Start From box keeps its
        // own number.
        masterhouse::Entry e = labelEntry();
        e.startFrom = range->from;
        e.qty = range->qty;
        entry::ShowPrintResult(this, masterhouse::Reprint(e, talk(), printRequest()));
        // Gone already where the dialog step unloaded it as it closed.
        windows::unload("FrmReprint");
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

std::optional<MasterHouseWindow::ReprintRange> MasterHouseWindow::askReprintRange(const std::optional<qint64>& printed)
{
    switch (design.reprint) {
    case Reprint::Once: {
        FrmReprint* dialog = FrmReprint::Open(this, reprintCount(printed), false);
        // The range is taken as the dialog closes: nothing later reads the dialog.
        const QString quantity = dialog ? dialog->TxtreprintQTY->text() : QString();
        const QString from = dialog ? dialog->txtReprintfrom->text() : QString();
        // The quantity box is written even when the dialog was not confirmed, and goes blank when
        // there was no dialog.
        txtPQty->setText(quantity);
        // Copied before the unload, after which the dialog must not be touched.
        const bool confirmed = dialog && dialog->confirmed;
        windows::unload("FrmReprint");
        // A pair never printed gives no range even when the user confirmed one.
        if (!confirmed || !printed) return std::nullopt;
        return ReprintRange{from, quantity};
    }
    case Reprint::Copies: {
        FrmReprint* dialog = reprintCopyDialog(reprintCount(printed), values::ValInt(txtStartFrom->text()));
        // Tested before the quantity box is written, so a cancelled dialog leaves that box
        // unchanged here.
        if (!dialog || !dialog->confirmed) return std::nullopt;
        reprintRequest = dialog->request;
        const ReprintRange range{dialog->txtReprintfrom->text(), dialog->TxtreprintQTY->text()};
        txtPQty->setText(range.qty);
        return range;
    }
    case Reprint::WithinMaster: {
        FrmReprint* dialog = windows::get<FrmReprint>("FrmReprint");
        if (!dialog) return std::nullopt;
        dialog->presetFor(this, true);
        dialog->strQTY = printed ? values::Str(*printed) : QString();
        // Start From also plans the pieces of the houses still queued.
        dialog->intMaxNum = qint32(printed::NextStartPiece(txtAWBNO->text().trimmed()));
        const bool loaded = FrmReprint::showModal(dialog);
        // The dialog's boxes are read only when showModal says it was loaded; otherwise the
        // quantity box is blanked and no range comes back.
        const QString quantity = loaded ? dialog->TxtreprintQTY->text() : QString();
        txtPQty->setText(quantity);
        if (!loaded || !dialog->confirmed) return std::nullopt;
        return ReprintRange{dialog->txtReprintfrom->text(), quantity};
    }
    }
    // Each case above returns; this serves a value outside the enum.
    return std::nullopt;
}

// ---- the sheet run ------------------------------------------------------------------

void MasterHouseWindow::ImportMasterHouseSheet(const QString& fileName)
{
    // Turned off here as well as in hold(), which touches the buttons only for a window that locks
    // for its runs.
    CmdNewPrint->setEnabled(false);
    {
        // The inner block ends the run's port and then this flag, in that order, before PRINT
        // comes back on. runSheet catches standard exceptions itself, so control normally returns
        // here to enable the button.
        const QScopedValueRollback<bool> sheet(sheetRunning, true);
        const SheetRunPort port(RememberedLptPort);
        hold(true, [&] { runSheet(fileName); });
    }
    CmdNewPrint->setEnabled(true);
}

void MasterHouseWindow::runSheet(const QString& fileName)
{
    masterhouse::PrintRequest request = printRequest();
    // Each row is made into the entry the boxes would hold, checked and printed
    // from it; the boxes show it as the run goes and when it ends.
    entry::MasterHouseSheetView view(*this, *mawb);
    try {
        const sheet::Table table = masterhouse::OpenSheet(fileName, request.member);
        RunLookups lookups;
        // Set before the request is handed to the rows and to the run, so both are given the same
        // port.
        request.runPort = runPort();
        // Which extras are shown and whether the gross weight is enabled are read once, before the
        // first row, and hold for the whole sheet.
        masterhouse::SheetRows rows(table, {shown(txtExtra), shown(Txthextra), txtGross->isEnabled()}, view.waybill,
                                    request,
                                    view.hooks(this, windowName(), design.sheetFocusesQuantity ? txtPQty : nullptr));
        // The view was made before the rows and outlives them, as their hooks point into it.
        view.run(rows, request, this, talk());
    } catch (const sheet::Error& ex) {
        // Handled apart from other exceptions because a sheet error carries its own description.
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}
