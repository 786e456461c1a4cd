#include "frmMasterocx.h"
#include "labels/common/families/PrintedBefore.h"
#include "labels/common/families/DrawnEntries.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/TwipsLayout.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/history/DriverHistory.h"
#include "core/frmMDImain.h"
#include "labels/common/window/MasterEntry.h"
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

constexpr const char* WindowName = "frmMasterocx";
// The Print box beside the total stands after the extra box, or in its place.
constexpr int PrintBoxLeft = 3480;
constexpr int PrintBoxLeftAlone = 2520;
// The first piece of a next run goes no further: a run ends at piece 9998.
constexpr double NextStartLimit = 9999;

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
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    applyMasterPiecesSwitch();
    if (!txtAWBNO->text().trimmed().isEmpty()) StartFrom(this, txtAWBNO->text(), QString());
}

frmMasterocx::~frmMasterocx() = default;

void frmMasterocx::build()
{
    const entry::MasterOnlyDrawing d{4200, 2220, PrintBoxLeft, 1455, 2850, 3480, 4440, "cmdPrintNew", false, true};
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
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    first = new FirstActivation(this, [this] { txtAWBNO1->setFocus(Qt::OtherFocusReason); });
    mawb = new entry::MawbBoxes(this, [this] { return first->pending(); }, entry::MawbForm::Typed);
    // The remembered controls, in the order they are stored.
    remembered = std::make_unique<RememberedValues>(WindowName);
    for (QLineEdit* b : {txtTitle, txtAWBNO, txtCheckdigit, txtDEST, txtExtra, txtPQty, txtTotalPCS})
        remembered->add(b);
    remembered->add(chkTotalP);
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
        r.onLeave = [this](bool& cancel) {
            cancel = entry::CheckCode(this, WindowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ");
        };
        entry::Attach(txtDEST, r);
    }
    attachCounts(this, true);
    entry::Attach(txtStartFrom, FieldRules{});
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
    if (o == Frame1 && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease))
        MarkActivity();
    return QWidget::eventFilter(o, e);
}

void frmMasterocx::mouseMoveEvent(QMouseEvent* e) { MarkActivity(); QWidget::mouseMoveEvent(e); }
void frmMasterocx::mouseReleaseEvent(QMouseEvent* e) { MarkActivity(); QWidget::mouseReleaseEvent(e); }
void frmMasterocx::keyPressEvent(QKeyEvent* e) { MarkActivity(); QWidget::keyPressEvent(e); }

void frmMasterocx::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    first->activated();
}

bool frmMasterocx::shown(QWidget* w) const { return w->isVisibleTo(const_cast<frmMasterocx*>(this)); }

// ---- waybill ---------------------------------------------------------------------

void frmMasterocx::awbChanged(const QString& text)
{
    const QString m = text.trimmed();
    if (printed::WithHouse(m))
        ui::MsgBox("This M.A.W.B# has been printed in Master with House!");
    if (!m.isEmpty()) SetNextStartPiece(this, text, QString());
}

void frmMasterocx::StartFrom(QWidget* Frm, const QString& strAWBNO, const QString& strHawbno)
{
    SetNextStartPiece(Frm, strAWBNO, strHawbno);
}

// ---- loading and closing ----------------------------------------------------------

void frmMasterocx::InitalControlValues()
{
    remembered->restore();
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
    if (!on) return;
    txtExtra->setVisible(*on);
    LblTotalPCSAdd->setVisible(*on);
    chkTotalP->move(px(*on ? PrintBoxLeft : PrintBoxLeftAlone), chkTotalP->y());
}

void frmMasterocx::closeEvent(QCloseEvent* e)
{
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

// ---- checks -------------------------------------------------------------------------

bool frmMasterocx::CH_MASTER()
{
    // The master-only check; its messages move no focus in this window.
    return entry::ShowProblem(nullptr, labels::CheckMasterFields({txtAWBNO->text(), txtDEST->text(), txtTitle->text(), {}},
                                                                 labels::MasterOnly45Family().masterCheck));
}

bool frmMasterocx::CH_MQTY()
{
    // The boxes read as decimals here; a run may end at piece 9998.
    labels::MasterQuantityRules rules;
    rules.wholeNumbers = false;
    rules.mostStartPlusQty = qint64(NextStartLimit);
    rules.qtyOverTotal = "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER";
    return entry::ShowProblem(
        nullptr, labels::CheckMasterQuantity({txtStartFrom->text(), txtTotalPCS->text(), txtExtra->text(), txtPQty->text()},
                                             rules));
}

qint64 frmMasterocx::masterTotal() const
{
    qint64 total = ValInt(txtTotalPCS->text());
    if (shown(txtExtra)) total = values::RoundHalfEven(double(total) + Val(txtExtra->text()));
    return total;
}

QString frmMasterocx::newNomalPrint()
{
    if (!CH_MASTER()) return "exit";
    if (chkTotalP->isChecked()) {
        if (!CH_MQTY()) return "exit";
    } else {
        // Without the total's checks a run still has at least one label and ends
        // where a four-digit piece number ends.
        const double qty = Val(txtPQty->text());
        if (qty < 1) {
            ui::MsgBox("PRINTING QTY SHOULD NOT LESS THAN < 1 >");
            txtPQty->setFocus(Qt::OtherFocusReason);
            return "exit";
        }
        if (Val(txtStartFrom->text()) + qty > NextStartLimit) {
            ui::MsgBox("CAN'T OVER 9999");
            txtPQty->setFocus(Qt::OtherFocusReason);
            return "exit";
        }
    }
    const history::MasterRow row = printed::MasterOnlyRow(txtAWBNO->text());
    if (!row.found || !chkTotalP->isChecked()) return "";
    // Reprinted labels do not use up the pieces still to print.
    if (!entry::ShowProblem(this, labels::PrintedWithinTotal(row.PRINTONLY_QTY, Val(txtPQty->text()), double(masterTotal()))))
        return "exit";
    return "";
}

QString frmMasterocx::newRePrint()
{
    if (!CH_MASTER()) return "exit";
    const history::MasterRow row = printed::ReprintRow(txtAWBNO->text());
    QString printed;
    if (row.found) {
        const qint64 total = masterTotal();
        printed = Str(total < row.SN ? row.SN : total - row.SN);
    }
    FrmReprintocx* d = FrmReprintocx::Open(this, printed);
    strRePrint = d ? d->TxtreprintQTY->text() : QString();
    // Nothing accepted: the print ends here.
    if (!d || !d->confirmed) return "exit";
    txtPQty->setText(strRePrint);
    blnIsRePrint = true;
    return "";
}

void frmMasterocx::TakeReprintRange(qint32 from, qint32 qty)
{
    intSartFrom = from;
    intReprintQty = qty;
}

// ---- PRINT ----------------------------------------------------------------------------

void frmMasterocx::cmdPrintNew_Click()
{
    MarkActivity();
    // One job at a time: a second PRINT while this one runs does nothing.
    if (running || RunInProgress()) return;
    running = true;
    cmdPrintNew->setEnabled(false);
    auto done = qScopeGuard([this] {
        running = false;
        cmdPrintNew->setEnabled(true);
    });
    blnIsRePrint = false;
    try {
        if (ValInt(txtTotalPCS->text()) + qint64(ValInt(txtExtra->text())) > 9999) {
            ui::MsgBox("The Total PCS must less than 9999");
            (shown(txtExtra) ? txtExtra : txtTotalPCS)->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO3->setFocus(Qt::OtherFocusReason);
            return;
        }
        MarkActivity();
        if ((OptPrint->isChecked() ? newNomalPrint() : newRePrint()) == "exit") return;
        drawAndRecord();
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
}

void frmMasterocx::drawAndRecord()
{
    const master::Entry e = readEntry(this);
    const qint64 firstPiece = blnIsRePrint ? qint64(intSartFrom) : qint64(Val(e.startFrom.trimmed()));
    const qint32 qty = blnIsRePrint ? intReprintQty : ValInt(e.qty);
    if (!labelwindow::ChooseLabelPrinter("4x5")) return;
    RunGuard guard;
    // The title switch of the master family, read once for the run: no row, no title.
    const drawn::MasterLabelEntry label = master::DrawnLabelOf(e);
    drawn::PrinterOutput output(printers::CurrentPrinter());
    // The history of the labels the spooler takes, taken before the first job.
    qint64 counter = 0;
    const drawn::DrawnHistory history = [&](int printed) {
        if (blnIsRePrint) {
            history::HistoryValues v = master::DrawnHistoryOf(e, printed);
            v.Label = values::Clamp32(qint64(printed) * 5);
            v.Printed = true;
            v.reprint_qty = printed;
            RecordRun(history::Family::MasterOnly, history::Run::Reprint, v, history::Road::Drawn);
            return;
        }
        counter = RecordRun(history::Family::MasterOnly, history::Run::Print, master::DrawnPrintHistoryOf(e, firstPiece, printed),
                            history::Road::Drawn)
                      .lastPiece;
    };
    const drawn::DrawnRunResult run =
        labelwindow::RunDrawnLabels(drawn::MasterLabel45(), drawn::MasterLabelRun(label, firstPiece, qty), output,
                                    history);
    if (run.printed == 0 || blnIsRePrint) return;
    txtAWBNO1->setFocus(Qt::OtherFocusReason);
    if (run.recorded) txtStartFrom->setText(Str(counter + 1));
}

// ---- the printer-language routines ----------------------------------------------------

void frmMasterocx::NoralPrint()
{
    if (!CH_MASTER()) return;
    if (chkTotalP->isChecked()) {
        if (!CH_MQTY()) return;
        // Reprinted labels do not use up the pieces still to print.
        const history::MasterRow row = printed::MasterOnlyRow(txtAWBNO->text());
        const std::optional<qint64> before = row.found ? std::optional<qint64>(row.PRINTONLY_QTY) : std::nullopt;
        if (!entry::ShowProblem(this, labels::PrintedWithinTotal(before, Val(txtPQty->text()), double(masterTotal()))))
            return;
    } else if (Val(txtPQty->text()) < 1 || Val(txtPQty->text()) > 9999) {
        // A label run has at least one label and fits the issue command.
        ui::MsgBox("Print QTY must more than <0>");
        return;
    }
    if (ValInt(txtStartFrom->text()) + qint64(ValInt(txtPQty->text())) - 1 > 9999) {
        ui::MsgBox("CAN'T OVER 9999");
        return;
    }
    const master::Entry e = readEntry(this);
    if (!entry::ValuesPrintable(e)) return;
    qint32 counter = 0;
    if (!master::SendMasterLabel(e, master::Kind::Print45, master::PrintRows(e, &counter))) return;
    txtStartFrom->setText(Str(qint64(counter) + 1));
}

void frmMasterocx::RePrint()
{
    if (!CH_MASTER()) return;
    QString printed;
    if (const std::optional<qint64> sn = printed::WaybillLabels(txtAWBNO->text())) {
        const qint64 total = masterTotal();
        printed = Str(total < *sn ? *sn : total - *sn);
    }
    // Always the dialog: this window knows no copies.
    FrmReprint* d = FrmReprint::Open(this, printed, false);
    if (!d) return;
    strRePrint = d->TxtreprintQTY->text();
    txtPQty->setText(strRePrint);
    if (!d->confirmed) return;
    master::Entry e = readEntry(this);
    // The values as the boxes hold them are checked, before the range replaces them.
    if (!entry::ValuesPrintable(e)) return;
    e.startFrom = d->txtReprintfrom->text().trimmed();
    e.qty = d->TxtreprintQTY->text().trimmed();
    if (!master::SendMasterLabel(e, master::Kind::Reprint45, master::ReprintRows(e, ValInt("0" + strRePrint)))) return;
    windows::unload("FrmReprint");
}

void frmMasterocx::NewPrint()
{
    if (!CH_MASTER()) return;
    if (chkTotalP->isChecked() && !CH_MQTY()) return;
    const master::Entry e = readEntry(this);
    if (!entry::ValuesPrintable(e)) return;
    master::RunOlderPrint(e, txtAWBNO1);
}

void register_labels_frmMasterocx()
{
    windows::registerWindow(WindowName, [] { return new frmMasterocx; });
    windows::markChild(WindowName);
}
