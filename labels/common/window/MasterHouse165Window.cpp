#include "MasterHouse165Window.h"

namespace {

MasterHouseWindow::Design designOf165(const MasterHouse165Window::Design& unit)
{
    using Switches = entry::LayoutSwitches;
    using Rules = entry::MasterHouseRules;
    return {
        .name = unit.name,
        .caption = unit.caption,
        .member = masterhouse::Member::Full165,
        // A run finishes before the window closes; and the print menu and its
        // command come back even when the values could not be saved: the window is
        // gone either way, and the user needs the way back.
        .closing = {.waitForRun = true, .failTitle = " Save Control'Values is failse ", .menuAfterFailure = true},
        .switches = {.houseExtra = unit.houseExtraExact ? Switches::HouseExtra::ExactSpelling
                                                        : Switches::HouseExtra::AnyCase,
                     .crossWeight = Switches::CrossWeight::ClearedWhenOff},
        .rules = {.serialDigitsOnly = false,
                  .houseNumberStampsKeys = false,
                  .upperHouse = unit.upperCaseHouse ? Rules::UpperHouse::AsTyped : Rules::UpperHouse::No,
                  .houseCounts = Rules::HouseCounts::PresetSumAlways,
                  .grossWeightRule = false},
        .printOptionOnToggle = true,
        .masterCheck = mh165::CheckMaster,
        .label165 = unit.label,
        .saysMasterOnly = true,
        .locksForRun = true,
        .reprint = MasterHouseWindow::Reprint::Once,
        .offScreenChecked = true,
    };
}

}  // namespace

MasterHouse165Window::MasterHouse165Window(const Design& d, QWidget* parent)
    : MasterHouseWindow(designOf165(d), parent)
{
    open();
}
