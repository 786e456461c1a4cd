/*
 * Ties a house's piece counter to the logged-in staff member: the name goes into the key and the
 * print order, and the print reports back into the caller's counter.
 */
#include "HouseCounter.h"

#include "core/Values.h"
#include "labels/common/window/LabelWindow.h"

#include <QLineEdit>

namespace entry {

house::HouseKey StaffHouseKey(const house::HouseEntry& e) { return house::KeyOf(e, labelwindow::StaffName()); }

qint32 NextStaffHousePiece(const house::HouseEntry& e) { return house::NextHousePiece(StaffHouseKey(e)); }

labels::PrintResult PrintHouse45(house45::PrintOrder order, labels::PrintTalk& talk, qint32& counter,
                                 QLineEdit* startBox)
{
    order.user = labelwindow::StaffName();
    CounterTalk counted(talk, [&counter](qint64 first) { counter = values::Clamp32(first); });
    const labels::PrintResult r = house45::Print(std::move(order), counted);
    // Without a next start, the counter keeps whatever the talk last reported and the start box
    // stays unchanged.
    if (r.nextStart) {
        counter = values::Clamp32(*r.nextStart);
        startBox->setText(values::Str(qint64(counter)));
    }
    return r;
}

}  // namespace entry
