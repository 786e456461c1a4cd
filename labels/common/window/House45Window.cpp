/*
 * Prints house labels from typed boxes, from the rows of a sheet, or as a reprint of a piece
 * range. Opening the window picks the layout, restores the remembered values, applies switches and
 * settings, then reads the next piece of the house. PRINT goes one of three ways: to
 * ImportHouseSheet, to the reprint dialog (RePrint prints its range), or to printHouse, which the
 * sheet run also calls for its rows. printedpcs holds the next piece and TxthawbnoTag the waybill
 * it was read for, so leaving the waybill box unchanged costs no second read. setRunning brackets
 * each run.
 */
#include "House45Window.h"

#include "core/Activity.h"
#include "core/Frmsel_for.h"
#include "core/Public.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "core/frmReprint45.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/families/HouseSheet.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/window/HouseCounter.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

using values::Val;
using values::ValInt;

namespace {

using labelwindow::px;

// Returns the control under its own type, so that creating, naming and placing it fit in one
// expression. Positions are relative to the control's parent, which for most of them is Frame1,
// not the window. The name matters beyond layout: stored values and switches are matched by
// control name.
template <typename W>
W* place(W* w, const char* name, int x, int y, int width = 1200, int height = 315)
{
    return labelwindow::placeAt(w, name, x, y, width, height);
}

}  // namespace

// Builds the controls in the full layout; applyLayout later moves or hides some of them when the
// settings ask for the compact one. Nothing is read from the database here: that waits for open(),
// so a failed read can be shown by a window that already exists.
House45Window::House45Window(const Design& d, QWidget* parent)
    : LabelWindow(QString::fromLatin1(d.name), StampPress | StampRelease | StampKeys, parent), design(d)
{
    setClosing({false, true, false, true, QString::fromLatin1(d.failTitle), ui::Icon::Critical});
    setWindowTitle(QString::fromLatin1(d.caption));
    // CustomizeWindowHint drops the default title bar buttons, and only the title and the close
    // button are asked for again, so the fixed layout can be neither minimised nor maximised from
    // the title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = place(new QGroupBox(this), "Frame1", 180, 120, 7215, 4575);
    auto label = [this](const char* name, const QString& text, int x, int y, int w = 2200) {
        auto* l = place(new QLabel(text, Frame1), name, x, y, w);
        return l;
    };
    // A maxLength of 0 leaves Qt's own limit in place, as for the forwarder name, the start piece
    // and the print quantity.
    auto box = [this](const char* name, int x, int y, int w, int maxLength = 0) {
        auto* b = place(new QLineEdit(Frame1), name, x, y, w);
        if (maxLength > 0) b->setMaxLength(maxLength);
        return b;
    };

    Label9 = label("Label9", QStringLiteral("FORWARDERS NAME"), 120, 360);
    txtCom_name = box("txtCom_name", 2400, 300, 3000);
    cmdSelect = place(new QPushButton(QStringLiteral("Select"), Frame1), "cmdSelect", 5520, 280, 1200, 360);
    Label10 = label("Label10", QStringLiteral("H.A.W.B.#"), 120, 840);
    Txthawbno1 = box("Txthawbno1", 2400, 780, 900, 7);
    // The prefix is not typed: it comes from the stored value and then from the label settings,
    // and its length decides how much Txthawbno2 may hold.
    Txthawbno1->setEnabled(false);
    Txthawbno2 = box("Txthawbno2", 3360, 780, 2040, 15);
    // Never shown. It carries the whole waybill, prefix and number joined, which is compared with
    // TxthawbnoTag to tell whether the piece counter belongs to the current house.
    Txthawbno = box("Txthawbno", 5520, 780, 1200, 15);
    Txthawbno->hide();
    LblHtotalpcs = label("LblHtotalpcs", QStringLiteral("HOUSE TOTAL PCS"), 120, 1440);
    // Four characters keep the total and the extra pieces each within 9999, but not their sum,
    // which is why cmdPrint_Click checks the two together.
    txtHtpcs = box("txtHtpcs", 2400, 1400, 800, 4);
    LblHtpcsAdd = label("LblHtpcsAdd", QStringLiteral("+"), 3240, 1400, 200);
    LblHtpcsAdd->setEnabled(false);
    Txthextra = box("Txthextra", 3480, 1400, 600, 4);
    chkHTOTALP = place(new QCheckBox(QStringLiteral("Print"), Frame1), "chkHTOTALP", 4200, 1380, 1000);
    Label13 = label("Label13", QStringLiteral("HOUSE DESTINATION"), 120, 1980);
    txtHdest = box("txtHdest", 2400, 1920, 800, 3);
    LblGross = label("LblGross", QStringLiteral("GROSS WEIGHT"), 120, 2460);
    txtGross = box("txtGross", 2400, 2400, 800, 4);
    LblGrossKg = label("LblGrossKg", QStringLiteral("Kg"), 3240, 2460, 400);
    Label7 = label("Label7", QStringLiteral("DEPARTURE"), 120, 2940);
    txtDepa = box("txtDepa", 2400, 2880, 800, 3);
    Label1 = label("Label1", QStringLiteral("Start From:"), 120, 3480);
    txtStartFrom = box("txtStartFrom", 2400, 3480, 1200);
    // Shows the next piece as loadNextStart reads it; the user cannot change it, so it stays in
    // step with printedpcs.
    txtStartFrom->setEnabled(false);
    txtStartFrom->setReadOnly(true);
    Label8 = label("Label8", QStringLiteral("PRINT QTY:"), 120, 4020);
    txtPQty = box("txtPQty", 2400, 3960, 1200);
    chkDbLink = place(new QCheckBox(QStringLiteral("Database Linking"), Frame1), "chkDbLink", 3240, 3960, 2400);
    // Hidden, yet its tick still counts: InitalControlValues sets it from the settings, and
    // cmdPrint_Click reads it to choose between a sheet and the boxes.
    chkDbLink->hide();

    cmdPrint = place(new QPushButton(QStringLiteral("PRINT"), this), "cmdPrint", 1260, 4860, 1215, 495);
    cmdExit = place(new QPushButton(QStringLiteral("RETURN"), this), "cmdExit", 5400, 4860, 1215, 495);
    OptPrint = place(new QRadioButton(QStringLiteral("Print"), this), "OptPrint", 2880, 4980, 1100);
    OptReprint = place(new QRadioButton(QStringLiteral("Reprint"), this), "OptReprint", 4080, 4980, 1200);
    chkh45CrossWeight = place(new QCheckBox(QStringLiteral("chkh45CrossWeight"), this), "chkh45CrossWeight", 180,
                              5400, 2400);
    LblStatus = place(new QLabel(this), "LblStatus", 2880, 5400, 3000);
    entry::MakeStatusLine(LblStatus);

    // Enter follows this order, as Tab does.
    entry::ChainTabOrder({txtCom_name, cmdSelect, Txthawbno2, txtHtpcs, Txthextra, chkHTOTALP, txtHdest,
                          txtGross, txtDepa, txtPQty, cmdPrint, OptPrint, OptReprint, cmdExit});

    // Only boxes the user can type in are filtered. The prefix, the hidden whole waybill and the
    // start piece are left out, as the code fills them.
    for (QLineEdit* b : {txtCom_name, Txthawbno2, txtHtpcs, Txthextra, txtHdest, txtGross, txtDepa, txtPQty})
        b->installEventFilter(this);
    chkHTOTALP->installEventFilter(this);
    Frame1->installEventFilter(this);

    for (QLineEdit* b : {txtDepa, txtHdest}) entry::AttachUpperCaseCode(b);
    // Stored when the window closes, in this order; the house destination's key is
    // "Txthdest", the same key as its box's name.
    remembered().add(txtCom_name).add(txtDepa).add(txtGross).add(Txthawbno1).add(Txthawbno2).add(txtHdest)
        .add(Txthextra).add(txtHtpcs).add(txtPQty).add(chkHTOTALP);

    connect(cmdPrint, &QPushButton::clicked, this, &House45Window::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &House45Window::cmdExit_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &House45Window::cmdSelect_Click);
}

House45Window::~House45Window() = default;

void House45Window::open() { Form_Load(); }

// Each stage has its own try, so a failure in one is shown and the next still runs. The order
// matters: the layout needs intPrintPCS, and the next piece can only be looked up once the boxes
// hold their restored house.
void House45Window::Form_Load()
{
    try {
        // Set before the read, so that a missing settings row or a failed read leaves the compact
        // layout.
        intPrintPCS = 1;
        if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) intPrintPCS = st->printPCS ? 1 : 0;
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
    }
    applyLayout();
    try {
        InitalControlValues();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
    }
    OptPrint->setChecked(true);
    try {
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
    }
}

// The constructor's positions are already the full layout, so only the compact one (intPrintPCS of
// 1) moves anything. There the start row goes to 4960 inside a frame cut to 4100, which clips it
// out of sight, and the print quantity takes its place at 3480.
void House45Window::applyLayout()
{
    const bool compact = intPrintPCS == 1;
    SetTwipsGeometry(this, 0, 0, 7680, compact ? 5535 : 6135);
    if (!compact) return;
    auto top = [](QWidget* w, int y) { w->move(w->x(), px(y)); };
    top(Label1, 4960);
    top(txtStartFrom, 4960);
    top(Label8, 3480);
    top(txtPQty, 3480);
    top(chkDbLink, 3480);
    Frame1->resize(Frame1->width(), px(4100));
    cmdPrint->move(px(1845), px(4400));
    cmdExit->move(px(4005), px(4400));
    for (QRadioButton* o : {OptPrint, OptReprint}) {
        o->setEnabled(false);
        top(o, 3500);
    }
    hideOutOfCompactLayout();
}

// Runs twice while the window opens: from applyLayout, and again after the switches, because a
// chkOptPrintFormat that is off makes the Print/Reprint buttons visible once more. Does nothing in
// the full layout.
void House45Window::hideOutOfCompactLayout()
{
    // The compact layout always prints, and its Print/Reprint choice, greyed, would
    // lie over the print quantity that takes the start-from row: it is kept out of
    // sight, as that row is.
    if (intPrintPCS != 1) return;
    OptPrint->hide();
    OptReprint->hide();
    // The gross-weight mirror and the empty status label lie below the buttons, where
    // the shorter window, less its title bar in the main window, has no room: they
    // are left out of it rather than shown cut in half.
    chkh45CrossWeight->hide();
    LblStatus->hide();
}

// Works from the weakest source to the strongest: remembered values first, then the switches, then
// the label settings, whose prefix replaces the remembered one. A failure part way leaves the
// later sources unapplied.
void House45Window::InitalControlValues()
{
    for (const StoredValue& v : ReadFormEntries(windowName())) {
        if (v.controlName.compare(QLatin1String("Txthawbno1"), Qt::CaseInsensitive) == 0) {
            Txthawbno1->setText(v.value);
            // Sets the limit for the stored prefix before restore() fills the boxes. The floor of
            // 1 keeps the box usable when the prefix leaves no room for a number.
            Txthawbno2->setMaxLength(std::max(1, house::HawbNumberMaxLength(Txthawbno1->text())));
            break;
        }
    }
    remembered().restore();

    auto is = [](const QString& name, const char* control) {
        // Switch names that differ only in case name the same switch.
        return name.compare(QLatin1String(control), Qt::CaseInsensitive) == 0;
    };
    const entry::HouseSwitchBoxes house{LblHtotalpcs, txtHtpcs, Txthextra, LblHtpcsAdd, chkHTOTALP};
    entry::ApplyHouseSwitches(ReadPrintChecks(PrintCheckFamily(windowName())), house, [&](const PrintSwitch& sw) {
        const bool on = sw.on;
        const QString& name = sw.controlName;
        if (is(name, "chkOptPrintFormat")) {
            // Kept for the print and reprint orders as well. While it is on there is no choice to
            // make, so Print is ticked and the choice disappears along with the start row.
            blnOptPrintFormat = on;
            if (on) OptPrint->setChecked(true);
            for (QWidget* w : std::initializer_list<QWidget*>{OptPrint, OptReprint, txtStartFrom, Label1})
                w->setVisible(!on);
        } else if (is(name, "chkh45CrossWeight")) {
            chkh45CrossWeight->setChecked(on);
            // Showing or hiding the box also decides whether the weight prints, since boxes() sets
            // grossWhileShown.
            for (QWidget* w : std::initializer_list<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(on);
        }
    });

    // Undoes what the switches above may have shown again in the compact layout.
    hideOutOfCompactLayout();

    const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings();
    if (st) Txthawbno1->setText(st->hawbPrefix);
    // Worked out again because the settings may have brought a prefix of another length. QLineEdit
    // cuts a text already longer than its new limit. Without a settings row the remembered prefix
    // stays and gives the same limit as before.
    Txthawbno2->setMaxLength(std::max(1, house::HawbNumberMaxLength(Txthawbno1->text())));
    if (st) chkDbLink->setChecked(st->databaseLinking);
}

entry::HouseBoxes House45Window::boxes() const
{
    entry::HouseBoxes b = entry::HouseBoxesOf(this);
    // The gross weight is printed only while its switch shows the box.
    b.grossWhileShown = true;
    return b;
}

house::HouseEntry House45Window::entry() const { return boxes().read(); }

// Reads the counter for the house now in the boxes. The entry is a temporary copy; what lasts is
// printedpcs and the text of the start box.
void House45Window::LoadNextStartNumber()
{
    house::HouseEntry e = entry();
    loadNextStart(e);
}

void House45Window::loadNextStart(house::HouseEntry& e)
{
    // Read into a local first: if the lookup throws, printedpcs and the start box both keep their
    // old values and still agree.
    const qint32 next = entry::NextStaffHousePiece(e);
    printedpcs = next;
    e.startFrom = values::Str(qint64(next));
    txtStartFrom->setText(e.startFrom);
}

// Reads the counter only when the whole waybill differs from the one it was last read for. The tag
// is set after the read succeeds, so a failed read is tried again the next time the box is left.
void House45Window::Txthawbno_LostFocus()
{
    const QString whole = Txthawbno->text();
    if (whole == TxthawbnoTag) return;
    try {
        LoadNextStartNumber();
        TxthawbnoTag = whole;
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
    }
}

// True lets the focus move on, false makes eventFilter put it back in the box. A check that throws
// also gives false, so a code that could not be checked holds the user there.
bool House45Window::validateCode(QLineEdit* box, bool departure)
{
    try {
        return !entry::CheckCode(this, windowName(), box,
                                 departure ? QStringLiteral("DO YOU WANT TO ADD THIS DEPA. ? ")
                                           : QStringLiteral("DO YOU WANT TO ADD THIS DEST. ? "),
                                 QString::fromLatin1(departure ? design.departureLead : design.destinationLead));
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
        return false;
    }
}

// Returning true swallows the event, false lets the control handle it. The frame and the tick box
// are dealt with first; events of the line edits then go through the shared HouseBoxes handling,
// and only those it reports as Other reach the key handling at the end.
bool House45Window::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (watched == Frame1) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) MarkActivity();
        return false;
    }
    if (watched == chkHTOTALP) {
        if (event->type() == QEvent::MouseButtonRelease) MarkActivity();
        if (event->type() == QEvent::KeyPress) {
            MarkActivity();
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Makes Enter move on as it does in the boxes; it does not toggle the tick.
                focusNextChild();
                return true;
            }
        }
        return false;
    }
    if (!box) return false;
    switch (boxes().boxEvent(box, event)) {
    case entry::HouseBoxes::BoxEvent::Done:
    case entry::HouseBoxes::BoxEvent::LeftAside:
        return false;
    case entry::HouseBoxes::BoxEvent::HawbLeft:
        Txthawbno_LostFocus();
        return false;
    case entry::HouseBoxes::BoxEvent::LeftMovingOn:
        if (box == txtGross) {
            if (auto p = house::CheckGrossWeight(txtGross->text())) {
                ui::MsgBox(p->message);
                txtGross->setFocus();
            }
        } else if ((box == txtDepa || box == txtHdest) && isVisible()) {
            // Visibility is tested again after the check, because the check can ask the user a
            // question and the window may be gone by the time it returns.
            if (!validateCode(box, box == txtDepa) && isVisible()) box->setFocus();
        }
        return false;
    case entry::HouseBoxes::BoxEvent::Other:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (box != Txthawbno2) MarkActivity();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter) {
            if (box == txtCom_name) {
                bool found = false;
                try {
                    // Enter on a known forwarder moves to the next control; an unknown one leads
                    // to the Select button so that a name can be picked. When the lookup fails the
                    // focus stays where it is.
                    found = house::ForwarderExists(txtCom_name->text().trimmed());
                } catch (const std::exception& e) {
                    labelwindow::ShowFailure(e, ui::Icon::Critical);
                    return true;
                }
                if (found) focusNextChild();
                else cmdSelect->setFocus();
                return true;
            }
            focusNextChild();
            // Enter presets the print quantity: from the total box its text as typed, from the
            // extra box the sum of both. A total of 12 with 3 extra pieces presets 15. The preset
            // overwrites a quantity typed earlier.
            if (box == txtHtpcs) txtPQty->setText(txtHtpcs->text());
            if (box == Txthextra && !Txthextra->isHidden())
                labelwindow::writeBox(txtPQty,
                                      values::Str(qint64(ValInt(txtHtpcs->text())) + ValInt(Txthextra->text())));
            return true;
        }
        const QString t = k->text();
        if (t.isEmpty()) return false;  // navigation keys
        // Backspace is passed on as character 8 whatever text the key event carries, so the
        // filters below see one fixed value for it.
        const QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : t.at(0);
        // The filters say whether a key is accepted, while this method must return true to block
        // it, hence the negation.
        if (box == txtHtpcs || box == Txthextra || box == txtPQty) return !house::NumberKeyAccepted(box->text(), c);
        if (box == txtGross) return !house::GrossKeyAccepted(box->text(), c);
        return false;
    }
    default:
        return false;
    }
}

void House45Window::cmdExit_Click()
{
    MarkActivity();
    windows::unload(windowName());
}

// Moves on to the next control whether or not a name was picked.
void House45Window::cmdSelect_Click()
{
    MarkActivity();
    Frmsel_for::PickInto(txtCom_name);
    focusNextChild();
}

// ---- PRINT, the reprint of a piece range and the sheet run ---------------------------

void House45Window::setRunning(bool on)
{
    setBusy(on);
    cmdPrint->setEnabled(!on);
    cmdExit->setEnabled(!on);
}

// Decides in a fixed order: a sheet if database linking and Print are both ticked, then the limit
// on the total, then the reprint dialog, and last a print of the boxes. A sheet run therefore
// skips the check of the typed total, which has no bearing on its rows.
void House45Window::cmdPrint_Click()
{
    if (running()) return;
    // Done before any branch, so that the hidden box matches what is typed now; the tag set after
    // a print is taken from it.
    Txthawbno->setText(house::WholeHawb(Txthawbno1->text(), Txthawbno2->text()));

    if (chkDbLink->isChecked() && OptPrint->isChecked()) {
        const QString path = frmImportDlg::Choose();
        // An empty path means no sheet was chosen. Either way the method ends here and the typed
        // house is not printed.
        if (!path.isEmpty()) {
            ImportHouseSheet(path);
        }
        return;
    }
    MarkActivity();

    // Extra pieces count only while their box is shown. 9000 and 999 make 9999 and pass; 9000 and
    // 1000 make 10000 and are refused.
    if (!Txthextra->isHidden() && Val(txtHtpcs->text()) + Val(Txthextra->text()) > 9999) {
        ui::MsgBox(QString::fromLatin1(labels::TotalPcsOver9999Message));
        return;
    }

    if (OptReprint->isChecked()) {
        try {
            // The dialog bounds the range by the house's next piece, read afresh.
            LoadNextStartNumber();
        } catch (const std::exception& e) {
            labelwindow::ShowFailure(e, ui::Icon::Critical);
            return;
        }
        frmReprint45::Open(this);
        return;
    }

    RunGuard guard;
    setRunning(true);
    try {
        // Failures are caught inside this block so that setRunning(false) below is still reached;
        // otherwise PRINT and RETURN would stay disabled.
        const labels::PrintResult r = printHouse(entry(), house45::Source::Typed);
        // The counter was read for this house waybill.
        if (r.nextStart) TxthawbnoTag = Txthawbno->text();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Typed), this);
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex, ui::Icon::Critical);
    }
    setRunning(false);
}

// The one print shared by the typed house and the sheet rows. It shows no result and catches
// nothing: both callers pass the result to ShowPrintResult and handle exceptions. Without a talk
// of the caller's own, the window's is used.
labels::PrintResult House45Window::printHouse(const house::HouseEntry& e, house45::Source source,
                                          labels::PrintTalk* said)
{
    house45::PrintOrder order{{e, intPrintPCS, blnOptPrintFormat}, source, {}};
    order.runPort = runPort();
    // Puts the focus back on the forwarder name, ready for the next house.
    order.afterPasses = [this] { txtCom_name->setFocus(); };
    const labels::PrintResult r =
        entry::PrintHouse45(std::move(order), said ? *said : talk(), printedpcs, txtStartFrom);
    LblStatus->hide();
    return r;
}

// Prints the given piece range for the house in the boxes and tells whether it was printed.
// lastReprintDone is cleared first, so a call during another run, a refusal or an exception all
// give false. printedpcs goes into the order with the range; cmdPrint_Click refreshes it just
// before opening the dialog.
bool House45Window::RePrint(qint32 intRpFrom, qint32 intRpQty)
{
    lastReprintDone = false;
    if (running()) return false;
    RunGuard guard;
    setRunning(true);
    try {
        house45::ReprintOrder order{{entry(), intPrintPCS, blnOptPrintFormat}, intRpFrom, intRpQty, printedpcs};
        order.runPort = runPort();
        const labels::PrintResult r = house45::Reprint(std::move(order), talk());
        LblStatus->hide();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Typed), this);
        lastReprintDone = r.end == labels::PrintEnd::Printed;
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex, ui::Icon::Critical);
    }
    setRunning(false);
    return lastReprintDone;
}

// Runs the sheet's rows through printHouse one after another, showing each taken row in the boxes.
// An exception from a row leaves the run and is reported once at the end, with no further row
// printed.
void House45Window::ImportHouseSheet(const QString& path)
{
    RunGuard guard;
    const QScopedValueRollback<bool> sheet(sheetRunning, true);
    const SheetRunPort port(RememberedLptPort);
    setRunning(true);
    // Covers every way out, including the early return for a sheet that cannot be used, so the
    // buttons come back. Being declared last of the guards, it acts before the port and the
    // sheetRunning flag are released.
    const auto done = qScopeGuard([this] { setRunning(false); });
    const house::HouseSheet hs = house45::OpenSheet(path);
    if (!hs.problem.isEmpty()) {
        ui::MsgBox(hs.problem, ui::Buttons::Ok, hs.structure ? ui::Icon::None : ui::Icon::Critical);
        return;
    }
    // The window's part of the run: the sheet's rows into its boxes.
    house45::SheetRows rows(hs, {[this] { return entry(); }, [this] { return Txthawbno2->maxLength(); },
                                 [this](const house::SheetRowTaken& r) { boxes().show(r); }});
    // The procedure speaks through the run's talk, which tells the refusals held
    // before anything the row says or asks.
    const sheetrun::RowPrintTalk<house::SheetRowTaken> print = [this](house::SheetRowTaken& r,
                                                                      labels::PrintTalk& said) {
        // The whole house waybill whose next piece the row reads.
        TxthawbnoTag = r.entry.hawb;
        return printHouse(r.entry, house45::Source::SheetRow, &said);
    };
    sheetrun::Screen screen{{}, [](const QString& m) { ui::MsgBox(m); }};
    screen.show = [this](const labels::PrintResult& result) {
        entry::ShowPrintResult(result, house45::RoutineOf(house45::Source::SheetRow), this);
    };
    house::SheetRowTaken r;
    try {
        // A row the database cannot read or record ends the run (the rows after it
        // would meet the same refusal, or reuse its pieces had its labels gone out).
        // The reference rows and settings hold for the run: each is read once, and a
        // row's reads share one read transaction.
        RunLookups lookups;
        sheetrun::Run<house::SheetRowTaken>(rows, print, talk(), r, screen);
        // A reason the rows themselves give for stopping is told after the run has returned.
        if (!rows.stop().isEmpty()) ui::MsgBox(rows.stop(), ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex, ui::Icon::Critical);
    }
}
