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

// The window's controls as its family describes them.
const layouttable::Layout& designed() { return masterhouse::LayoutOf(masterhouse::Member::Full165); }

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
    SetTwipsGeometry(this, qMax(0, (ScreenWidthTwips() - designed().width) / 2), 0, designed().width, designed().height);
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
    makeControls(this, designed());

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
    if (!whole.trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, whole, QString());
}

void MasterHouse165Window::validateAwbPrefix(bool&) { mawb->leavePrefix(); }

void MasterHouse165Window::validateAwbSerial2(bool&) { mawb->leaveSerial(); }

void MasterHouse165Window::validateDest(bool& cancel, bool* adding) { cancel = leaveDest(windowName(), adding); }

void MasterHouse165Window::validateHdest(bool& cancel) { cancel = leaveHdest(windowName()); }

void MasterHouse165Window::validateDepa(bool& cancel) { cancel = leaveDepa(windowName()); }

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

    if (!txtAWBNO->text().trimmed().isEmpty()) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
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

void MasterHouse165Window::composeNumbers()
{
    mawb->join();
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
}

masterhouse::Entry MasterHouse165Window::labelEntry() const { return readEntry(); }

bool MasterHouse165Window::CH_MASTER() { return entry::ShowProblem(this, mh165::CheckMaster(labelEntry())); }

bool MasterHouse165Window::CH_MQTY() { return entry::ShowProblem(this, mh165::CheckQuantity(labelEntry())); }

bool MasterHouse165Window::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

masterhouse::PrintRequest MasterHouse165Window::printRequest() const
{
    masterhouse::PrintRequest r;
    r.member = masterhouse::Member::Full165;
    r.label165 = design.label;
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

void MasterHouse165Window::importSheet(const QString& fileName)
{
    // Each row is made into the entry the boxes would hold, checked and printed
    // from it; the boxes show it as the run goes and when it ends.
    entry::MasterHouseSheetView view(*this, *mawb);
    try {
        const sheet::Table table = sheet::readSheet(fileName, mh165::Family().sheet);
        table.requireRows();
        RunLookups lookups;
        // The window's part of the run: the sheet's rows into its boxes and back.
        struct Rows final : sheetrun::RowReader<masterhouse::Entry> {
            MasterHouse165Window& w;
            entry::MasterHouseSheetView& view;
            const sheet::Table& table;
            const masterhouse::SheetRowBoxes boxes;
            // What the row's print is told beside its entry (a destination already told).
            masterhouse::PrintRequest request;
            Rows(MasterHouse165Window& w, entry::MasterHouseSheetView& view, const sheet::Table& table)
                : w(w), view(view), table(table),
                  boxes{w.shown(w.txtExtra), w.shown(w.Txthextra), w.txtGross->isEnabled()},
                  request(w.printRequest())
            {
                request.origin = masterhouse::Origin::SheetRow;
                request.runPort = w.runPort();
            }
            // Every new text of the whole waybill says whether it was printed as master
            // only, as the box's change does; the start piece follows the last of them.
            static void wholesChanged(masterhouse::Entry& e, const QStringList& wholes)
            {
                for (const QString& w : wholes) {
                    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(w)) ui::MsgBox(*notice);
                }
                for (qsizetype i = wholes.size() - 1; i >= 0; --i)
                    if (!wholes[i].trimmed().isEmpty()) {
                        e.startFrom = values::Str(printed::NextStartPiece(wholes[i]));
                        break;
                    }
            }
            int rowCount() const override { return table.rowCount(); }
            sheetrun::RowTaken take(int row, masterhouse::Entry& e, QString& message) override
            {
                if (table.columnCount() < mh165::Family().sheetColumns) {
                    message = "Invalid file structure.";
                    return sheetrun::RowTaken::EndsRun;
                }
                const QString m = table.text(row, "MAWB#");
                const bool wholeChanged = view.waybill.whole != m;
                view.takeWhole(m);
                if (wholeChanged) wholesChanged(e, {m});
                return entry::TakeMasterHouseRow(mh165::ReadSheetRow(table, row, boxes), message,
                                                labels::NumberCellRefusal(table, row, masterhouse::SheetNumberColumns(boxes)));
            }
            bool complete(int row, masterhouse::Entry& e) override
            {
                const QString m = table.text(row, "MAWB#");
                QStringList wholes;
                view.focusPast(masterhouse::FillWaybill(view.waybill, m, &wholes));
                wholesChanged(e, wholes);
                // Leaving the prefix names the airline; leaving the parts joins the number.
                e.title = AirlineTitleOf(view.waybill.prefix);
                wholes.clear();
                masterhouse::LeaveWaybillPart(view.waybill, &wholes);
                wholesChanged(e, wholes);
                e.mawb = view.waybill.whole;
                const masterhouse::Entry r = mh165::ReadSheetRow(table, row, boxes);
                if (r.comName.trimmed().isEmpty()) {
                    ui::MsgBox(QStringLiteral("The FORWARDERS_NAME of row %1 is empty.").arg(row + 2));
                    return false;
                }
                e = masterhouse::TakeSheetRow(e, r, boxes, designed());
                // A destination DEST lacks is said once, of this row: by its print,
                // or to a Superior, who may add it, with the row in the boxes.
                bool stop = false;
                request.destinationTold = view.tellUnknownDestination(&w, w.windowName(), e.dest, &stop);
                if (stop) return false;
                if (!e.hawb.trimmed().isEmpty()) e.startFrom = values::Str(printed::NextStartPiece(e.mawb));
                return true;
            }
        } rows(*this, view, table);
        view.run(rows, rows.request, this, talk());
    } catch (const sheet::Error& ex) {
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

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
