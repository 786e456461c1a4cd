#include "frmHouse45Grid.h"

// Numbers its queue, pauses two seconds before each queued house and reprints the
// house in its fields.
frmHouse45Grid::frmHouse45Grid(QWidget* parent)
    : HouseGridWindow({.windowName = "frmHouse45Grid", .caption = "Print House Only 4\"x5\" Label", .numbered = true,
                       .departureLead = "The depature ", .pauseSeconds = 2, .printLeft = 4200,
                       .queue = housequeue::House45GridRules()},
                      parent)
{
}

void register_labels_frmHouse45Grid() { labelwindow::RegisterChildWindow<frmHouse45Grid>("frmHouse45Grid"); }
