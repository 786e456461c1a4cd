#include "frmHouse45.h"

#include "core/WindowRegistry.h"

namespace {
constexpr const char* WindowName = "frmHouse45";
}  // namespace

frmHouse45::frmHouse45(QWidget* parent)
    : House45Window({.name = WindowName, .caption = "Print House Only 4\"x5\" Label"}, parent)
{
    open();
}

void register_labels_frmHouse45()
{
    windows::registerWindow(WindowName, [] { return new frmHouse45; });
    windows::markChild(WindowName);
}
