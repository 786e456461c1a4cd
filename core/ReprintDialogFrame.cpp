/*
 * Runs the common part of the reprint dialogs: it builds the boxes from a layout, filters their
 * keys, checks a range and resets a piece counter. A caller presets the dialog, then shows it
 * modally. Hiding ends the modal loop but keeps the dialog and its texts for the caller to read,
 * while unloading releases and deletes it. Each check shows its own message and leaves the focus
 * to the user; a reset hides the dialog only after the history was written. The caller window is
 * remembered by name and asked for its facts when they are needed.
 */
#include "ReprintDialogFrame.h"

#include "Activity.h"
#include "Connections.h"
#include "Globals.h"
#include "PrintHistory.h"
#include "Public.h"
#include "ReprintCaller.h"
#include "Values.h"
#include "WindowRegistry.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

namespace reprint {

// Lets a box take digits only, with no leading zero: "0" is dropped in a blank box but passes
// after "1", giving 10. Text that arrives without a key press does not come through here, so the
// checks behind the buttons test the whole text again.
KeyVerdict KeyRule(const QString& before, const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return KeyVerdict::MoveOn;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return KeyVerdict::Pass;
    default: break;
    }
    // Tested before the text, because these shortcuts can carry a control character that the last
    // line would drop.
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll)) return KeyVerdict::Pass;
    const QString t = key.text();
    if (t.isEmpty()) return KeyVerdict::Pass;  // arrows, Home, End: they type nothing
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9')) return KeyVerdict::Pass;
    if (t == QLatin1String("0")) return IsBlank(before) ? KeyVerdict::Drop : KeyVerdict::Pass;
    return KeyVerdict::Drop;
}

// Takes a sign and blanks around the digits: " 12 " and "-3" pass, "1.5" and an empty text do not.
// It sets no range, so callers compare the value themselves.
bool IsWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    return whole.match(text.trimmed()).hasMatch();
}

// The result points into the caller's table and is valid only as long as that table is.
const CallerRule* FindCallerRule(std::span<const CallerRule> rules, const QString& name)
{
    for (const CallerRule& r : rules)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

}  // namespace reprint

namespace {

constexpr int TwipsPerPixel = 15;
// The client width comes to (5385 - 120) / 15 = 351 pixels.
constexpr int LoadedWidth = 5385;  // Load widens every reprint dialog to this

// Integer division drops the fraction: a width of 1212 twips becomes 80 pixels.
QRect px(const reprint::Twips& t)
{
    return QRect(t.left / TwipsPerPixel, t.top / TwipsPerPixel, t.width / TwipsPerPixel,
                 t.height / TwipsPerPixel);
}

}  // namespace

// Builds every control from the layout, in twips. Only a layout with a copy box creates
// txtRpCopyQty; code that uses it must allow for a dialog without one, as takeCopies does.
ReprintDialogFrame::ReprintDialogFrame(const reprint::Layout& layout, QWidget* parent)
    : QDialog(parent), windowName(QString::fromLatin1(layout.name))
{
    setObjectName(windowName);
    setWindowTitle(QString::fromLatin1(layout.caption));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPointSizeF(9.75);
    const QFont defaultFont = font();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(px(layout.frame1));
    auto label = [&](QWidget* parentWidget, const char* name, const char* text, const reprint::Twips& place) {
        auto* l = new QLabel(QString::fromLatin1(text), parentWidget);
        l->setObjectName(name);
        l->setFont(formFont);
        l->setGeometry(px(place));
        return l;
    };
    auto box = [&](QWidget* parentWidget, const char* name, const reprint::Twips& place, const QFont& f) {
        auto* b = new QLineEdit(parentWidget);
        b->setObjectName(name);
        b->setFont(f);
        b->setGeometry(px(place));
        // Sends the box's keys, clicks and focus changes through eventFilter.
        b->installEventFilter(this);
        return b;
    };
    auto button = [&](QWidget* parentWidget, const char* name, const char* text, const reprint::Twips& place) {
        auto* b = new QPushButton(QString::fromLatin1(text), parentWidget);
        b->setObjectName(name);
        b->setFont(formFont);
        b->setGeometry(px(place));
        return b;
    };
    Label1 = label(Frame1, "Label1", "REPRINT  FROM:", layout.label1);
    txtReprintfrom = box(Frame1, "txtReprintfrom", {1920, 240, 1212, 360}, formFont);
    Label4 = label(Frame1, "Label4", "REPRINT TO:", layout.label4);
    txtReprintTo = box(Frame1, "txtReprintTo", {1920, 720, 1212, 360}, defaultFont);
    // The end piece is derived by recomputeTo, so the user cannot type it.
    txtReprintTo->setEnabled(false);
    txtReprintTo->setReadOnly(true);
    Label2 = label(Frame1, "Label2", "REPRINT  QTY:", layout.label2);
    TxtreprintQTY = box(Frame1, "TxtreprintQTY", {1920, 1200, 1212, 360}, formFont);
    if (layout.hasCopyBox) {
        Label5 = label(Frame1, "Label5", "COPY QTY:", layout.label5);
        txtRpCopyQty = box(Frame1, "txtRpCopyQty", layout.copyBox, defaultFont);
        txtRpCopyQty->setText("1");
        copySelects = layout.copySelectsOnFocus;
    }
    cmdOK1 = button(Frame1, "cmdOK1", "OK", {3720, 240, 852, 372});
    cmdCancel = button(Frame1, "cmdCancel", "Cancel", {3720, 720, 852, 372});

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(px(layout.frame2));
    Label3 = label(Frame2, "Label3", "RESET COUNTER TO:", {120, 360, 2172, 252});
    txtRecount = box(Frame2, "txtRecount", layout.recount, formFont);
    CmdOK2 = button(Frame2, "CmdOK2", "OK", layout.cmdOK2);

    connect(txtReprintfrom, &QLineEdit::textChanged, this, &ReprintDialogFrame::recomputeTo);
    connect(TxtreprintQTY, &QLineEdit::textChanged, this, &ReprintDialogFrame::recomputeTo);

    // Load: the idle timer runs for as long as the dialog is loaded, shown or hidden.
    TimerReprint = new QTimer(this);
    TimerReprint->setObjectName("TimerReprint");
    TimerReprint->setInterval(900);
    connect(TimerReprint, &QTimer::timeout, this, &ReprintDialogFrame::TimerReprint_Timer);
    TimerReprint->start();

    // Centred by the designed size, then widened.
    const QSize client((LoadedWidth - 120) / TwipsPerPixel,
                       (layout.frame2.top + layout.frame2.height + 240) / TwipsPerPixel);
    if (layout.fixedBorder) {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(client);
    } else {
        resize(client);
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - layout.designedWidth / TwipsPerPixel) / 2,
             (g.height() - layout.designedHeight / TwipsPerPixel) / 2);
    }
}

// Prepares the dialog for one showing. intMaxNum becomes the caller's next unprinted piece, so a
// range must end below it. The request is built afresh and keeps the caller's name, not a pointer
// that could outlive the window. Unless presetRecount is set, the reset box keeps its earlier
// text.
void ReprintDialogFrame::presetFor(QWidget* caller, bool presetRecount)
{
    txtReprintfrom->setText("1");
    TxtreprintQTY->setText("1");
    if (presetRecount) txtRecount->setText("1");
    intMaxNum = ValInt(reprint::FactsOf(caller).startFrom);
    confirmed = false;
    request = ReprintRequest{caller ? caller->objectName() : QString()};
}

// True when the dialog is still loaded after the modal loop, so its boxes may be read. The name is
// copied first because the dialog may be gone by then. The QPointer catches a deleted dialog, the
// registry one that is released but still waits for deleteLater.
bool ReprintDialogFrame::showModal(ReprintDialogFrame* dialog)
{
    QPointer<ReprintDialogFrame> d(dialog);
    const QString name = dialog->windowName;
    ui::runModal(dialog);
    return d && windows::find(name) == d;
}

// The last piece counts the first one in: from 5 with a quantity of 3 ends at 5 + 3 - 1 = 7.
void ReprintDialogFrame::recomputeTo()
{
    txtReprintTo->setText(Str(Val(txtReprintfrom->text()) + Val(TxtreprintQTY->text()) - 1));
}

// Setting a box to the text it already holds sends no textChanged, so the end piece is worked out
// again at each showing.
void ReprintDialogFrame::showEvent(QShowEvent* e)
{
    recomputeTo();  // Activate
    QDialog::showEvent(e);
}

// True swallows the event, false lets the box handle it. The copy box is the exception: its keys
// and clicks do not count as activity, and it selects its text on focus only when the layout asks
// for it.
bool ReprintDialogFrame::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box == txtReprintTo) return QDialog::eventFilter(watched, e);
    const bool stamps = box != txtRpCopyQty;
    const bool selects = box != txtRpCopyQty || copySelects;
    switch (e->type()) {
    case QEvent::KeyPress: {
        if (stamps) MarkActivity();
        switch (reprint::KeyRule(box->text(), *static_cast<QKeyEvent*>(e))) {
        case reprint::KeyVerdict::Pass: return false;
        case reprint::KeyVerdict::Drop: return true;
        // Swallowing Enter also keeps it from reaching the dialog, where it could press a default
        // button.
        case reprint::KeyVerdict::MoveOn: focusNextChild(); return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (stamps) MarkActivity();
        return false;
    case QEvent::FocusIn:
        if (selects) SelectAllText(box);
        return false;
    default: return QDialog::eventFilter(watched, e);
    }
}

void ReprintDialogFrame::TimerReprint_Timer()
{
    // A caller that prints reads the hidden dialog's boxes; the dialog waits for it.
    if (RunInProgress()) return;
    // This path skips reject and so does not look at `running`; the test above is what holds it
    // back during a run.
    if (IdleTimeExpired()) unloadSelf();
}

// Unloads once, however many ways lead here: the timer and reject can both ask for it. The
// registry entry goes before the modal loop ends, so showModal answers false. Deletion is deferred
// because the call comes from the dialog's own event handling.
void ReprintDialogFrame::unloadSelf()
{
    if (unloaded) return;
    unloaded = true;
    TimerReprint->stop();
    windows::release(windowName, this);
    QDialog::done(QDialog::Rejected);
    deleteLater();
}

// Escape and the close button end here. During a run they do nothing and the dialog stays open.
void ReprintDialogFrame::reject()
{
    if (!running) unloadSelf();
}

// Locks the dialog for a run: no button can start a second one, and reject refuses to close it.
// Each call with true needs one with false afterwards, on failure too, or the dialog stays locked.
void ReprintDialogFrame::setRunning(bool on)
{
    running = on;
    for (QPushButton* b : {cmdOK1, cmdCancel, CmdOK2}) b->setEnabled(!on);
}

// Unlike unloadSelf, this keeps the dialog registered and its boxes filled, so showModal answers
// true.
void ReprintDialogFrame::hideDialog() { QDialog::done(QDialog::Accepted); }

// Tries the rules in table order and stops at the first that fails, so the order decides which
// message the user sees. `total` matters only to the rules that compare with it; those gated by
// WithTotal are skipped when withTotal is false.
bool ReprintDialogFrame::passes(std::span<const reprint::Rule> rules, bool withTotal, double total)
{
    const QString fromText = txtReprintfrom->text();
    const QString qtyText = TxtreprintQTY->text();
    const double from = Val(fromText);
    const double qty = Val(qtyText);
    auto fails = [&](reprint::Test t) {
        switch (t) {
        case reprint::Test::QtyZeroOrNotNumber:
            return qtyText == QLatin1String("0") || !reprint::IsWholeNumber(qtyText);
        case reprint::Test::FromZeroOrNotNumber:
            return fromText == QLatin1String("0") || !reprint::IsWholeNumber(fromText);
        case reprint::Test::FromIsZero: return fromText == QLatin1String("0");
        case reprint::Test::FromBelowOne: return !reprint::IsWholeNumber(fromText) || ValInt(fromText) < 1;
        case reprint::Test::QtyBelowOne: return !reprint::IsWholeNumber(qtyText) || ValInt(qtyText) < 1;
        // intMaxNum itself is not printed yet. If it is 11, a start of 10 passes and 11 fails.
        case reprint::Test::FromReachesMax: return from >= intMaxNum;
        // With intMaxNum 11 and a start of 8, a quantity of 3 ends at 10 and passes; 4 ends at 11
        // and fails.
        case reprint::Test::LastReachesMax: return from + qty - 1 >= intMaxNum;
        case reprint::Test::FromOverTotal: return from > total;
        case reprint::Test::QtyOverTotal: return qty > total;
        case reprint::Test::QtyOver9999: return qty > 9999;
        // Same as the last piece lying beyond the total: with a total of 10 and a start of 8, a
        // quantity of 3 gives 11 and passes, 4 gives 12 and fails.
        case reprint::Test::RangeOverTotal: return from + qty > total + 1;
        }
        return false;
    };
    for (const reprint::Rule& r : rules) {
        if (r.gate == reprint::Gate::WithTotal && !withTotal) continue;
        if (!fails(r.test)) continue;
        QString text = QString::fromLatin1(r.message);
        // The limit is appended, so this rule's message must end where the number belongs.
        if (r.test == reprint::Test::LastReachesMax) text += Str(qint64(intMaxNum));
        ui::MsgBox(text, ui::Buttons::Ok, r.icon);
        if (r.focus == reprint::Focus::From) txtReprintfrom->setFocus();
        if (r.focus == reprint::Focus::Qty) TxtreprintQTY->setFocus();
        return false;
    }
    return true;
}

// Gives the number of copies, or 0 when the user was told to correct it and nothing may be
// printed. An empty, zero, negative or non-numeric text quietly becomes 1; only a number above
// 9999 is refused.
qint32 ReprintDialogFrame::takeCopies()
{
    if (!txtRpCopyQty) return 1;
    const QString t = txtRpCopyQty->text();
    if (t == QLatin1String("0") || !reprint::IsWholeNumber(t) || ValInt(t) < 1) {
        txtRpCopyQty->setText("1");
        return 1;
    }
    const qint32 n = ValInt(t);
    if (n > 9999) {
        ui::MsgBox("CAN'T OVER 9999");
        txtRpCopyQty->setFocus();
        return 0;
    }
    return n;
}

// 0 means refused, which cannot be mistaken for a value because accepted ones start at 1.
qint32 ReprintDialogFrame::takeResetValue()
{
    const QString t = txtRecount->text();
    if (!reprint::IsWholeNumber(t) || ValInt(t) < 1) {
        ui::MsgBox("The Num of RESET COUNTER TO must not be less than 1");
        txtRecount->setFocus();
        return 0;
    }
    return ValInt(t);
}

// True means the job must stop. A blank strQTY stands for a waybill without a print; the dialog is
// then hidden, not unloaded, with its quantity emptied.
bool ReprintDialogFrame::refuseNotPrinted(const QString& strQTY, ui::Icon icon)
{
    if (!IsBlank(strQTY)) return false;
    ui::MsgBox("This has not been printed!", ui::Buttons::Ok, icon);
    TxtreprintQTY->setText("");
    hideDialog();
    return true;
}

double ReprintDialogFrame::masterTotal(QWidget* caller)
{
    const reprint::CallerFacts facts = reprint::FactsOf(caller);
    return Val(facts.totalPieces) + Val(facts.extraPieces);
}

// Two things must hold: the table lists the caller with the range check for this action, and the
// caller's total is ticked now. A caller missing from the table is not checked.
bool ReprintDialogFrame::rangeAgainstTotal(QWidget* caller, std::span<const reprint::CallerRule> callers,
                                           bool onReset)
{
    const reprint::CallerRule* rule = reprint::FindCallerRule(callers, request.callerName);
    if (!rule || !(onReset ? rule->rangeOnReset : rule->rangeOnReprint)) return false;
    return reprint::FactsOf(caller).totalTicked;
}

void ReprintDialogFrame::runMasterReset(std::span<const reprint::CallerRule> callers)
{
    MarkActivity();
    if (IsBlank(txtRecount->text())) return;
    if (ui::MsgBox("Are you sure ?", ui::Buttons::YesNo) != ui::Answer::Yes) return;
    // Looked up only now, since the window may have closed meanwhile. A null caller has empty
    // facts and ends in resetMasterCounter's refusal.
    QWidget* caller = windows::find(request.callerName);
    if (rangeAgainstTotal(caller, callers, true) && !passes(reprint::MasterRangeRules, true, masterTotal(caller)))
        return;
    const qint32 n = takeResetValue();
    if (n == 0) return;
    // A reset is no accepted reprint, so whoever reads the flag after the dialog hides must find
    // it false.
    confirmed = false;
    if (!resetMasterCounter(caller, n)) return;
    hideDialog();
}

// A missing caller, a blank waybill and a missing connection all leave `changed` at 0 and share
// the refusal below. The window learns its new number only after the history was changed, and
// false keeps the dialog open.
bool ReprintDialogFrame::resetMasterCounter(QWidget* caller, qint32 n)
{
    const QString mawb = reprint::FactsOf(caller).waybill.trimmed();
    int changed = 0;
    if (caller && !mawb.isEmpty() && MainConnection) {
        try {
            // Every row of the waybill, house rows included: the next start piece is
            // the highest piece over all of them, in every window of the waybill.
            changed = ResetMasterCounter(mawb, n);
        } catch (const db::Error& e) {
            ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical);
            return false;
        }
    }
    if (changed == 0) {
        ui::MsgBox(QStringLiteral("MAWB %1 has no print record: the counter is not reset.").arg(mawb));
        return false;
    }
    if (auto* window = dynamic_cast<ReprintCallerWindow*>(caller)) window->counterReset(n);
    return true;
}

// Resets a house's piece counter in the history first and in the window second. Every refusal
// returns before the dialog is hidden, so the user can correct the value and try again.
void ReprintDialogFrame::runHouseReset(QWidget* target, bool showTargetAfter)
{
    MarkActivity();
    if (IsBlank(txtRecount->text())) return;
    if (ui::MsgBox("Are you sure ?", ui::Buttons::YesNo) != ui::Answer::Yes) return;
    const qint32 r = takeResetValue();
    if (r == 0) return;
    auto* counter = dynamic_cast<HouseCounterWindow*>(target);
    if (!counter) {
        ui::MsgBox("There is no house window to reset: the counter is not reset.");
        return;
    }
    const reprint::CallerFacts facts = counter->reprintFacts();
    const bool extraShown = facts.houseExtraShown;
    const double pieces = Val(facts.housePieces);
    const double extra = Val(facts.houseExtra);
    // The total itself is allowed: 50 pieces with 2 shown extras accept 52 and refuse 53. Extras
    // whose box is hidden do not count.
    if (r > pieces + (extraShown ? extra : 0)) {
        ui::MsgBox("The Num of RESET COUNTER TO must be less than TOTAL PCS");
        return;
    }
    qint32 houseTotal = 0;
    // The record carries a total of 0 unless the house total is ticked.
    if (facts.houseTotalTicked)
        houseTotal = values::Clamp32(values::RoundHalfEven(pieces + (extraShown && extra > 0 ? extra : 0)));
    // The counter row carries r as the house's next piece; a failure rolls it back,
    // says so, and leaves the window's fields as they were.
    history::HistoryValues reset;
    reset.labelLength = 5.0;
    reset.COM_NAME = facts.comName;
    reset.HAWB = facts.hawb;
    reset.HDEST = facts.hdest;
    reset.MTPCS = 1;
    reset.HTPCS = houseTotal;
    reset.PQTY = r;
    // The house's counter row, through AddHousePrintRecord.
    const bool written = WritePrintHistory([&] { RecordRun(history::Family::House, history::Run::Reset, reset); });
    if (!written) return;
    counter->counterReset(r);
    // The window's own counter must follow the box that counterReset updates, or the two would
    // disagree on the next piece.
    counter->printedpcs = r;
    hideDialog();
    // `target` cannot be null here, as the cast above would have failed.
    if (showTargetAfter) {
        target->show();
        target->raise();
        target->activateWindow();
    }
}
