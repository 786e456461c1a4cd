#include "frmTlFull.h"

#include "core/WindowRegistry.h"

namespace {
constexpr const char* WindowName = "frmTlFull";
}  // namespace

// The logo window keeps the typed house part as typed, and reads the house extra
// switch only under its own spelling "txthExtra".
frmTlFull::frmTlFull(QWidget* parent)
    : MasterHouse165Window({.name = WindowName,
                            .caption = "Print Master with House 4\" x 1.65\" Label (Logo)",
                            .upperCaseHouse = false,
                            .houseExtraExact = true,
                            .label = mh165::Label::Logo},
                           parent)
{
}

void register_labels_frmTlFull()
{
    windows::registerWindow(WindowName, [] { return new frmTlFull; });
    windows::markChild(WindowName);
}
