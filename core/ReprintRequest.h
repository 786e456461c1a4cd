#pragma once
// What one reprint asks for: the window that asks (by name), the first piece, the
// quantity and the copy count. The reprint dialog starts one for the window that
// opens it and fills the range on an accepted OK; the window reads it back from
// the dialog and keeps it for the further copies, so no other window's reprint
// can change it.
#include <QString>

struct ReprintRequest {
    QString callerName;
    int from = 1;
    int qty = 1;
    int copies = 1;
};
