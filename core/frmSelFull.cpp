/*
 * Sets up a SizePicker for master-with-house labels, adding no behaviour.
 */
#include "frmSelFull.h"

frmSelFull::frmSelFull(QWidget* parent) : SizePicker("frmSelFull", "Select the Master with House Label Format", 4400, 4605, false, parent) {}
