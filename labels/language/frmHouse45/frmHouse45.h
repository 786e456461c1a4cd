#pragma once
// The 4"x5" house label window of the printer-language road: one house waybill at
// a time, with forwarder, house destination, house total and extra pieces, gross
// weight, departure, the first piece of the run and the print quantity. Its piece
// numbers continue from one job to the next through the print history; it prints,
// reprints a piece range for the reprint dialog, and prints a whole house sheet.
#include "labels/common/window/House45Window.h"

class frmHouse45 : public House45Window {
    Q_OBJECT
public:
    explicit frmHouse45(QWidget* parent = nullptr);
};

void register_labels_frmHouse45();
