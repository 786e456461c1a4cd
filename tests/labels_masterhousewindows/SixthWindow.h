#pragma once
// A sixth 4"x5"-like master-with-house window as a maintainer would add one: a design
// row over the language base and the overrides its own print makes (here none); its
// print, reprint and sheet run are the base's.
#include "core/WindowRegistry.h"
#include "labels/common/window/MasterHouseWindow.h"

class frmFullSixth : public MasterHouseWindow {
public:
    explicit frmFullSixth(QWidget* parent = nullptr)
        : MasterHouseWindow({.name = "frmFullSixth",
                             .caption = "Print Master with House 4\" x 5\" Label",
                             .member = masterhouse::Member::Full,
                             .closing = {.failTitle = " Save Control'Values is failse "},
                             .switches = {.houseExtra = entry::LayoutSwitches::HouseExtra::NotRead},
                             .reprint = Reprint::Copies,
                             .sheetFocusesQuantity = true},
                            parent)
    {
        open();
    }
};

inline void register_frmFullSixth()
{
    windows::registerWindow("frmFullSixth", [] { return new frmFullSixth; });
    windows::markChild("frmFullSixth");
}
