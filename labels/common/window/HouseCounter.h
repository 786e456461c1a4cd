#pragma once
// The print of a 4"x5" house window that keeps the house's piece counter
// (printedpcs) and shows it in its start box.
#include "labels/common/families/House45Print.h"
#include "labels/common/window/HouseBoxes.h"

class QLineEdit;

namespace entry {

// The family's procedure for the window: the counter the print reads goes into
// the window's `counter` as it is read, and a print that went out moves `counter`
// and the start box on to the house's next piece.
labels::PrintResult PrintHouse45(house45::PrintOrder order, labels::PrintTalk& talk, qint32& counter,
                                 QLineEdit* startBox);

}  // namespace entry
