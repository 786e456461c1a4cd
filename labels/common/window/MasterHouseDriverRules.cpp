/*
 * Gives the driver-print windows their shared field behaviour: boxes are found by name, and each
 * gets a FieldRules through Attach. The rules are attached when the window opens, before its load
 * applies the layout switches. The house extra's rule tests visibility when it runs, so it follows
 * those later switches.
 */
#include "MasterHouseDriverRules.h"

#include "WaybillBoxes.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Values.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/TypedMawbRules.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>

namespace entry {

void AttachMasterHouseDriverRules(QWidget* window, const QString& windowName, MawbBoxes* mawb,
                                  const MasterHouseDriverHooks& hooks)
{
    auto box = [window](const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); };
    // Calling an empty std::function throws, so a missing hook is replaced by one that says the
    // window is not closing.
    const std::function<bool()> closing = hooks.closing ? hooks.closing : [] { return false; };
    AttachTypedMawbRules(window, mawb, closing, hooks.afterDigit);

    const struct {
        const char* box;
        const char* question;
        const char* batchLead;  // nullptr: the master destination, always looked up
    } codes[] = {{"txtDEST", "DO YOU WANT TO ADD THIS DEST. ? ", nullptr},
                 {"txtHdest", "DO YOU WANT TO ADD THIS DEST. ? ", "The destination "},
                 {"txtDepa", "DO YOU WANT TO ADD THIS DEPA. ? ", "The departure "}};
    for (const auto& c : codes) {
        QLineEdit* code = box(c.box);
        AttachCodeRule(code);
        FieldRules r;
        const QString question = QString::fromLatin1(c.question);
        // Needs both the hook's flag and a lead text. In the batch window a blank master
        // destination therefore still goes to CheckCode, while a blank house destination or
        // departure does not.
        const bool batch = hooks.batchHouseCodes && c.batchLead;
        const QString lead = batch ? QString::fromLatin1(c.batchLead) : QString();
        r.onLeave = [window, windowName, code, question, closing, batch, lead](bool& cancel) {
            if (closing()) return;
            if (!batch) {
                cancel = CheckCode(window, windowName, code, question);
                return;
            }
            if (!values::IsBlank(code->text())) cancel = CheckCode(window, windowName, code, question, lead);
        };
        Attach(code, r);
    }
    for (const char* digits : {"txtTotalPCS", "txtExtra", "txtPQty"}) {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        Attach(box(digits), r);
    }
    QLineEdit* qty = box("txtPQty");
    QLineEdit* htpcs = box("txtHtpcs");
    QLineEdit* hextra = box("Txthextra");
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        // Replaces the quantity that stood there: moving on from a house total of 12 sets it to
        // 12.
        r.onMoveOn = [qty, htpcs] { qty->setText(htpcs->text()); };
        Attach(htpcs, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [window, qty, htpcs, hextra] {
            // isVisibleTo asks whether the box would show along with its window, so an extra
            // hidden by a layout switch leaves the quantity alone.
            if (hextra->isVisibleTo(window)) PresetQuantity(qty, htpcs, hextra);
        };
        Attach(hextra, r);
    }
    {
        QLineEdit* gross = box("txtGross");
        FieldRules r;
        r.keys = KeyRule::Gross;
        // The cancel flag stays untouched: the leave goes through, and a refused weight brings the
        // focus back after its message.
        r.onLeave = [gross, closing](bool&) {
            if (closing()) return;
            const std::optional<labels::EntryProblem> p = house::CheckGrossWeight(gross->text());
            if (!p) return;
            ui::MsgBox(p->message);
            MarkActivity();
            gross->setFocus(Qt::OtherFocusReason);
        };
        Attach(gross, r);
    }
    {
        QLineEdit* name = box("txtCom_name");
        QWidget* select = window->findChild<QWidget*>(QStringLiteral("cmdSelect"));
        FieldRules r;
        r.onEnter = [name, select] {
            ForwarderEnter(name, select);
            MarkActivity();
            return true;
        };
        Attach(name, r);
    }
    {
        QLineEdit* hawb = box("Txthawbno");
        FieldRules r;
        r.tabRunsMoveOn = true;
        // hooks is captured by copy because this handler outlives the caller's object. It answers
        // Enter or Tab, whereas houseNumberLeft below answers the loss of focus.
        r.onMoveOn = [hawb, hooks] {
            if (!values::IsBlank(hawb->text()) && hooks.houseNumberEntered) hooks.houseNumberEntered();
        };
        r.onLostFocus = hooks.houseNumberLeft;
        Attach(hawb, r);
    }
    {
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.selectAllOnFocus = false;
        for (const char* b : {"txtTitle", "txtCheckdigit", "txtAWBNO"}) Attach(box(b), r);
    }
    Attach(box("txtStartFrom"), FieldRules{});
    for (const char* c : {"chkTitlep", "chkTotalP", "chkHTOTALP"}) {
        FieldRules r;
        r.selectAllOnFocus = false;
        Attach(window->findChild<QCheckBox*>(QLatin1String(c)), r);
    }
}

namespace {

void showAll(QWidget* window, std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names)
        if (auto* w = window->findChild<QWidget*>(QLatin1String(n))) w->setVisible(on);
}

// Gives null for a name the window lacks. The callers below use the result directly, so both
// totals' check boxes must exist.
QWidget* control(QWidget* window, const char* name) { return window->findChild<QWidget*>(QLatin1String(name)); }

}  // namespace

// At load this runs after the window's own rows have been applied, so where both hold a switch,
// the family's row decides what shows and where the Print box stands.
void ApplyMasterHouseFamilySwitches(QWidget* window, const PrintBoxPlaces& places)
{
    // Tests whether a row was found, not its value: a row kept as off still enters here and hides
    // the three controls.
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkCrossWeight"))
        showAll(window, {"txtGross", "LblGross", "LblGrossKg"}, *on);
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkTotalP")) {
        showAll(window, {"txtExtra", "LblTotalPCSAdd"}, *on);
        QWidget* print = control(window, "chkTotalP");
        print->move(*on ? places.totalShown : places.totalAlone, print->y());
    }
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkHTOTALP")) {
        showAll(window, {"Txthextra", "LblHtpcsAdd"}, *on);
        QWidget* print = control(window, "chkHTOTALP");
        print->move(*on ? places.houseShown : places.houseAlone, print->y());
    }
}

}  // namespace entry
