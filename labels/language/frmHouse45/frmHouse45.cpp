/*
 * Sets up the 4"x5" house window's name and caption, opens it and registers it.
 */
#include "frmHouse45.h"

frmHouse45::frmHouse45(QWidget* parent)
    : House45Window({.name = "frmHouse45", .caption = "Print House Only 4\"x5\" Label"}, parent)
{
    open();
}

void register_labels_frmHouse45() { labelwindow::RegisterChildWindow<frmHouse45>("frmHouse45"); }
