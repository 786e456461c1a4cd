/*
 * Turns what is typed or read from a sheet into a master::Entry, has the master procedures print
 * it, and shows what they give back. The constructor builds the controls, then loads the
 * remembered values, the switches and the settings, in that order. cmdPrint_Click() picks one of
 * three paths: a sheet run, a typed print, or a reprint that calls RePrint() for its copies. Typed
 * prints and reprints start from a copy made by entryNow() and end in showResult(), which may move
 * the start piece. Sheet rows go the other way, from the entry into the boxes through showRow().
 */
#include "MasterOnlyWindow.h"
#include "labels/common/families/MasterOnlyPrint.h"
#include "labels/common/families/MasterOnlySheet.h"
#include "labels/common/families/PrintedBefore.h"

#include "MasterEntry.h"
#include "WaybillBoxes.h"
#include "MasterJob.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/SheetRun.h"
#include "core/Activity.h"
#include "core/TwipsLayout.h"
#include "core/FormEntry.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/frmImportDlg.h"
#include "labels/common/families/Lookups.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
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

namespace {

using labelwindow::place;
using labelwindow::px;
using labelwindow::textBox;

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

}  // namespace

MasterOnlyWindow::MasterOnlyWindow(master::Size s, QWidget* parent)
    : LabelWindow(s == master::Size::S45 ? "frmMaster" : "frmMaster165", StampMove | StampRelease | StampKeys, parent),
      size(s)
{
    setClosing({true, true, true, false, " Svae Control'Values is failse ", ui::Icon::None});
    setWindowTitle(size == master::Size::S45 ? "Print Master Only 4\"x5\" Label"
                                             : "Print Master Only 4\"x1.65\" Label");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    build();

    // Loading.
    enableMainPrint(false);
    SetTwipsGeometry(this, 0, 0, 6675, 6500);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    // Setting a text equal to the old one emits no textChanged, so the handler made in build() may
    // not have run for the restored waybill; this call asks for the start piece in either case.
    if (!txtAWBNO->text().trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
}

MasterOnlyWindow::~MasterOnlyWindow() = default;

void MasterOnlyWindow::build()
{
    // The values follow the field order of MasterOnlyDrawing, so a field added in the middle
    // shifts the rest. The frame ends at 30 + 4700 = 4730 twips, above the option group at 4920 -
    // 75 = 4845.
    const entry::MasterOnlyDrawing d{4700, 2910, 3480, 2385, 3555, 4200, 4920, "cmdPrint", true, false};
    placeFrame(this, d);
    QWidget* f = Frame1;
    // placeFrame() hides this box, yet readEntry() still reads its tick as titleOn, so the size
    // decides how the title starts out: on for S165, off for S45.
    chkTitlep->setChecked(size == master::Size::S165);
    // The waybill is split 3 + 4 + 3 + 1 over txtAWBNO1, txtAWBNO2, txtAWBNO4 and txtAWBNO3;
    // showRow() cuts at the same places, so the lengths must change together.
    txtAWBNO1 = textBox(f, "txtAWBNO1", 1800, 960, 495, 405, 3);
    caption(f, "_", 2340, 960, 135, 375);
    txtAWBNO2 = textBox(f, "txtAWBNO2", 2520, 960, 615, 375, 4);
    txtAWBNO4 = textBox(f, "txtAWBNO4", 3240, 960, 495, 375, 3);
    caption(f, "_", 3780, 960, 135, 375);
    txtAWBNO3 = textBox(f, "txtAWBNO3", 3960, 960, 270, 375, 1);
    txtAWBNO3->setEnabled(false);
    caption(f, "(Check Digit)", 4320, 960, 1455, 375);
    txtCheckdigit = textBox(f, "txtCheckdigit", 5880, 960, 330, 372);
    txtCheckdigit->setEnabled(false);
    txtCheckdigit->hide();
    // Two lines: the caption is wider than the room left of its box.
    caption(f, "FORWARDERS NAME", 240, 1590, 1455, 555)->setWordWrap(true);
    txtCom_name = textBox(f, "txtCom_name", 1800, 1680, 2655, 375);
    cmdSelect = place<QPushButton>(f, "cmdSelect", 4560, 1680, 972, 372, "Select");
    caption(f, "DESTINATION", 240, 2280, 1455, 375);
    txtDEST = textBox(f, "txtDEST", 1800, 2280, 615, 375);
    placePieces(d);
    // Holds the whole waybill behind the split boxes; it is hidden, but the entry, the start piece
    // and the reprint count are taken from this text.
    txtAWBNO = textBox(f, "txtAWBNO", 4695, 3000, 1575, 375);
    txtAWBNO->hide();
    placeRun(d);
    chkDbLink = place<QCheckBox>(f, "chkDbLink", 2640, 4200, 2055, 375, "Database Linking");
    chkDbLink->hide();
    cmdPrint = placeButtons(this, d);

    const QList<QWidget*> order{txtTitle,    chkTitlep, txtAWBNO1, txtAWBNO2,    txtAWBNO4, txtAWBNO3,
                                txtCheckdigit, txtCom_name, cmdSelect, txtDEST,  txtTotalPCS, txtExtra,
                                chkTotalP,   txtAWBNO,  txtStartFrom, txtPQty,   chkDbLink, cmdPrint,
                                OptPrint,    OptReprint, cmdExit};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
    // The remembered controls, in the order they are stored.
    for (QLineEdit* b : {txtTitle, txtAWBNO, txtAWBNO3, txtAWBNO4, txtCheckdigit, txtDEST, txtExtra, txtPQty,
                         txtTotalPCS})
        remembered().add(b);
    remembered().add(chkTotalP).add(txtCom_name);
    // Every change of the whole waybill refreshes the next start piece.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, t, QString());
    });
    entry::AttachCodeRule(txtDEST);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    entry::AttachReturnButton(cmdExit, windowName());
    // Select here stamps no activity of its own.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { entry::PickForwarder(txtCom_name, txtDEST); });
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    attachRules();
}

void MasterOnlyWindow::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        // validateAwbPrefix() ignores the flag, so the prefix does not hold the focus; the
        // destination rule below can.
        r.onLeave = [this](bool& c) { validateAwbPrefix(c); };
        entry::Attach(txtAWBNO1, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        r.onLostFocus = [this] { mawb->leaveSerial(); };
        entry::Attach(txtAWBNO2, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        entry::Attach(txtAWBNO4, r);
    }
    entry::Attach(txtCom_name, FieldRules{});
    {
        FieldRules r;
        r.onLeave = [this](bool& c) { validateDest(c); };
        entry::Attach(txtDEST, r);
    }
    attachCounts(this, false);
    {
        FieldRules r;
        r.stampKeys = false;
        entry::Attach(chkTotalP, r);
    }
    stampFrame(Frame1);
}

// ---- leave-field checks -----------------------------------------------------------

void MasterOnlyWindow::validateAwbPrefix(bool&) { mawb->leavePrefix(); }

void MasterOnlyWindow::validateDest(bool& cancel, bool* adding)
{
    cancel = entry::CheckCode(this, windowName(), txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ", adding);
}

// ---- loading and closing -------------------------------------------------------------

void MasterOnlyWindow::InitalControlValues()
{
    remembered().restore();
    // Restoring the serial boxes rebuilds the whole waybill from boxes whose rows
    // may not have come yet; once every row is applied, the stored whole number
    // gives the boxes and the waybill back as they were left.
    if (const std::optional<QString> whole = remembered().restoredText("txtAWBNO")) {
        // txtAWBNO1 and txtAWBNO2 are not remembered themselves, so they depend on the whole
        // number to come back.
        mawb->restoreWhole(*whole);
        txtAWBNO->setText(*whole);
    }
    applySwitches();
    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
        // chkTotalP is also a remembered control; the setting comes after the restore and wins.
        // Without readable settings neither tick is touched here.
        chkTotalP->setChecked(st->printPCS);
        chkDbLink->setChecked(st->databaseLinking);
    }
}

void MasterOnlyWindow::applySwitches()
{
    // Both sizes read the switches of the master-only family.
    entry::ApplyMasterSwitches(ReadPrintChecks(PrintCheckFamily(windowName())),
                               {LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTitlep, chkTotalP, px(2520)});
}

void MasterOnlyWindow::enableMainPrint(bool on) { frmMDImain::EnablePrintCommand(on); }

// ---- entry ---------------------------------------------------------------------------------

qint64 MasterOnlyWindow::pieceTotal() const
{
    qint64 t = values::RoundHalfEven(Val(txtTotalPCS->text()));
    // A hidden extra box may still hold text, so it counts just while shown: total 12 and extra 3
    // give 15, or 12 with the box hidden.
    if (shown(txtExtra)) t += values::RoundHalfEven(Val(txtExtra->text()));
    return t;
}

master::Entry MasterOnlyWindow::entryNow() const { return readEntry(this); }

// ---- print, reprint -------------------------------------------------------------------------

void MasterOnlyWindow::showResult(const labels::PrintResult& r, bool noticeAsBox)
{
    master::ShowResult(r, this, noticeAsBox);
    if (r.nextStart) txtStartFrom->setText(Str(*r.nextStart));
}

void MasterOnlyWindow::RePrint()
{
    // Handed to master::Reprint() as the way to ask for the range. entryNow() is read before the
    // dialog can open, so the quantity written to txtPQty here does not reach that entry; it
    // travels in the ReprintRange instead.
    const master::AskRange range = [this]() -> std::optional<master::ReprintRange> {
        const QString printed = master::ReprintCountText(printed::WaybillLabels(txtAWBNO->text()), pieceTotal());
        FrmReprint* d = reprintCopyDialog(printed);
        if (!d) return std::nullopt;
        strRePrint = d->TxtreprintQTY->text();
        if (!d->confirmed) return std::nullopt;
        reprintRequest = d->request;
        txtPQty->setText(strRePrint);
        return master::ReprintRange{d->txtReprintfrom->text(), strRePrint};
    };
    const labels::PrintResult r = master::Reprint(entryNow(), master::KindOf(size, master::Run::Reprint), range, talk());
    showResult(r);
    if (r.end == labels::PrintEnd::Printed) windows::unload("FrmReprint");
}

void MasterOnlyWindow::NewPrint()
{
    // Kept for the closing message: showResult() may move txtStartFrom, and the message must speak
    // of the entry that was printed.
    const master::Entry e = entryNow();
    bool added = false;
    const labels::PrintResult r = master::OlderPrint(e, talk(), &added);
    showResult(r, true);
    if (r.end != labels::PrintEnd::Printed) return;
    txtAWBNO1->setFocus(Qt::OtherFocusReason);
    if (added) ui::MsgBox(master::NotPrintedBeforeMessage(e));
}

void MasterOnlyWindow::cmdPrint_Click()
{
    MarkActivity();
    // The dialogs below keep handling events, so another print can be asked for while one is on;
    // it is turned away before it makes a guard of its own.
    if (RunInProgress()) return;
    RunGuard guard;
    cmdPrint->setEnabled(false);
    LblStatus->show();
    // Runs on every way out, the early returns and an exception included. It is destroyed before
    // RunGuard, so PRINT is enabled again while the guard still stands.
    auto done = qScopeGuard([this] {
        LblStatus->hide();
        cmdPrint->setEnabled(true);
    });
    try {
        // Both are needed: with RePrint chosen the link tick is ignored and the typed waybill is
        // reprinted.
        if (chkDbLink->isChecked() && OptPrint->isChecked()) {
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) {
                ImportMasterSheet(file);
            }
            // Choosing no file ends the click too; it does not fall through to printing the typed
            // entry.
            return;
        }
        if (OptPrint->isChecked()) {
            MarkActivity();
            showResult(master::PrintTyped(entryNow(), size, talk()));
            return;
        }
        master::Entry e = entryNow();
        if (std::optional<labels::PrintResult> refused = master::CheckTypedPrint(e, master::Road::Language, talk())) {
            showResult(*refused);
            return;
        }
        MarkActivity();
        // The reprint bound is the next free piece as it stands now: pieces printed or
        // reserved by any workstation since the box was filled may be at a printer and
        // can be reprinted, no piece beyond them.
        labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
        labelwindow::RunReprintCopies(reprintRequest, [this] { RePrint(); });
    } catch (const std::exception& ex) {
        // A run broken off by an exception must not leave its request behind, or the next reprint
        // would start with it.
        reprintRequest = ReprintRequest{};
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- sheet run -----------------------------------------------------------------------------

void MasterOnlyWindow::ImportMasterSheet(const QString& fileName)
{
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    sheet::Table t;
    if (const std::optional<QString> refused = master::OpenSheet(fileName, t)) {
        ui::MsgBox(*refused);
        return;
    }
    master::SheetView view;
    view.show = [this](const master::Entry& e, master::SheetView::Part part) {
        showRow(e, part == master::SheetView::Part::Whole ? RowShown::Whole : RowShown::WaybillCell);
    };
    view.codeCut = [] { QApplication::beep(); };
    // Returns false just when the missing code is being added, after telling the user; other
    // outcomes of CheckSheetRowCode() let the row pass.
    view.codeChecked = [this](const master::Entry& e) {
        bool adding = false;
        entry::CheckSheetRowCode(this, windowName(), e.dest, "DO YOU WANT TO ADD THIS DEST. ? ", &adding);
        if (!adding) return true;
        ui::MsgBox(entry::SheetRunStoppedForCode);
        return false;
    };
    sheetrun::Screen screen;
    screen.tell = [](const QString& m) { ui::MsgBox(m); };
    // Calls master::ShowResult() and not showResult(), so a row's result does not move
    // txtStartFrom; showRow() writes the start piece instead.
    screen.show = [this](const labels::PrintResult& r) { master::ShowResult(r, this); };
    // entryNow() is read once, before the first row, so rows shown in the boxes do not change the
    // entry the run begins with.
    master::RunSheet(t, size, entryNow(), talk(), screen, RememberedLptPort, view);
}

void MasterOnlyWindow::showRow(const master::Entry& e, RowShown part)
{
    // showBox keeps the change handlers quiet: a plain setText on txtAWBNO would look up the next
    // start piece and could replace the one in `e`.
    const auto write = labelwindow::showBox;
    write(txtAWBNO, e.mawb);
    write(txtStartFrom, e.startFrom);
    if (part == RowShown::WaybillCell) return;
    // For the mawb "12345678901" the boxes get 123, 4567, 890 and 1. mid() past the end gives an
    // empty string, so a short waybill empties the later boxes.
    write(txtAWBNO1, e.mawb.mid(0, 3));
    write(txtAWBNO2, e.mawb.mid(3, 4));
    write(txtAWBNO4, e.mawb.mid(7, 3));
    write(txtAWBNO3, e.mawb.mid(10, 1));
    write(txtCheckdigit, e.mawb.mid(10, 1));
    write(txtTitle, e.title);
    write(txtCom_name, e.comName);
    write(txtDEST, e.dest);
    write(txtTotalPCS, e.total);
    write(txtExtra, e.extra);
    labelwindow::showTicked(chkTotalP, e.totalOn);
    write(txtPQty, e.qty);
    txtPQty->setFocus(Qt::OtherFocusReason);
}
