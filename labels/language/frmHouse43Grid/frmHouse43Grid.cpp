#include "frmHouse43Grid.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/WindowRegistry.h"
#include "labels/common/families/SmallHouse.h"
#include "platform/ui/Ui.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* WindowName = "frmHouse43Grid";

}  // namespace

frmHouse43Grid::frmHouse43Grid(QWidget* parent) : HouseGridWindow(housegrid::House43Grid(), parent) {}

labels::PrintEnd frmHouse43Grid::PrintHouseRow(const housequeue::QueuedHouse& row,
                                               const batchrun::TakenWriter& taken)
{
    RunGuard run;
    try {
        const housequeue::QueueScope scope = queue().scope();
        if (housequeue::ReadQueue(scope).isEmpty()) {
            ui::MsgBox(batchrun::EmptyQueueMessage());
            return labels::PrintEnd::NotPrinted;
        }
        // The house as its queue row holds it, under the window's switches.
        const house::HouseEntry e = queue().entryOf(row);
        if (!rowPasses(e)) return labels::PrintEnd::NotPrinted;
        // The house-and-total texts carry the total alone, no sign place.
        labels::PrintJob job = smallhouse::MakeJob(smallhouse::Size::S43, e, false, false);
        job.profile.afterPasses = [this] { txtCom_name->setFocus(); };
        const history::HistoryValues h = smallhouse::HistoryOf(e, 3.0);
        return runRowJob(std::move(job), [h] { RecordRun(history::Family::House, history::Run::Print, h); }, row, taken);
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    return labels::PrintEnd::NotPrinted;
}

void register_labels_frmHouse43Grid()
{
    windows::registerWindow(WindowName, [] { return new frmHouse43Grid; });
    windows::markChild(WindowName);
}
