#include "frmFull.h"

#include "core/WindowRegistry.h"

#include <QLineEdit>

namespace {
constexpr const char* WindowName = "frmFull";
}  // namespace

// Placed by a narrower width than its own, in a quarter of the rest; its off-screen
// buttons are its print and reprint runs.
frmFull::frmFull(QWidget* parent)
    : MasterHouseWindow({.name = WindowName,
                         .caption = "Print Master with House 4\" x 5\" Label",
                         .member = masterhouse::Member::Full,
                         .closing = {.failTitle = " Save Control'Values is failse "},
                         .switches = {.houseExtra = entry::LayoutSwitches::HouseExtra::NotRead},
                         .placement = {.width = 7035, .shares = 4},
                         .reprint = Reprint::Copies,
                         .sheetFocusesQuantity = true},
                        parent)
{
    open();
}

void frmFull::restoreValues()
{
    MasterHouseWindow::restoreValues();
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
}

void register_labels_frmFull()
{
    windows::registerWindow(WindowName, [] { return new frmFull; });
    windows::markChild(WindowName);
}
