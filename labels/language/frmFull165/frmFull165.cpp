#include "frmFull165.h"

#include "core/WindowRegistry.h"

namespace {
constexpr const char* WindowName = "frmFull165";
}  // namespace

// The barcode window upper-cases the typed house part, and reads the house extra
// switch in any case.
frmFull165::frmFull165(QWidget* parent)
    : MasterHouse165Window({.name = WindowName,
                            .caption = "Print Master with House 4\" x 1.65\" Label (Barcode)",
                            .upperCaseHouse = true,
                            .houseExtraExact = false,
                            .label = mh165::Label::Barcode},
                           parent)
{
}

void register_labels_frmFull165()
{
    windows::registerWindow(WindowName, [] { return new frmFull165; });
    windows::markChild(WindowName);
}
