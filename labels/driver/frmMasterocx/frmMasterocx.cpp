/*
 * Runs the master-only window: it builds the controls, restores the remembered values, applies the
 * stored layout switches and hands the entry to the master print procedures. The hidden txtAWBNO
 * holds the whole waybill number; a change in it checks the history and refreshes Start From.
 * PRINT makes a new print or, with Reprint chosen, passes a callback that asks for the range in a
 * dialog. What a print gives back goes through showResult(), which also moves Start From on.
 * Closing saves the remembered values and brings the print menu back.
 */
#include "frmMasterocx.h"
#include "labels/common/families/PrintedBefore.h"
#include "labels/common/families/MasterOnlyPrint.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/TwipsLayout.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/history/DriverHistory.h"
#include "core/frmMDImain.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/WaybillBoxes.h"
#include "labels/common/window/TypedMawbRules.h"
#include "labels/common/window/MasterJob.h"
#include "core/FrmReprint.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/families/MasterChecks.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

namespace {

using layout::place;
using layout::px;

// The same name keys the window registry, the remembered values and the print switches, so
// changing it would cut the window off from what is already stored under it.
constexpr const char* WindowName = "frmMasterocx";
// The Print box beside the total stands after the extra box, or in its place.
constexpr int PrintBoxLeft = 3480;
constexpr int PrintBoxLeftAlone = 2520;
// Takes its place in twips and converts it to pixels; the parent owns the label and deletes it.
QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

}  // namespace

frmMasterocx::frmMasterocx(QWidget* parent) : QWidget(parent)
{
    setObjectName(WindowName);
    setWindowTitle("Print Master with Database");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    build();

    // Loading.
    frmMDImain::EnablePrintCommand(false);
    SetTwipsGeometry(this, 0, 0, 6675, 5895);
    // setChecked() emits no clicked signal, so this does not count as user activity and Start From
    // has to be disabled separately.
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    // The order matters: the family's switch is applied after the window's own switches, so where
    // its row exists it decides whether the extra box shows and where the Print box stands. Start
    // From is read last, for the waybill just restored, and is left alone when there is none.
    InitalControlValues();
    applyMasterPiecesSwitch();
    if (!txtAWBNO->text().trimmed().isEmpty()) StartFrom(this, txtAWBNO->text(), QString());
}

// Defined here because the header only forward-declares RememberedValues, and the unique_ptr needs
// the complete type to delete it.
frmMasterocx::~frmMasterocx() = default;

void frmMasterocx::build()
{
    const entry::MasterOnlyDrawing d{4200, 2220, PrintBoxLeft, 1455, 2850, 3480, 4440, "cmdPrintNew", false, true};
    // Has to come first: Frame1 is used from the next line on, as the parent of the captions.
    placeFrame(this, d);
    QWidget* f = Frame1;
    txtAWBNO1 = box(d, "txtAWBNO1", 1800, 960, 495, 375, 3);
    txtAWBNO1->setText("020");
    QFont bold = Frame1->font();
    bold.setBold(true);
    caption(f, "_", 2340, 960, 135, 375)->setFont(bold);
    txtAWBNO2 = box(d, "txtAWBNO2", 2520, 960, 1095, 375, 7);
    txtAWBNO2->setText("1234567");
    caption(f, "_", 3660, 960, 135, 375)->setFont(bold);
    txtAWBNO3 = box(d, "txtAWBNO3", 3840, 960, 270, 375, 1);
    caption(f, "Check Digit", 4260, 960, 1215, 375);
    txtCheckdigit = box(d, "txtCheckdigit", 5520, 960, 330, 375);
    txtCheckdigit->setEnabled(false);
    // Never shown to the user, but the history lookups, the reprint dialogs' counts and the
    // remembered values all work from this box rather than from the three typed ones.
    txtAWBNO = box(d, "txtAWBNO", 4695, 2850, 1575, 375);
    txtAWBNO->hide();
    caption(f, "DESTINATION", 240, 1590, 1455, 375);
    txtDEST = box(d, "txtDEST", 1800, 1590, 615, 375);
    placePieces(d);
    placeRun(d);
    cmdPrintNew = placeButtons(this, d);

    const QList<QWidget*> order{txtTitle,    chkTitlep,   txtAWBNO1,    txtAWBNO2, txtAWBNO3, txtCheckdigit,
                                txtDEST,     txtTotalPCS, txtExtra,     chkTotalP, txtStartFrom, txtAWBNO,
                                txtPQty,     cmdPrintNew, OptPrint,     OptReprint, cmdExit};
    // Links each control to the one before it, 16 links for the 17 controls, so all of them must
    // exist by now, the buttons included.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    first = new FirstActivation(this, [this] { txtAWBNO1->setFocus(Qt::OtherFocusReason); });
    // The callback reads first, so first has to be made before mawb can ask whether the first
    // activation is still pending.
    mawb = new entry::MawbBoxes(this, [this] { return first->pending(); }, entry::MawbForm::Typed);
    // The remembered controls, in the order they are stored.
    remembered = std::make_unique<RememberedValues>(WindowName);
    // Start From is left out because it is read anew from the history, and the three waybill boxes
    // because they are refilled from the whole number in txtAWBNO.
    for (QLineEdit* b : {txtTitle, txtAWBNO, txtCheckdigit, txtDEST, txtExtra, txtPQty, txtTotalPCS})
        remembered->add(b);
    remembered->add(chkTotalP);
    // Connected before the values are restored, so a remembered number that changes the box also
    // runs awbChanged() and can bring up its message during loading.
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { awbChanged(t); });
    entry::AttachCodeRule(txtDEST);

    connect(cmdPrintNew, &QPushButton::clicked, this, [this] { cmdPrintNew_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [] {
        MarkActivity();
        windows::unload(WindowName);
    });
    connect(OptPrint, &QRadioButton::clicked, this, [this] {
        MarkActivity();
        txtStartFrom->setEnabled(false);
    });
    // Changes no control: the range to reprint is asked for only when PRINT is pressed.
    connect(OptReprint, &QRadioButton::clicked, this, [] { MarkActivity(); });

    attachRules();
}

void frmMasterocx::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;
    entry::AttachTypedMawbRules(this, mawb);
    {
        FieldRules r;
        // The answer of the code check becomes cancel directly, so nothing else here decides
        // whether the destination box may be left.
        r.onLeave = [this](bool& cancel) {
            cancel = entry::CheckCode(this, WindowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ");
        };
        entry::Attach(txtDEST, r);
    }
    attachCounts(this, true);
    entry::Attach(txtStartFrom, FieldRules{});
    // A check box has no text to select, so selecting on focus is switched off along with the
    // activity stamps.
    for (QCheckBox* c : {chkTitlep, chkTotalP}) {
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.selectAllOnFocus = false;
        entry::Attach(c, r);
    }
    Frame1->installEventFilter(this);
}

bool frmMasterocx::eventFilter(QObject* o, QEvent* e)
{
    // Only watches: the event is passed on to the base filter and still reaches the frame.
    if (o == Frame1 && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease))
        MarkActivity();
    return QWidget::eventFilter(o, e);
}

// Without mouse tracking, Qt sends move events only while a button is held down.
void frmMasterocx::mouseMoveEvent(QMouseEvent* e) { MarkActivity(); QWidget::mouseMoveEvent(e); }
void frmMasterocx::mouseReleaseEvent(QMouseEvent* e) { MarkActivity(); QWidget::mouseReleaseEvent(e); }
void frmMasterocx::keyPressEvent(QKeyEvent* e) { MarkActivity(); QWidget::keyPressEvent(e); }

void frmMasterocx::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    first->activated();
}

// Asks whether the control would show once the window does. Plain isVisible() would be false for
// every control while the window itself is still hidden, as it is during loading.
bool frmMasterocx::shown(QWidget* w) const { return w->isVisibleTo(const_cast<frmMasterocx*>(this)); }

// ---- waybill ---------------------------------------------------------------------

void frmMasterocx::awbChanged(const QString& text)
{
    const QString m = text.trimmed();
    // A warning only: the number stays in the box and Start From is still looked up for it.
    if (printed::WithHouse(m))
        ui::MsgBox("This M.A.W.B# has been printed in Master with House!");
    if (!m.isEmpty()) labelwindow::SetNextStartPiece(this, text, QString());
}

void frmMasterocx::StartFrom(QWidget* Frm, const QString& strAWBNO, const QString& strHawbno)
{
    labelwindow::SetNextStartPiece(Frm, strAWBNO, strHawbno);
}

// ---- loading and closing ----------------------------------------------------------

void frmMasterocx::InitalControlValues()
{
    remembered->restore();
    // Runs after restore(), which has the stored text ready. With no stored number the step is
    // skipped, and the starting texts from build() are not replaced here.
    if (const std::optional<QString> whole = remembered->restoredText("txtAWBNO")) mawb->restoreWhole(*whole);
    applyOwnSwitches();
}

void frmMasterocx::applyOwnSwitches()
{
    // No window writes these rows; an installation may hold them.
    entry::ApplyMasterSwitches(ReadPrintChecks(WindowName),
                               {LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTitlep, chkTotalP, px(PrintBoxLeftAlone)});
}

void frmMasterocx::applyMasterPiecesSwitch()
{
    // The switch the Screen Select page keeps for the master-only family; without
    // it the layout stays as it is.
    const std::optional<bool> on = ReadPrintCheck("frmMaster", "chkTotalP");
    // A missing row is not the same as "off". Off hides the extra box and its label and moves the
    // Print box from 3480 to 2520; masterTotal() then leaves the extra pieces out as well, since
    // it counts them only while their box is shown.
    if (!on) return;
    txtExtra->setVisible(*on);
    LblTotalPCSAdd->setVisible(*on);
    chkTotalP->move(px(*on ? PrintBoxLeft : PrintBoxLeftAlone), chkTotalP->y());
}

void frmMasterocx::closeEvent(QCloseEvent* e)
{
    // Set before any work, so a second close event, even one arriving during the message or the
    // menu's opening, neither saves nor shows the menu again.
    if (!closing) {
        closing = true;
        try {
            remembered->save();
        } catch (const std::exception& ex) {
            ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, " Svae Control'Values is failse ");
        }
        // The print menu and "Print Label" come back even when the values could not
        // be kept: the user would otherwise be left with no way to print.
        windows::show("frmPrintmenu");
        frmMDImain::EnablePrintCommand(true);
    }
    e->accept();
}

// ---- print ---------------------------------------------------------------------------

qint64 frmMasterocx::masterTotal() const
{
    qint64 total = ValInt(txtTotalPCS->text());
    // The sum is rounded, not the extra alone, and a half goes to the even number: 10 and 2.5 give
    // 12.5 and so 12, while 10 and 3.5 give 13.5 and so 14.
    if (shown(txtExtra)) total = values::RoundHalfEven(double(total) + Val(txtExtra->text()));
    return total;
}

void frmMasterocx::TakeReprintRange(qint32 from, qint32 qty)
{
    // Kept until the next accepted range overwrites them, so they describe the current reprint
    // only after its dialog was confirmed.
    intSartFrom = from;
    intReprintQty = qty;
}

void frmMasterocx::showResult(const labels::PrintResult& r, bool noticeAsBox)
{
    master::ShowResult(r, this, noticeAsBox);
    // Without a next start the box keeps what it shows.
    if (r.nextStart) txtStartFrom->setText(Str(*r.nextStart));
}

void frmMasterocx::cmdPrintNew_Click()
{
    MarkActivity();
    // One job at a time: a second PRINT while this one runs does nothing.
    if (running || RunInProgress()) return;
    running = true;
    cmdPrintNew->setEnabled(false);
    // Made only after the early return above, so a refused second press cannot clear the flag of
    // the job still running. It undoes both settings on every way out, an exception included.
    auto done = qScopeGuard([this] {
        running = false;
        cmdPrintNew->setEnabled(true);
    });
    try {
        // Stays empty for a new print, which is how the code below tells the two kinds of job
        // apart.
        master::AskDrawnRange range;
        if (OptReprint->isChecked()) {
            range = [this]() -> std::optional<master::DrawnRange> {
                const history::MasterRow row = printed::ReprintRow(txtAWBNO->text());
                const QString printed =
                    master::ReprintCountText(row.found ? std::optional<qint64>(row.SN) : std::nullopt, masterTotal());
                // The range is read right after this returns, so the dialog must have called
                // TakeReprintRange() and set confirmed by then.
                FrmReprintocx* d = FrmReprintocx::Open(this, printed);
                strRePrint = d ? d->TxtreprintQTY->text() : QString();
                // Tested before txtPQty is written, so a cancelled dialog leaves the print
                // quantity as it was.
                if (!d || !d->confirmed) return std::nullopt;
                txtPQty->setText(strRePrint);
                return master::DrawnRange{qint64(intSartFrom), intReprintQty};
            };
        }
        // The entry is read before the callback can run, so the quantity the dialog puts into
        // txtPQty is not in it; the reprint's quantity travels in the DrawnRange.
        const labels::PrintResult r = master::PrintDrawnTyped(readEntry(this), range, talk);
        showResult(r);
        // Puts the user back at the prefix for the next waybill, after new prints only; a reprint
        // leaves the focus alone.
        if (!range && r.taken > 0) txtAWBNO1->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

// ---- the printer-language routines ----------------------------------------------------

void frmMasterocx::NoralPrint()
{
    showResult(master::PrintNew(readEntry(this), master::Kind::Print45, talk, false, nullptr,
                                master::CheckDriverWindowPrint));
}

void frmMasterocx::RePrint()
{
    const master::AskRange range = [this]() -> std::optional<master::ReprintRange> {
        // Counts through WaybillLabels(), where PRINT's reprint takes the SN of the history row.
        const QString printed = master::ReprintCountText(printed::WaybillLabels(txtAWBNO->text()), masterTotal());
        // Always the dialog: this window knows no copies.
        FrmReprint* d = FrmReprint::Open(this, printed, false);
        if (!d) return std::nullopt;
        strRePrint = d->TxtreprintQTY->text();
        txtPQty->setText(strRePrint);
        if (!d->confirmed) return std::nullopt;
        // The range goes on as the texts of the dialog's boxes, not as the numbers
        // TakeReprintRange() keeps.
        return master::ReprintRange{d->txtReprintfrom->text(), strRePrint};
    };
    const labels::PrintResult r = master::Reprint(readEntry(this), master::Kind::Reprint45, range, talk);
    showResult(r);
    // Any other end leaves the dialog loaded.
    if (r.end == labels::PrintEnd::Printed) windows::unload("FrmReprint");
}

void frmMasterocx::NewPrint()
{
    // Read once and kept, so the message at the end speaks of the job that was printed even if the
    // boxes have changed since.
    const master::Entry e = readEntry(this);
    bool added = false;
    const labels::PrintResult r = master::OlderPrint(e, talk, &added);
    showResult(r, true);
    // Only a finished print moves the focus and may report, through added, that the waybill had
    // not been printed before.
    if (r.end != labels::PrintEnd::Printed) return;
    txtAWBNO1->setFocus(Qt::OtherFocusReason);
    if (added) ui::MsgBox(master::NotPrintedBeforeMessage(e));
}

void register_labels_frmMasterocx()
{
    windows::registerWindow(WindowName, [] { return new frmMasterocx; });
    windows::markChild(WindowName);
}
