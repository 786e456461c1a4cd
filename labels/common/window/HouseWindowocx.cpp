/*
 * Builds and runs the house entry panel from the data in a HouseWindowSpec, from placing its
 * controls to closing it. A subclass calls build(), adds its own controls and then calls finish(),
 * which registers the remembered controls, attaches the field rules and restores the saved values
 * into the boxes. After that the boxes hold the state: entry() copies them into a HouseEntry for a
 * print, and showResult() turns the outcome into messages and focus. A batch window also calls
 * buildQueue() and then openQueue(), both after build() because the queue controls live in Frame1.
 */
#include "HouseWindowocx.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/frmMDImain.h"
#include "core/Frmsel_for.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>


namespace {

using housewindow::Place;
using housewindow::put;
using labelwindow::px;

// A caption drawn in a face wider than the designed one grows to hold its text: a
// right-aligned one to the left, keeping its right edge, any other to the right.
void holdText(QLabel* l)
{
    // QRect::right() is left + width - 1, hence the + 1 below. A right-aligned label at x 100, 50
    // wide, that needs 70 moves to 149 + 1 - 70 = 80, so its right edge stays at 150.
    const int need = l->sizeHint().width();
    if (need <= l->width()) return;
    if (l->alignment() & Qt::AlignRight) l->setGeometry(l->geometry().right() + 1 - need, l->y(), need, l->height());
    else l->resize(need, l->height());
}

// A maxLength of 0 leaves Qt's own limit in place, as the forwarder box does.
QLineEdit* box(QWidget* parent, const char* name, const Place& p, int maxLength)
{
    auto* b = put<QLineEdit>(parent, name, p);
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

}  // namespace

HouseWindowocx::HouseWindowocx(const housewindow::HouseWindowSpec& s, QWidget* parent)
    : LabelWindow(QString::fromLatin1(s.name), s.windowStamps, parent), windowSpec(s)
{
}

// Only makes the controls. The buttons do nothing until openQueue() connects them, and openQueue()
// needs gridHAWB from here.
void HouseWindowocx::buildQueue(const housewindow::QueuePlaces& at)
{
    cmdAdd = housewindow::put<QPushButton>(Frame1, "cmdAdd", at.cmdAdd, "&Save");
    cmdCancel = housewindow::put<QPushButton>(Frame1, "cmdCancel", at.cmdCancel, "&Cancel");
    cmdDelete = housewindow::put<QPushButton>(Frame1, "cmdDelete", at.cmdDelete, "&Delete");
    gridHAWB = housewindow::put<QTableView>(Frame1, "gridHAWB", at.gridHAWB);
}

void HouseWindowocx::openQueue(const queuegrid::QueueBoxes& boxes, housequeue::QueueRules rules)
{
    // houses is null until this line and queue() dereferences it, so queue() may be called only
    // after openQueue().
    houses = new housequeue::HouseQueue(this, boxes, gridHAWB, std::move(rules));
    connect(cmdAdd, &QPushButton::clicked, this, [this] { houses->Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { houses->Cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { houses->Delete(); });
}

// Returns true when it has shown the message and asked for the focus back, so a caller can stop
// there.
bool HouseWindowocx::refusedQuote()
{
    if (!Txthawbno->text().contains('\'')) return false;
    ui::MsgBox("Single quotes not allowed here!Please clear it first.");
    Txthawbno->setFocus(Qt::OtherFocusReason);
    return true;
}

void HouseWindowocx::build()
{
    const housewindow::HouseWindowSpec& s = windowSpec;
    setWindowTitle(QString::fromUtf8(s.caption));
    // CustomizeWindowHint turns off the default title bar buttons. Only the title and the close
    // button are asked for, so there is no minimize or maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Frame1 = put<QGroupBox>(this, "Frame1", s.frame);
    // Child widgets inherit this font, so it is set before the captions are made and measured by
    // holdText().
    Frame1->setFont(font);
    for (const housewindow::Caption& c : s.captions) {
        auto* l = put<QLabel>(Frame1, c.name, c.at, QString::fromUtf8(c.text));
        l->setAlignment((s.captionsRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Must follow setAlignment(), because holdText() reads the alignment to decide which edge
        // stays fixed.
        holdText(l);
        // The specs may name this caption in either spelling. With neither present, LblHtotalpcs
        // stays null.
        if (QLatin1String(c.name) == QLatin1String("LblHtotalpcs") || QLatin1String(c.name) == QLatin1String("LblHtoalPcs"))
            LblHtotalpcs = l;
    }
    txtCom_name = box(Frame1, "txtCom_name", s.comName, 0);
    // Where typing is off the box is disabled, and the name comes from "Select" or from the
    // remembered values.
    txtCom_name->setEnabled(s.forwarderTyped);
    cmdSelect = put<QPushButton>(Frame1, "cmdSelect", s.select, "Select");
    Txthawbno = box(Frame1, "Txthawbno", s.hawb, s.hawbMax);
    txtHtpcs = box(Frame1, "txtHtpcs", s.htpcs, 4);
    plusLabel = put<QLabel>(Frame1, s.plusName, s.plus, "+");
    plusLabel->setEnabled(false);
    holdText(plusLabel);
    Txthextra = box(Frame1, "Txthextra", s.hextra, 4);
    chkHTOTALP = put<QCheckBox>(Frame1, "chkHTOTALP", s.print, "Print");
    // The house destination's remembered value is kept under its control name.
    txtHdest = box(Frame1, "Txthdest", s.hdest, 3);
    txtDepa = box(Frame1, "txtDepa", s.depa, 3);
    txtPQty = box(Frame1, "txtPQty", s.pqty, s.pqtyMax);
    cmdPrintNew = put<QPushButton>(this, "cmdPrintNew", s.cmdPrint, "PRINT");
    cmdExit = put<QPushButton>(this, "cmdExit", s.cmdExit, "RETURN");
    // PRINT and RETURN are children of the window, not of Frame1, so they do not inherit the
    // frame's font.
    cmdPrintNew->setFont(font);
    cmdExit->setFont(font);
    if (s.frameStamps) stampFrame(Frame1);
    setFirstBox(Txthawbno);

    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        MarkActivity();
        if (pickKeepsForwarderOnCancel()) {
            const QString picked = Frmsel_for::Pick();
            if (!picked.isEmpty()) txtCom_name->setText(picked);
        } else {
            // Cancel and the picker's idle close empty the box.
            entry::PickForwarder(txtCom_name, nullptr);
        }
        entry::MoveFocusOn(cmdSelect);
        // Runs after both branches, also when the pick was cancelled, so an override must cope
        // with an unchanged forwarder.
        houseKeyMayHaveChanged();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        MarkActivity();
        windows::unload(windowName());
    });
}

// Comes last in construction because the tab order and the txtGross lookup need the subclass's
// controls to exist. If it runs inside a constructor, virtual calls such as InitalControlValues()
// reach no override from a class further derived than the one being constructed.
void HouseWindowocx::finish(const QList<QWidget*>& order)
{
    entry::ChainTabOrder(order);
    remembered().add(txtCom_name).add(txtDepa);
    // Found by name because only some subclasses make this box. When present it is saved between
    // the departure and the house waybill; otherwise it is skipped.
    if (auto* gross = findChild<QLineEdit*>("txtGross")) remembered().add(gross);
    remembered().add(Txthawbno).add(txtHdest).add(Txthextra).add(txtHtpcs).add(txtPQty).add(chkHTOTALP);
    attachRules();
    SetTwipsGeometry(this, 0, 0, windowSpec.width, windowSpec.height);
    // A failure here is shown and the window stays open. If the switch lookup throws, the
    // remembered values are not restored either.
    try {
        applyExtraSwitch();
        InitalControlValues();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
}

void HouseWindowocx::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;
    {
        FieldRules r;
        // The forwarder box keeps its caret or selection when it gets the focus; the waybill and
        // number boxes leave this setting at its default.
        r.selectAllOnFocus = false;
        if (windowSpec.forwarderTyped)
            r.onEnter = [this] {
                entry::ForwarderEnter(txtCom_name, cmdSelect);
                return true;
            };
        entry::Attach(txtCom_name, r);
    }
    {
        FieldRules r;
        // Goes through the virtual hawbLeft(), so a subclass reacts to leaving the waybill without
        // attaching a second rule.
        r.onLostFocus = [this] { hawbLeft(); };
        entry::Attach(Txthawbno, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        // The house total becomes the print quantity: moving on from 12 puts 12 into txtPQty,
        // replacing what was there. Moving on from a shown extra box then presets it again from
        // both boxes.
        r.onMoveOn = [this] { txtPQty->setText(txtHtpcs->text()); };
        entry::Attach(txtHtpcs, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        // A hidden extra box can still hold a remembered text, so the preset runs only while the
        // switch shows the box.
        r.onMoveOn = [this] {
            if (shown(Txthextra)) entry::PresetQuantity(txtPQty, txtHtpcs, Txthextra);
        };
        entry::Attach(Txthextra, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        entry::Attach(txtPQty, r);
    }
    {
        FieldRules r;
        r.selectAllOnFocus = false;
        entry::Attach(chkHTOTALP, r);
    }
    // Both code boxes share one rule. The lambda copies the pointer and the departure flag, so
    // each box keeps its own after the loop ends.
    for (QLineEdit* code : {txtHdest, txtDepa}) {
        entry::AttachCodeRule(code);
        FieldRules r;
        const bool departure = code == txtDepa;
        r.onLeave = [this, code, departure](bool& cancel) {
            // A run moves the focus through the boxes it fills; that is no leaving.
            if (!isVisible() || closingDone || running()) return;
            // A true result refuses the leave. Only a destination that passed goes on to
            // houseKeyMayHaveChanged(); a departure does not.
            cancel = codeCheck(code, departure);
            if (!cancel && !departure) houseKeyMayHaveChanged();
        };
        entry::Attach(code, r);
    }
}

// Returns true when the focus must stay in the box. With blankCodesPass, a box holding only spaces
// trims to empty and passes without a lookup. An exception during the check is shown and counts as
// not passed.
bool HouseWindowocx::codeCheck(QLineEdit* code, bool departure)
{
    if (windowSpec.blankCodesPass && code->text().trimmed().isEmpty()) return false;
    try {
        return entry::CheckCode(this, windowName(), code,
                                departure ? "DO YOU WANT TO ADD THIS DEPA. ? " : "DO YOU WANT TO ADD THIS DEST. ? ",
                                QString::fromLatin1(departure ? windowSpec.departureLead : windowSpec.destinationLead));
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
        return true;
    }
}

// Hiding the extra box also changes what shown(Txthextra) reports, and with it the quantity preset
// and entry().hextraShown. "Print" moves sideways into the free place and keeps its vertical
// position.
void HouseWindowocx::applyExtraSwitch()
{
    // Without the row the window keeps the extra box shown.
    const bool on = ReadPrintCheck(windowSpec.switchFamily, windowSpec.switchName).value_or(true);
    Txthextra->setVisible(on);
    plusLabel->setVisible(on);
    chkHTOTALP->move(px(on ? windowSpec.printLeftOn : windowSpec.printLeftOff), chkHTOTALP->y());
}

void HouseWindowocx::InitalControlValues() { remembered().restore(); }

house::HouseEntry HouseWindowocx::entry() const
{
    house::HouseEntry e;
    e.comName = txtCom_name->text();
    e.hawb = Txthawbno->text();
    e.hdest = txtHdest->text();
    e.depa = txtDepa->text();
    e.htpcs = txtHtpcs->text();
    e.hextra = Txthextra->text();
    // Passed beside the text because hiding the box does not clear it.
    e.hextraShown = shown(Txthextra);
    e.printTotal = chkHTOTALP->isChecked();
    e.pqty = txtPQty->text();
    // This class has no gross weight of its own, so the entry says none is shown; an override of
    // entry() can fill it in.
    e.gross.clear();
    e.grossShown = false;
    return e;
}

// An override names another control where the forwarder box is disabled, since a disabled widget
// cannot take the focus.
QWidget* HouseWindowocx::forwarderFocus() const { return txtCom_name; }

void HouseWindowocx::showResult(const labels::PrintResult& r)
{
    // Works on a copy because the focus names are rewritten. A problem naming txtCom_name is
    // redirected to the control from forwarderFocus(); a null there leaves the name as it was.
    labels::PrintResult shownHere = r;
    // The forwarder is picked with its button where its box takes no typing.
    for (labels::Problem& p : shownHere.problems)
        if (p.focus == QLatin1String("txtCom_name") && forwarderFocus()) p.focus = forwarderFocus()->objectName();
    entry::ShowHouseResult(shownHere, this);
}

// Hides the two-argument version of the base class and supplies this window's PRINT button to it.
void HouseWindowocx::runSinglePrint(const std::function<void()>& job) { LabelWindow::runSinglePrint(cmdPrintNew, job); }

// Replaces the base handler without calling it, so the Closing rules and saveOnClose() of
// LabelWindow play no part in these windows.
void HouseWindowocx::closeEvent(QCloseEvent* e)
{
    // A run finishes first; its labels and history belong together.
    if (running()) {
        e->ignore();
        return;
    }
    if (!closingDone) {
        // Set before saving so that a repeated close event neither saves nor shows the picker
        // again, and so that the code boxes skip their checks while the window goes away.
        closingDone = true;
        try {
            remembered().save();
        } catch (const std::exception& ex) {
            ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, " Svae Control'Values is failse ");
        }
        // The picker comes back also when the values could not be kept: the user
        // would otherwise be left with no way to print.
        windows::show("frmSelhouse");
    }
    e->accept();
}
