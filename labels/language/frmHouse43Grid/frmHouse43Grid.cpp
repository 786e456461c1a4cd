#include "frmHouse43Grid.h"

// A queued house prints as the 4"x3" house label while the queue still holds houses.
frmHouse43Grid::frmHouse43Grid(QWidget* parent)
    : HouseGridWindow({.windowName = "frmHouse43Grid", .caption = "Print House Only 4\"x3\" Label",
                       .departureLead = "The departure ", .pqtyMaxLength = 4, .queue = housequeue::House43GridRules(),
                       .label = smallhouse::Size::S43, .rowRereadsQueue = true},
                      parent)
{
}

void register_labels_frmHouse43Grid() { labelwindow::RegisterChildWindow<frmHouse43Grid>("frmHouse43Grid"); }
