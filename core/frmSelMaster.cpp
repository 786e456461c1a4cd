/*
 * Sets up a SizePicker for master-only labels, adding no behaviour.
 */
#include "frmSelMaster.h"

frmSelMaster::frmSelMaster(QWidget* parent) : SizePicker("frmSelMaster", "Print Master Only", 3120, 4605, false, parent) {}
