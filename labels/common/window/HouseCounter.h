#pragma once
// The piece counter of a 4"x5" house window (printedpcs), kept by the staff member
// logged in: the house's key and next piece under that name, and the print that
// keeps the counter and shows it in the window's start box.
#include "labels/common/families/House45Print.h"
#include "labels/common/window/HouseBoxes.h"

class QLineEdit;

namespace entry {

// The full key of the house of `e` under the name of the staff member logged in,
// and the house's next piece by it (errors reach the caller).
house::HouseKey StaffHouseKey(const house::HouseEntry& e);
qint32 NextStaffHousePiece(const house::HouseEntry& e);

// The family's procedure for the window, for the staff member logged in: the
// counter the print reads goes into the window's `counter` as it is read, and a
// print that went out moves `counter` and the start box on to the house's next
// piece.
labels::PrintResult PrintHouse45(house45::PrintOrder order, labels::PrintTalk& talk, qint32& counter,
                                 QLineEdit* startBox);

}  // namespace entry
