#pragma once
// The entry code that every master-waybill window shares: key rules of its boxes,
// Enter moving on, the leave-field checks, the three typed parts of the master
// waybill with their check digit, the airline, destination and forwarder look-ups
// (with the Superior's offer to add a missing code), the forwarder picker, and the
// refusal of values that would turn into printer commands.
//
// A window builds its boxes with the usual object names (txtAWBNO1, txtAWBNO2,
// txtAWBNO4, txtAWBNO3, txtAWBNO, txtCheckdigit, txtTitle, txtStartFrom, ...), then
// attaches the rules here; its own code keeps only what differs from window to window.
#include "core/FormEntry.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Family.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QAbstractButton;
namespace masterhouse { struct Entry; }

namespace entry {

// ---- focus and keys -------------------------------------------------------------

// Moves the focus from `from` to the next control of its window's focus order that
// can take it (as Tab does): hidden and disabled controls are skipped.
void MoveFocusOn(QWidget* from);
// The same backwards (as Shift+Tab does).
void MoveFocusBack(QWidget* from);
// Gives `to` the focus without running the leave-field checks of the control that
// had it: a run that shows its entry moves the focus as typing would, but has
// already run the checks its rows need.
void FocusWithoutLeaving(QWidget* to);
// MoveFocusOn(from) the same way.
void MoveFocusOnWithoutLeaving(QWidget* from);

enum class KeyRule {
    Any,       // every key
    Digits,    // digits and Backspace
    DigitBox,  // digits and Backspace; no "0" into an empty box
    Gross,     // ".", "/", digits and Backspace; after a lone zero only "."
    Weight,    // ".", digits and Backspace; after a lone zero only "." (house::GrossKeyAccepted)
};

// What a box or check box does with its keys and focus. Every handler is optional.
struct FieldRules {
    KeyRule keys = KeyRule::Any;
    bool enterMovesOn = true;     // Enter moves the focus on (after onMoveOn)
    bool tabRunsMoveOn = false;   // Tab runs onMoveOn too (Tab itself always moves)
    bool stampKeys = true;        // every key records user activity
    bool stampMouse = true;       // mouse up records user activity
    bool selectAllOnFocus = true; // entering the box selects its whole text
    bool arrowsMove = false;      // Up moves to the previous control, Down to the next (no stamp)
    std::function<void()> onMoveOn;            // extra work of Enter (and Tab when set)
    std::function<bool()> onEnter;             // replaces Enter's move; true = handled
    std::function<void(bool& cancel)> onLeave; // leave-field check; cancel keeps the focus
    std::function<void()> onLostFocus;         // runs whenever the focus leaves
};

// Attaches the rules to a control; they live as long as the control.
void Attach(QWidget* control, FieldRules rules);

// Runs the leave-field checks attached to `control` as leaving it would: true when
// they let the focus go; otherwise the control keeps the focus. For a click that
// does not take the focus but leaves the field all the same (RETURN).
bool LeaveAllowed(QWidget* control);

// True when `ch` typed into a box holding `text` passes the rule.
bool KeyAccepted(KeyRule rule, QChar ch, const QString& text);

// Code boxes (destination, house destination, departure): longer than 3 characters
// beeps and cuts, then upper-cases, caret at the end. Connect once to textChanged.
void AttachCodeRule(QLineEdit* box);

// ---- master waybill ---------------------------------------------------------------

// The check digit of a joined waybill: the seven characters from position 4 read as
// a number (leading digits; never overflows), modulo 7, as text.
QString CheckDigitOf(const QString& joined);

// The three-box waybill of a window (MawbBoxes), which stands on these rules:
// labels/common/window/WaybillBoxes.h.

// ---- look-ups -----------------------------------------------------------------

bool DestinationKnown(const QString& code);
bool ForwarderKnown(const QString& name);

// The leave-field check of a code box: the code (trimmed) must be in DEST. Missing:
// "The destinaton <code> is not existing in DATABASE !", then for a Superior user
// `addQuestion`: Yes hides the window and opens the reference-data window for it,
// and sets `*adding` (a sheet run ends there, its window being hidden). Returns the
// cancel flag.
bool CheckCode(QWidget* window, const QString& windowName, QLineEdit* box,
               const QString& addQuestion, bool* adding = nullptr);
// The same with the message's own first words ("The depature " for a departure box
// of the printer-driver 4"x5" house window).
bool CheckCode(QWidget* window, const QString& windowName, QLineEdit* box,
               const QString& addQuestion, const QString& unknownLead);

// The same check of a code no box holds yet (a sheet row's, before the boxes show it).
bool CheckCodeText(QWidget* window, const QString& windowName, const QString& code, const QString& addQuestion,
                   bool* adding = nullptr);

// The check of a sheet row's code once the boxes show the row: a code DEST lacks is
// left to the print's own check, so the row has one message, unless the user is a
// Superior, who is told and asked as CheckCodeText does. Returns the cancel flag.
bool CheckSheetRowCode(QWidget* window, const QString& windowName, const QString& code, const QString& addQuestion,
                       bool* adding);

// Said when a sheet run ends because its window was hidden to add a missing code:
// the row is not printed, nor any row after it.
inline constexpr const char* SheetRunStoppedForCode =
    "The sheet run has stopped: the window is hidden while the destination is added.";

// Enter in a forwarder box: a known name moves on, an unknown one goes to `select`.
void ForwarderEnter(QLineEdit* box, QWidget* select);

// The forwarder picker: shows Frmsel_for modally, puts its answer into `box`
// (Cancel and the picker's idle close empty it) and moves the focus to `focusAfter`.
void PickForwarder(QLineEdit* box, QWidget* focusAfter);

// ---- the buttons the master windows wire alike ------------------------------------

// RETURN: stamps activity and unloads the window (once its own handler has returned).
void AttachReturnButton(QAbstractButton* exit, const QString& windowName);
// Select: stamps activity and picks a forwarder into `box` (PickForwarder).
void AttachForwarderSelect(QAbstractButton* select, QLineEdit* box, QWidget* focusAfter);
// The Print / RePrint options: choosing Print disables the start piece; either stamps
// activity. `onToggle`: Print acts on every change of its state (the program's own
// setChecked too) rather than on a click only.
void AttachPrintOptions(QAbstractButton* print, QAbstractButton* reprint, QWidget* startFrom,
                        bool onToggle = false);

// ---- checks and layout the master-with-house windows share ------------------------

// The layout switches of a master-only window (tblPrintCheck rows, in their order):
// "txtExtra" shows or hides the extra box and the "+" (off: the extra box emptied,
// the total's Print box moved into its place at `printLeftAlone` pixels),
// "chkTitlep" sets the title box, "chkTotalP" shows the total with its label, the
// extra box and the "+" (off: the extra box emptied and hidden with the "+").
struct MasterSwitchControls {
    QWidget* totalLabel;
    QLineEdit* total;
    QWidget* plus;
    QLineEdit* extra;
    QAbstractButton* titlePrint;
    QWidget* totalPrint;
    int printLeftAlone;
};
void ApplyMasterSwitches(const QList<PrintSwitch>& switches, const MasterSwitchControls& c);

// Shows a problem a widget-free check returned: its message (when it has one), then
// the focus to the window's control it names. True when there is no problem.
bool ShowProblem(QWidget* window, const std::optional<labels::EntryProblem>& problem);

// A pieces layout switch (master total or house total): on shows the label, the box,
// the "+" and the extra box; off hides the "+" and the extra box and moves the Print
// check box into their place at `offLeft` pixels.
void ApplyPiecesSwitch(bool on, QWidget* label, QWidget* box, QWidget* plus, QWidget* extra, QWidget* print,
                       int offLeft);

// Enter or Tab in a house extra box: `qty` := the house pieces plus the extra pieces
// (each read as a whole number, empty as 0); left unchanged when either is not one.
void PresetQuantity(QLineEdit* qty, const QLineEdit* pieces, const QLineEdit* extra);

// The house count boxes (digits, no leading zero): Enter (and Tab too, when
// `tabToo`) in the house pieces copies them into `qty`; in the extra box, while it
// is shown, PresetQuantity.
void AttachHouseCounts(QLineEdit* pieces, QLineEdit* extra, QLineEdit* qty, bool tabToo);
// The forwarder box: Enter looks the name up (ForwarderEnter); entering the box
// selects its text unless `selectAllOnFocus` is false.
void AttachForwarderBox(QLineEdit* box, QWidget* select, bool selectAllOnFocus = true);

}  // namespace entry
