#include "frmHouse43Grid.h"

#include "core/Activity.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/SmallHouseGridWindow.h"
#include "platform/ui/Ui.h"

namespace {

constexpr const char* WindowName = "frmHouse43Grid";

}  // namespace

frmHouse43Grid::frmHouse43Grid(QWidget* parent) : HouseGridWindow(housegrid::House43Grid(), parent) {}

labels::PrintResult frmHouse43Grid::PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                                     const batchrun::TakenWriter& taken)
{
    RunGuard run;
    try {
        if (housequeue::ReadQueue(queue().scope()).isEmpty())
            return labels::PrintResult::Refusal({batchrun::EmptyQueueMessage()});
    } catch (const std::exception& ex) {
        return labels::PrintResult::Refusal({QString::fromUtf8(ex.what())});
    }
    return PrintSmallQueuedHouse(*this, smallhouse::Size::S43, row, taken);
}

void register_labels_frmHouse43Grid()
{
    windows::registerWindow(WindowName, [] { return new frmHouse43Grid; });
    windows::markChild(WindowName);
}
