/*
 * Sets up a SizePicker for house labels, its flag true.
 */
#include "frmSelhouse.h"

frmSelhouse::frmSelhouse(QWidget* parent) : SizePicker("frmSelhouse", "Select the House Label Format", 4335, 4605, true, parent) {}
