/*
 * Puts keyboard, focus and validation behaviour on plain Qt controls, and adds the look-ups and
 * layout changes that label entry windows call. Attach hangs an event filter on a control, and the
 * filter turns key and focus events into calls of the handlers in its FieldRules. A busy flag in
 * each filter keeps its leave checks from running inside themselves; the functions that move focus
 * quietly find the filters among the control's children and set that same flag. The later helpers
 * build ready-made rule sets or connect button signals from these pieces.
 */
#include "MasterEntry.h"

#include "core/Activity.h"
#include "core/Frmsel_for.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "core/StaffAccount.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/LabelWindow.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace entry {

// ---- focus and keys -------------------------------------------------------------

namespace {
void moveFocus(QWidget* from, bool forward)
{
    if (!from) return;
    auto step = [forward](QWidget* w) { return forward ? w->nextInFocusChain() : w->previousInFocusChain(); };
    QWidget* w = step(from);
    // The focus chain is a ring, so coming back to the start means no other control qualifies, and
    // the focus then stays where it is.
    while (w && w != from) {
        // The policy is tested by its Tab bit, so a control that takes focus by click alone is
        // passed over.
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisible()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        w = step(w);
    }
}
}  // namespace


void MoveFocusBack(QWidget* from) { moveFocus(from, false); }

bool KeyAccepted(KeyRule rule, QChar ch, const QString& text)
{
    // Backspace has to pass before the rules are asked, or a lone zero could not be deleted under
    // Gross.
    if (ch == QChar('\b')) return true;
    switch (rule) {
    case KeyRule::Any:
        return true;
    case KeyRule::Digits:
        // isDigit is also true for digits of other scripts; the limit of 128 leaves just 0 to 9.
        return ch.isDigit() && ch.unicode() < 128;
    case KeyRule::DigitBox:
        if (!(ch.isDigit() && ch.unicode() < 128)) return false;
        // Only the first zero is refused: "10" can be typed, because the box already holds "1"
        // when the zero arrives.
        return !(ch == '0' && text.trimmed().isEmpty());
    case KeyRule::Gross: {
        if (ch.unicode() < 46 || ch.unicode() > 57) return false;
        const QString t = text.trimmed();
        // With "0" in the box a "5" is refused and "." is taken, so "0.5" can be typed but "05"
        // cannot.
        if (t.size() == 1 && values::Val(t) == 0) return ch == '.';
        return true;
    }
    case KeyRule::Weight:
        return house::GrossKeyAccepted(text, ch);
    }
    return true;
}

namespace {

class Rules : public QObject {
public:
    Rules(QWidget* control, FieldRules r) : QObject(control), box(control), rules(std::move(r))
    {
        control->installEventFilter(this);
    }

protected:
    // Returning true swallows the event; false lets the control handle it as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (rules.selectAllOnFocus)
                if (auto* le = qobject_cast<QLineEdit*>(box)) SelectAllText(le);
            return false;
        case QEvent::FocusOut:
            leave(static_cast<QFocusEvent*>(e)->reason());
            return false;
        case QEvent::MouseButtonRelease:
            if (rules.stampMouse) MarkActivity();
            return false;
        default:
            return false;
        }
    }

private:
    bool key(QKeyEvent* k)
    {
        if (rules.arrowsMove && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            if (k->key() == Qt::Key_Up) MoveFocusBack(box);
            else MoveFocusOn(box);
            return true;
        }
        if (rules.stampKeys) MarkActivity();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // onEnter is asked first. If it returns false, Enter goes on as if there were no such
            // handler.
            if (rules.onEnter && rules.onEnter()) return true;
            if (!rules.enterMovesOn) return false;
            // This runs before the focus moves, because the move sets off the leave checks and
            // they should see the values it has filled in.
            if (rules.onMoveOn) rules.onMoveOn();
            MoveFocusOn(box);
            return true;
        }
        // Shift+Tab fails this test, so going backwards does not run onMoveOn. Qt makes the move
        // itself once false is returned.
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            if (rules.tabRunsMoveOn && rules.onMoveOn) rules.onMoveOn();
            return false;
        }
        if (k->key() == Qt::Key_Backspace) return false;
        const QString t = k->text();
        // Keys that carry no text, such as the function keys, are not typing and pass whatever the
        // rule.
        if (t.isEmpty() || rules.keys == KeyRule::Any) return false;
        auto* le = qobject_cast<QLineEdit*>(box);
        const QString current = le ? le->text() : QString();
        // The answer is turned round because true means swallow: under Digits an "a" is not
        // accepted, so the filter returns true and the box never sees it.
        return !KeyAccepted(rules.keys, t.at(0), current);
    }

    void leave(Qt::FocusReason reason)
    {
        // Focus that goes to another window (a message box, a menu) does not leave
        // the field: the user has not moved on yet.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        // A message box or focus change inside a handler can make this control lose focus again;
        // without the flag the check would start a second time within the first.
        if (busy) return;
        busy = true;
        // This comes before the check, so onLeave sees whatever it changed, and it has run even
        // when the check then refuses.
        if (rules.onLostFocus) rules.onLostFocus();
        checkLeave();
        busy = false;
    }

    // The leave-field check; a refusal gives the box its focus back.
    bool checkLeave()
    {
        if (!rules.onLeave) return true;
        bool cancel = false;
        rules.onLeave(cancel);
        // A check may have hidden the window, as checkCode does after a Yes. The box is then not
        // visible and gets no focus, but the refusal is still returned.
        if (cancel && box && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
        return !cancel;
    }

public:
    // Holds the checks (true when this call held them); release() lets them run again.
    bool hold()
    {
        // A caller that gets false must not call release, or it would end a hold or a running
        // check that belongs to someone else.
        if (busy) return false;
        busy = true;
        return true;
    }
    void release() { busy = false; }

    bool leaveAllowed()
    {
        // During a running check or a hold the answer is yes without asking, so no message appears
        // twice.
        if (busy) return true;
        busy = true;
        const bool allowed = checkLeave();
        busy = false;
        return allowed;
    }

private:
    QPointer<QWidget> box;
    FieldRules rules;
    bool busy = false;
};

}  // namespace

void Attach(QWidget* control, FieldRules rules)
{
    // The control is the filter's QObject parent and deletes it, so the pointer is not kept. A
    // second Attach adds another filter, which sees events before the first.
    if (control) new Rules(control, std::move(rules));
}

void MoveFocusOn(QWidget* from) { moveFocus(from, true); }

namespace {
// Holds the leave-field checks of the control with the focus while the focus moves.
template <class Move>
void withoutLeaving(Move move)
{
    // Only filters this call managed to hold are listed and released. Their onLostFocus is skipped
    // too, since leave returns early while busy is set.
    QList<Rules*> held;
    if (QWidget* now = QApplication::focusWidget())
        for (QObject* child : now->children())
            if (auto* r = dynamic_cast<Rules*>(child); r && r->hold()) held << r;
    move();
    for (Rules* r : held) r->release();
}
}  // namespace

void FocusWithoutLeaving(QWidget* to)
{
    if (to && !to->hasFocus()) withoutLeaving([to] { to->setFocus(Qt::OtherFocusReason); });
}

void MoveFocusOnWithoutLeaving(QWidget* from)
{
    withoutLeaving([from] { moveFocus(from, true); });
}

bool LeaveAllowed(QWidget* control)
{
    if (!control) return true;
    // The first refusal ends the loop, so later filters are not asked. A control without filters
    // may be left freely.
    for (QObject* child : control->children())
        if (auto* r = dynamic_cast<Rules*>(child); r && !r->leaveAllowed()) return false;
    return true;
}

void AttachCodeRule(QLineEdit* box)
{
    // textChanged also fires for text set by the program. "abcd" beeps, is cut to "abc" and set as
    // "ABC"; the second pass finds nothing to change and ends.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        QString code = text;
        if (code.size() > 3) {
            QApplication::beep();
            code = code.left(3);
        }
        code = code.toUpper();
        if (code != text) box->setText(code);  // runs this handler once more, harmlessly
        box->setCursorPosition(int(box->text().size()));
    });
}

// ---- master waybill ---------------------------------------------------------------

QString CheckDigitOf(const QString& joined) { return masterhouse::WaybillCheckDigit(joined); }

// ---- look-ups -----------------------------------------------------------------

bool DestinationKnown(const QString& code) { return labels::DestinationInDatabase(code.trimmed()); }

bool ForwarderKnown(const QString& name) { return labels::ForwarderInDatabase(name.trimmed()); }

namespace {
// Returns true when the caller must cancel: for an unknown code with a user who is not a Superior,
// or after a Superior's Yes. A Superior's No returns false and lets the unknown code stand.
bool checkCode(QWidget* window, const QString& windowName, const QString& codeText, const QString& addQuestion,
               bool* adding, const QString& unknownLead)
{
    // Cleared first, so a true left from an earlier call cannot be mistaken for this one's answer.
    if (adding) *adding = false;
    const QString code = codeText.trimmed();
    if (DestinationKnown(code)) return false;
    ui::MsgBox(unknownLead + code + " is not existing in DATABASE !");
    if (RoleOf(CurrentUserType) != UserRole::Superior) return true;
    if (ui::MsgBox(addQuestion, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) return false;
    if (adding) *adding = true;
    window->hide();
    // Set before the other window is shown, so the name is already there when that window opens.
    CallerFormName = windowName;
    windows::show("FrmModifyDatabase");
    return true;
}
}  // namespace

bool CheckCode(QWidget* window, const QString& windowName, QLineEdit* codeBox, const QString& addQuestion,
               bool* adding)
{
    return checkCode(window, windowName, codeBox->text(), addQuestion, adding, "The destinaton ");
}

bool CheckCodeText(QWidget* window, const QString& windowName, const QString& code, const QString& addQuestion,
                   bool* adding)
{
    return checkCode(window, windowName, code, addQuestion, adding, "The destinaton ");
}

bool CheckSheetRowCode(QWidget* window, const QString& windowName, const QString& code, const QString& addQuestion,
                       bool* adding)
{
    if (CurrentUserType.trimmed().toUpper() == "SUPERIOR") return CheckCodeText(window, windowName, code, addQuestion, adding);
    if (adding) *adding = false;
    // For other users nothing is shown; true just says the code is unknown.
    return !DestinationKnown(code);
}

bool CheckCode(QWidget* window, const QString& windowName, QLineEdit* codeBox, const QString& addQuestion,
               const QString& unknownLead)
{
    // No adding flag is passed, so the caller cannot tell a Superior's Yes from a plain refusal.
    return checkCode(window, windowName, codeBox->text(), addQuestion, nullptr, unknownLead);
}

void ForwarderEnter(QLineEdit* nameBox, QWidget* select)
{
    if (ForwarderKnown(nameBox->text())) MoveFocusOn(nameBox);
    else if (select) select->setFocus(Qt::OtherFocusReason);
}

void PickForwarder(QLineEdit* nameBox, QWidget* focusAfter)
{
    Frmsel_for::PickInto(nameBox);
    if (focusAfter) focusAfter->setFocus(Qt::OtherFocusReason);
}

void AttachReturnButton(QAbstractButton* exit, const QString& windowName)
{
    QObject::connect(exit, &QAbstractButton::clicked, exit, [windowName] {
        MarkActivity();
        windows::unload(windowName);
    });
}

void AttachForwarderSelect(QAbstractButton* select, QLineEdit* box, QWidget* focusAfter)
{
    // The connection ends with the select button alone, so box and focusAfter must live at least
    // as long as it does.
    QObject::connect(select, &QAbstractButton::clicked, select, [box, focusAfter] {
        MarkActivity();
        PickForwarder(box, focusAfter);
    });
}

void AttachPrintOptions(QAbstractButton* print, QAbstractButton* reprint, QWidget* startFrom, bool onToggle)
{
    if (onToggle) {
        QObject::connect(print, &QAbstractButton::toggled, print, [startFrom](bool on) {
            if (on) startFrom->setEnabled(false);
            MarkActivity();
        });
    } else {
        // clicked arrives after the state has changed, so isChecked gives the new state. Nothing
        // here enables startFrom again.
        QObject::connect(print, &QAbstractButton::clicked, print, [print, startFrom] {
            if (print->isChecked()) startFrom->setEnabled(false);
            MarkActivity();
        });
    }
    QObject::connect(reprint, &QAbstractButton::clicked, reprint, [] { MarkActivity(); });
}

// ---- checks and layout the master-with-house windows share ------------------------


bool ShowProblem(QWidget* window, const std::optional<labels::EntryProblem>& p)
{
    // True means go on here, the opposite of CheckCode, where true means cancel.
    if (!p) return true;
    labelwindow::Show(*p, window);
    return false;
}

void ApplyMasterSwitches(const QList<PrintSwitch>& switches, const MasterSwitchControls& c)
{
    // Rows take effect in list order, so a later one can override an earlier: chkTotalP on after
    // txtExtra off shows the extra box again. Names not matched below are ignored.
    for (const PrintSwitch& sw : switches) {
        auto is = [&](const char* n) { return sw.controlName.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("txtExtra")) {
            c.extra->setVisible(sw.on);
            c.plus->setVisible(sw.on);
            if (!sw.on) {
                c.extra->clear();
                c.totalPrint->move(c.printLeftAlone, c.totalPrint->y());
            }
        } else if (is("chkTitlep")) {
            c.titlePrint->setChecked(sw.on);
        } else if (is("chkTotalP")) {
            if (sw.on) {
                for (QWidget* w : QList<QWidget*>{c.total, c.totalLabel, c.extra, c.plus}) w->show();
            } else {
                // The total and its label are left as they are.
                c.extra->clear();
                c.extra->hide();
                c.plus->hide();
            }
        }
    }
}

void ApplyPiecesSwitch(bool on, QWidget* label, QWidget* box, QWidget* plus, QWidget* extra, QWidget* print,
                       int offLeft)
{
    if (on) {
        for (QWidget* w : {label, box, plus, extra}) w->show();
        return;
    }
    // The label and the box stay as they are, and the extra box keeps its text.
    plus->hide();
    extra->hide();
    print->move(offLeft, print->y());
}

void AttachHouseCounts(QLineEdit* pieces, QLineEdit* extra, QLineEdit* qty, bool tabToo)
{
    FieldRules r;
    r.keys = KeyRule::DigitBox;
    r.tabRunsMoveOn = tabToo;
    r.onMoveOn = [pieces, qty] { qty->setText(pieces->text()); };
    Attach(pieces, r);
    // Attach took its own copy of the rules, so changing r for the extra box leaves the pieces box
    // as it was.
    r.onMoveOn = [pieces, extra, qty] {
        // isVisibleTo asks whether the box itself is switched off in the layout, and gives the
        // same answer while the whole window is hidden.
        if (extra->isVisibleTo(extra->window())) PresetQuantity(qty, pieces, extra);
    };
    Attach(extra, r);
}

void AttachForwarderBox(QLineEdit* box, QWidget* select, bool selectAllOnFocus)
{
    FieldRules r;
    r.selectAllOnFocus = selectAllOnFocus;
    r.onEnter = [box, select] {
        ForwarderEnter(box, select);
        // Always handled: ForwarderEnter has already placed the focus, and a further move would
        // skip a control.
        return true;
    };
    Attach(box, r);
}

void PresetQuantity(QLineEdit* qty, const QLineEdit* pieces, const QLineEdit* extra)
{
    bool ok1 = false, ok2 = false;
    // The leading "0" makes an empty box read as 0 and does not change a number: "12" and "" give
    // 12, "12" and "3" give 15. A typed "-5" becomes "0-5", fails to convert and leaves qty alone.
    const qint64 a = ("0" + pieces->text()).toLongLong(&ok1);
    const qint64 b = ("0" + extra->text()).toLongLong(&ok2);
    if (ok1 && ok2) labelwindow::writeBox(qty, values::Str(a + b));
}

}  // namespace entry
