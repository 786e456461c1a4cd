#pragma once
// The field rules the printer-language master-with-house windows (frmFull, the batch
// frmFullGrid and the 1.65 family) share, their controls found by name: the typed
// three-box waybill, the code boxes left through the window's own checks, the digit
// boxes, the forwarder's Enter, the house waybill composed as it is left, and the
// Print check boxes. The house counts and the gross weight differ from window to
// window and stay with it. The remembered boxes serve the printer-driver road too.
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/MasterHouseFamily.h"

#include <functional>

class QLineEdit;
class QWidget;
class RememberedValues;

namespace entry {

class MawbBoxes;

struct MasterHouseRules {
    // The leave-field checks of the master destination, the house destination and
    // the departure.
    std::function<void(bool&)> destLeave = {};
    std::function<void(bool&)> houseDestLeave = {};
    std::function<void(bool&)> departureLeave = {};
    // The serial box takes digits only.
    bool serialDigitsOnly = true;
    // Enter in the suffix box moves on.
    bool suffixEnterMovesOn = true;
    // A mouse button pressed in the prefix box stamps activity, not one released.
    bool prefixStampsPress = false;
    // The master total takes the gross weight's keys, and its mouse stamps nothing.
    bool totalTakesWeightKeys = false;
    // Typing in the house waybill stamps activity; entering it selects its text.
    bool houseNumberStampsKeys = true;
    bool houseNumberSelectsAll = true;
    // The typed house part is upper-cased: not at all, as the user types it, or on
    // every change of its text (the program's too).
    enum class UpperHouse { No, AsTyped, OnChange } upperHouse = UpperHouse::No;
    // The house total and extra: Enter (and Tab when `houseCountsTabToo`) in the
    // total presets the print quantity with it, in a shown extra with their sum;
    // PresetSumAlways: the extra presets the sum shown or not; ExtraOnly: the total
    // takes the gross weight's keys and presets nothing, the extra (Enter or Tab)
    // presets the sum while it is shown.
    enum class HouseCounts { Preset, PresetSumAlways, ExtraOnly } houseCounts = HouseCounts::Preset;
    bool houseCountsTabToo = true;
    // The Print check boxes: the title's has the field rules; a mouse button
    // released on the house total's stamps activity.
    bool titleSwitchRules = true;
    bool houseSwitchStampsMouse = true;
    // The gross weight's key rule and its leave check.
    bool grossWeightRule = true;
    // The frame's mouse moves and releases stamp activity.
    bool stampsFrame = true;
};

// Attaches the rules to the controls of `window`, found by name.
void AttachMasterHouseRules(QWidget* window, MawbBoxes* mawb, const MasterHouseRules& rules);

// The gross weight box of frmFull and frmFullGrid: its key rule, and leaving it with a
// weight below 1 (blank is accepted) says so and brings the focus back.
void AttachGrossWeightRule(QLineEdit* gross);
void LeaveGrossWeight(QLineEdit* gross);

// Adds a master-with-house window's remembered boxes and Print check boxes, in the
// order they are stored (both roads). `typedHouseNumber`: the house waybill is kept as
// its prefix and typed part (Txthawbno1, Txthawbno2), otherwise as the one box Txthawbno.
void RememberMasterHouseBoxes(QWidget* window, RememberedValues& remembered, bool typedHouseNumber = true);

// The member's checks before a print of `e` (masterhouse::CheckBeforePrint), each
// problem shown as PRINT shows it: a question answered Yes goes on with the next
// rule; a refusal says its message and focuses its box in `window`. True when the
// print may go on.
bool PrePrintPasses(QWidget* window, masterhouse::Member member, const masterhouse::Entry& e);

// The member's print procedure rules on `e` from index `from` on
// (masterhouse::CheckInPrint), the first problem shown as entry::ShowProblem
// shows it. True when the print may go on.
bool InPrintPasses(QWidget* window, masterhouse::Member member, const masterhouse::Entry& e,
                   const masterhouse::PrePrintFacts& facts = {}, int from = 0);

// Shows what a print procedure gave back, as the window's print shows it: its
// problems in order (the focus in `window`'s box a problem names), then its sent
// notice in FrmMsgbox.
void ShowPrintResult(QWidget* window, const labels::PrintResult& result);

}  // namespace entry
