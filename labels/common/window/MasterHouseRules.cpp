/*
 * Gives the boxes of a master-with-house window their behaviour and runs the checks around a
 * print. AttachMasterHouseRules finds the boxes by name and gives each its keys, activity stamps
 * and leave actions, with the differences between windows taken from the rules passed in. The
 * leave actions keep dependent boxes in step, such as the whole house number and the print
 * quantity. The print checks ask the family's rules for the next problem, show it and tell the
 * caller whether to go on, leaving the entry unchanged.
 */
#include "MasterHouseRules.h"

#include "WaybillBoxes.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/OutputRoad.h"
#include "core/Values.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace entry {

namespace {

// A mouse button pressed in the box stamps activity.
class PressStamp : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) MarkActivity();
        // The event is only observed, so the box still receives the press and places its cursor.
        return false;
    }
};

void AttachUpperCase(QLineEdit* box, MasterHouseRules::UpperHouse when)
{
    const auto up = [box](const QString& t) {
        const QString upper = t.toUpper();
        // Setting the text raises textChanged again, so in the OnChange case this stops the second
        // round. It also leaves the cursor alone when nothing needs changing.
        if (upper == t) return;
        box->setText(upper);
        box->setCursorPosition(int(upper.size()));
    };
    if (when == MasterHouseRules::UpperHouse::AsTyped) QObject::connect(box, &QLineEdit::textEdited, box, up);
    if (when == MasterHouseRules::UpperHouse::OnChange) QObject::connect(box, &QLineEdit::textChanged, box, up);
}

// Preset hands all three boxes to the shared rule. With ExtraOnly, moving on from the pieces
// leaves the quantity alone and only the extra box sets it. Otherwise the pieces are copied first,
// 12 pieces giving a quantity of 12, and moving on from the extra box sets the quantity again from
// both.
void AttachCounts(QWidget* window, QLineEdit* pieces, QLineEdit* extra, QLineEdit* qty, const MasterHouseRules& rules)
{
    using HouseCounts = MasterHouseRules::HouseCounts;
    if (rules.houseCounts == HouseCounts::Preset) {
        AttachHouseCounts(pieces, extra, qty, rules.houseCountsTabToo);
        return;
    }
    FieldRules total;
    if (rules.houseCounts == HouseCounts::ExtraOnly) {
        total.keys = KeyRule::Gross;
    } else {
        total.keys = KeyRule::DigitBox;
        total.tabRunsMoveOn = true;
        total.onMoveOn = [qty, pieces] { qty->setText(pieces->text()); };
    }
    Attach(pieces, total);
    FieldRules r;
    r.keys = KeyRule::DigitBox;
    r.tabRunsMoveOn = true;
    if (rules.houseCounts == HouseCounts::ExtraOnly)
        r.onMoveOn = [window, qty, pieces, extra] {
            // A hidden extra box must not alter the quantity. Visibility is asked relative to the
            // window, so the answer holds even while the window itself is not shown.
            if (extra->isVisibleTo(window)) PresetQuantity(qty, pieces, extra);
        };
    else
        r.onMoveOn = [qty, pieces, extra] { PresetQuantity(qty, pieces, extra); };
    Attach(extra, r);
}

}  // namespace

// The leave handlers keep the mawb pointer, so it must outlive the boxes' events. The rules are
// read only during this call and their handlers copied, so the caller may drop them afterwards.
void AttachMasterHouseRules(QWidget* window, MawbBoxes* mawb, const MasterHouseRules& rules)
{
    auto box = [window](const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); };
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        // Exactly one of the two stamps a press: the shared rule, or the filter installed below.
        r.stampMouse = !rules.prefixStampsPress;
        r.onLeave = [mawb](bool&) { mawb->leavePrefix(); };
        QLineEdit* prefix = box("txtAWBNO1");
        Attach(prefix, r);
        if (rules.prefixStampsPress) prefix->installEventFilter(new PressStamp(prefix));
    }
    {
        FieldRules r;
        if (rules.serialDigitsOnly) r.keys = KeyRule::Digits;
        r.onLostFocus = [mawb] { mawb->leaveSerial(); };
        Attach(box("txtAWBNO2"), r);
    }
    {
        FieldRules r;  // takes every key and stamps no activity
        r.stampKeys = false;
        r.stampMouse = false;
        r.enterMovesOn = rules.suffixEnterMovesOn;
        r.onLeave = [mawb](bool&) { mawb->leaveSerial(); };
        Attach(box("txtAWBNO4"), r);
    }
    const struct {
        const char* box;
        // A reference is enough here, since the function is copied into each box's own rule in the
        // loop.
        const std::function<void(bool&)>& leave;
    } codes[] = {{"txtDEST", rules.destLeave}, {"txtHdest", rules.houseDestLeave}, {"txtDepa", rules.departureLeave}};
    for (const auto& c : codes) {
        FieldRules r;
        r.onLeave = c.leave;
        Attach(box(c.box), r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        if (rules.totalTakesWeightKeys) {
            r.keys = KeyRule::Gross;
            r.stampMouse = false;
        }
        Attach(box("txtTotalPCS"), r);
    }
    for (const char* digits : {"txtExtra", "txtPQty"}) {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        Attach(box(digits), r);
    }
    AttachForwarderBox(box("txtCom_name"), window->findChild<QWidget*>(QStringLiteral("cmdSelect")));
    {
        QLineEdit* prefix = box("Txthawbno1");
        QLineEdit* typed = box("Txthawbno2");
        QLineEdit* whole = box("Txthawbno");
        FieldRules r;
        r.stampKeys = rules.houseNumberStampsKeys;
        r.stampMouse = false;
        r.selectAllOnFocus = rules.houseNumberSelectsAll;
        // Prefix AB and typed part 123 give AB123. The whole follows when the typed box loses
        // focus, so a change to the prefix alone does not reach it through this handler.
        r.onLostFocus = [prefix, typed, whole] { whole->setText(prefix->text() + typed->text()); };
        Attach(typed, r);
        AttachUpperCase(typed, rules.upperHouse);
    }
    if (rules.titleSwitchRules) Attach(window->findChild<QCheckBox*>(QStringLiteral("chkTitlep")), FieldRules{});
    Attach(window->findChild<QCheckBox*>(QStringLiteral("chkTotalP")), FieldRules{});
    {
        FieldRules r;
        r.stampMouse = rules.houseSwitchStampsMouse;
        Attach(window->findChild<QCheckBox*>(QStringLiteral("chkHTOTALP")), r);
    }
    AttachCounts(window, box("txtHtpcs"), box("Txthextra"), box("txtPQty"), rules);
    if (rules.grossWeightRule) AttachGrossWeightRule(box("txtGross"));
}

void LeaveGrossWeight(QLineEdit* gross)
{
    // A blank weight is allowed, 0 is refused and 0.5 passes.
    if (values::IsBlank(gross->text()) || values::Val(gross->text()) > 0) return;
    ui::MsgBox("The Gross Weight " + gross->text() + " should not be less than 1");
    MarkActivity();
    // The leave itself is not cancelled; the focus is put back once the message is closed.
    gross->setFocus(Qt::OtherFocusReason);
}

void AttachGrossWeightRule(QLineEdit* gross)
{
    FieldRules r;
    r.keys = KeyRule::Gross;
    r.onLeave = [gross](bool&) { LeaveGrossWeight(gross); };
    Attach(gross, r);
}

void RememberMasterHouseBoxes(QWidget* window, RememberedValues& remembered, bool typedHouseNumber)
{
    QStringList boxes{"txtTitle", "txtAWBNO", "txtCheckdigit", "txtDEST", "txtExtra", "txtPQty", "txtTotalPCS",
                      "txtCom_name", "txtDepa", "txtGross"};
    // Only one form of the house number is remembered: the two typed parts, or the whole where it
    // is typed whole.
    if (typedHouseNumber)
        boxes << "Txthawbno1" << "Txthawbno2";
    else
        boxes << "Txthawbno";
    boxes << "txtHdest" << "Txthextra" << "txtHtpcs";
    for (const QString& b : boxes) remembered.add(window->findChild<QLineEdit*>(b));
    for (const char* c : {"chkTotalP", "chkHTOTALP"})
        remembered.add(window->findChild<QCheckBox*>(QLatin1String(c)));
}

bool PrePrintPasses(QWidget* window, masterhouse::Member member, const masterhouse::Entry& e)
{
    // Looked up once before the loop, so every round of questions is judged on the same facts.
    const masterhouse::PrePrintFacts facts = masterhouse::LookUpFacts(member, e);
    for (int from = 0;;) {
        const std::optional<masterhouse::PrePrintProblem> p = masterhouse::CheckBeforePrint(member, e, facts, from);
        if (!p) return true;
        if (p->question) {
            if (ui::MsgBox(p->message, ui::Buttons::YesNo, p->questionIcon ? ui::Icon::Question : ui::Icon::None,
                           p->title) == ui::Answer::No)
                return false;
            // The check resumes after the rule just answered: a question from rule 3 that is not
            // answered No continues at rule 4, so it is not asked twice. A No ends the print
            // without another message.
            from = p->rule + 1;
            continue;
        }
        // A problem may carry no message; the print still stops and the focus still moves.
        if (!p->message.isEmpty()) ui::MsgBox(p->message, ui::Buttons::Ok, ui::Icon::None, p->title);
        if (window && !p->focus.isEmpty())
            if (auto* w = window->findChild<QWidget*>(p->focus)) w->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

bool InPrintPasses(QWidget* window, masterhouse::Member member, const masterhouse::Entry& e,
                   const masterhouse::PrePrintFacts& facts, int from)
{
    // Unlike the check before printing, a problem here is never put as a question, so the first
    // one found decides. A caller can skip earlier rules through the starting index.
    const std::optional<masterhouse::PrePrintProblem> p = masterhouse::CheckInPrint(member, e, facts, from);
    if (!p) return true;
    return ShowProblem(window, labels::EntryProblem{p->message, p->focus});
}

void ShowPrintResult(QWidget* window, const labels::PrintResult& result)
{
    labelwindow::Show(result.problems, window);
    // The notice is optional and comes after the problems, so they are seen first.
    if (result.notice) ShowFrmMsgbox(*result.notice);
}

}  // namespace entry
