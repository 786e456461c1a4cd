#include "MasterOnlyWindow.h"
#include "labels/common/families/PrintedBefore.h"

#include "MasterEntry.h"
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

// The largest number of labels one issue command carries.
constexpr qint64 MaxIssue = 9999;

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
    if (!txtAWBNO->text().trimmed().isEmpty()) SetNextStartPiece(this, txtAWBNO->text(), QString());
}

MasterOnlyWindow::~MasterOnlyWindow() = default;

void MasterOnlyWindow::build()
{
    const entry::MasterOnlyDrawing d{4700, 2910, 3480, 2385, 3555, 4200, 4920, "cmdPrint", true, false};
    placeFrame(this, d);
    QWidget* f = Frame1;
    chkTitlep->setChecked(size == master::Size::S165);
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
        if (!t.trimmed().isEmpty()) SetNextStartPiece(this, t, QString());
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
        mawb->restoreWhole(*whole);
        txtAWBNO->setText(*whole);
    }
    applySwitches();
    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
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

// ---- checks -------------------------------------------------------------------------

bool MasterOnlyWindow::CH_MASTER() { return entry::ShowProblem(this, master::CheckMaster(entryNow())); }

bool MasterOnlyWindow::CH_MQTY() { return entry::ShowProblem(this, master::CheckQuantity(entryNow())); }

qint64 MasterOnlyWindow::pieceTotal() const
{
    qint64 t = values::RoundHalfEven(Val(txtTotalPCS->text()));
    if (shown(txtExtra)) t += values::RoundHalfEven(Val(txtExtra->text()));
    return t;
}

master::Entry MasterOnlyWindow::entryNow() const { return readEntry(this); }

// ---- print, reprint -------------------------------------------------------------------------

void MasterOnlyWindow::NoralPrint() { printEntry(entryNow()); }

void MasterOnlyWindow::printEntry(const master::Entry& e)
{
    if (printChecksPass(e)) printChecked(e);
}

bool MasterOnlyWindow::printChecksPass(const master::Entry& e)
{
    return entry::ShowProblem(this, master::CheckPrint(e)) && entry::ValuesPrintable(e);
}

void MasterOnlyWindow::printChecked(const master::Entry& e)
{
    qint32 counter = 0;
    if (!master::SendMasterLabel(e, master::KindOf(size, master::Run::Print), master::PrintRows(e, &counter, sheetRunning),
                                 runPort()))
        return;
    txtStartFrom->setText(Str(qint64(counter) + 1));
}

void MasterOnlyWindow::RePrint()
{
    if (!CH_MASTER()) return;
    QString printed;
    if (const std::optional<qint64> sn = printed::WaybillLabels(txtAWBNO->text())) {
        const qint64 total = pieceTotal();
        printed = Str(total < *sn ? *sn : total - *sn);
    }
    FrmReprint* d = nullptr;
    if (reprintRequest.copies == 1) {
        d = FrmReprint::Open(this, printed, false);
    } else {
        d = windows::get<FrmReprint>("FrmReprint");
        if (d) {
            d->request = reprintRequest;
            d->txtReprintfrom->setText(Str(qint64(reprintRequest.from)));
            d->TxtreprintQTY->setText(Str(qint64(reprintRequest.qty)));
            d->strQTY = printed;
            // A further copy prints the range accepted for the first one.
            d->confirmed = true;
        }
    }
    if (!d) return;
    strRePrint = d->TxtreprintQTY->text();
    if (!d->confirmed) return;
    reprintRequest = d->request;
    txtPQty->setText(strRePrint);
    master::Entry e = entryNow();
    // The values as the boxes hold them are checked, before the range replaces them.
    if (!entry::ValuesPrintable(e)) return;
    e.startFrom = d->txtReprintfrom->text().trimmed();
    e.qty = d->TxtreprintQTY->text().trimmed();
    if (!master::SendMasterLabel(e, master::KindOf(size, master::Run::Reprint), master::ReprintRows(e, ValInt("0" + strRePrint)))) return;
    windows::unload("FrmReprint");
}

void MasterOnlyWindow::NewPrint()
{
    if (!CH_MASTER()) return;
    if (chkTotalP->isChecked() && !CH_MQTY()) return;
    const master::Entry e = entryNow();
    if (!entry::ValuesPrintable(e)) return;
    master::RunOlderPrint(e, txtAWBNO1);
}

void MasterOnlyWindow::cmdPrint_Click()
{
    MarkActivity();
    if (RunInProgress()) return;
    RunGuard guard;
    cmdPrint->setEnabled(false);
    LblStatus->show();
    auto done = qScopeGuard([this] {
        LblStatus->hide();
        cmdPrint->setEnabled(true);
    });
    try {
        if (chkDbLink->isChecked() && OptPrint->isChecked()) {
            const QString file = frmImportDlg::Choose();
            if (!file.isEmpty()) {
                ImportMasterSheet(file);
            }
            return;
        }
        if (printed::WithHouse(txtAWBNO->text())
            && ui::MsgBox("This M.A.W.B# has been printed in Master with House!Continue?", ui::Buttons::YesNo,
                          ui::Icon::Question) == ui::Answer::No)
            return;
        if (shown(txtExtra) && Val(txtTotalPCS->text()) + Val(txtExtra->text()) > MaxIssue) {
            ui::MsgBox(labels::TotalPcsOver9999Message);
            return;
        }
        if (!CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO2->setFocus(Qt::OtherFocusReason);
            return;
        }
        MarkActivity();
        if (OptPrint->isChecked()) {
            NoralPrint();
        } else {
            // The reprint bound is the next free piece as it stands now: pieces
            // printed or reserved by any workstation since the box was filled may be
            // at a printer and can be reprinted, no piece beyond them.
            SetNextStartPiece(this, txtAWBNO->text(), QString());
            labelwindow::RunReprintCopies(reprintRequest, [this] { RePrint(); });
        }
    } catch (const std::exception& ex) {
        reprintRequest = ReprintRequest{};
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- sheet run -----------------------------------------------------------------------------

void MasterOnlyWindow::ImportMasterSheet(const QString& fileName)
{
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    sheet::Table t;
    try {
        t = sheet::readSheet(fileName, "masteronly");
        t.requireRows();
    } catch (const sheet::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    if (t.columnCount() < labels::MasterOnly45Family().sheetColumns) {
        ui::MsgBox("Invalid file structure.");
        return;
    }
    try {
        t.requireColumns({"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2",
                          "PrintTOTAL_PCS", "PRINT_QTY"});
    } catch (const sheet::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // The window's part of the run: the sheet's rows into its boxes and back.
    struct Rows final : sheetrun::RowReader<master::Entry>, sheetrun::Backend<master::Entry> {
        MasterOnlyWindow& w;
        const sheet::Table& t;
        qint64 next = 0;
        Rows(MasterOnlyWindow& w, const sheet::Table& t) : w(w), t(t) {}
        int rowCount() const override { return t.rowCount(); }
        sheetrun::RowTaken take(int row, master::Entry& e, QString& message) override
        {
            const QString cell = t.text(row, "MAWB#");
            // The boxes show the cell's waybill and its next start piece even when the
            // row is refused for it.
            e = w.entryNow();
            e.mawb = cell;
            next = cell.trimmed().isEmpty() ? 0 : printed::NextStartPiece(cell);
            if (!cell.trimmed().isEmpty()) e.startFrom = master::StartFromText(next);
            if (cell.size() < 8) {
                w.showRow(e, RowShown::WaybillCell);
                message = "Invalid MAWB# " + cell;
                return sheetrun::RowTaken::EndsRun;
            }
            // The row prints the waybill the sheet names, or nothing; the run goes on.
            std::optional<QString> refusal = entry::SheetWaybillRefusal(cell);
            // A count cell that holds a date, a formula or the like is no number.
            if (!refusal) refusal = labels::NumberCellRefusal(t, row, {"TOTAL_PCS1", "TOTAL_PCS2", "PRINT_QTY"});
            if (refusal) {
                w.showRow(e, RowShown::WaybillCell);
                message = *refusal;
                return sheetrun::RowTaken::Refused;
            }
            return sheetrun::RowTaken::Taken;
        }
        bool complete(int row, master::Entry& e) override
        {
            const QString prefix = t.text(row, "MAWB#").trimmed().left(3);
            const std::optional<QString> title = master::AirlineTitle(prefix);
            if (!title) ui::MsgBox(master::AirlineMissingMessage(prefix));
            const master::Entry r = master::ReadSheetRow(t, row);
            e = master::SheetRowEntry(r, e, title.value_or(QString()), next);
            if (master::CodeBoxCuts(r.dest)) QApplication::beep();
            // The code is checked with the row in the boxes, so what it says is said of
            // this row, and a code the reference data lacks is said once, by the print.
            w.showRow(e, RowShown::Whole);
            bool adding = false;
            entry::CheckSheetRowCode(&w, w.windowName(), e.dest, "DO YOU WANT TO ADD THIS DEST. ? ", &adding);
            if (adding) {
                ui::MsgBox(entry::SheetRunStoppedForCode);
                return false;
            }
            return true;
        }
        bool passes(master::Entry& e) override { return w.printChecksPass(e); }
        labels::PrintEnd print(master::Entry& e) override
        {
            w.printChecked(e);
            return labels::PrintEnd::Printed;
        }
    } rows(*this, t);
    master::Entry e;
    // The reference rows and settings hold for the run: each is read once, and a
    // row's reads share one read transaction.
    RunLookups lookups;
    sheetrun::Run<master::Entry>(rows, rows, e, {{}, [](const QString& m) { ui::MsgBox(m); }});
}

void MasterOnlyWindow::showRow(const master::Entry& e, RowShown part)
{
    const auto write = labelwindow::showBox;
    write(txtAWBNO, e.mawb);
    write(txtStartFrom, e.startFrom);
    if (part == RowShown::WaybillCell) return;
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
