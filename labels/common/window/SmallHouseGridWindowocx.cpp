#include "SmallHouseGridWindowocx.h"

#include "core/Activity.h"
#include "labels/common/window/HouseBoxes.h"
#include "core/FormEntry.h"
#include "labels/common/families/QueueStore.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using housewindow::put;
using labelwindow::px;

}  // namespace

SmallHouseGridWindowocx::SmallHouseGridWindowocx(const SmallHouseGridSize& g, QWidget* parent)
    : SmallHouseWindowocx(g.size, BuildOnly{}, parent), gridSize(g)
{
    if (g.boldFrame) {
        // The frame's own caption is bold; the controls in it keep their font.
        QFont plain = Frame1->font();
        plain.setBold(false);  // a weight of their own, which the frame's no longer changes
        for (QWidget* w : Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setFont(plain);
        QFont bold = plain;
        bold.setBold(true);
        Frame1->setFont(bold);
    }
    // The queue's buttons take the system's font, not the frame's.
    buildQueue(g.queuePlaces);
    for (QPushButton* b : {cmdAdd, cmdCancel, cmdDelete}) b->setFont(QFont());
    if (g.LblStatus.width > 0) {
        LblStatus = put<QLabel>(this, "LblStatus", g.LblStatus);
        LblStatus->setEnabled(false);
        // It stands over the grid and must not take the grid's clicks.
        LblStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont status = Frame1->font();
        status.setBold(true);
        status.setPointSizeF(13.5);
        LblStatus->setFont(status);
    }
    openQueue(queuegrid::QueueBoxesOf(*this), g.queue);
    connect(cmdPrintNew, &QPushButton::clicked, this, [this] { cmdPrintNew_Click(); });

    finish({txtCom_name, cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtDepa, txtPQty, cmdAdd,
            cmdCancel, cmdDelete, cmdPrintNew, cmdExit, gridHAWB});
    // Edit mode starts cleared at every load; of the remembered values only the
    // forwarder and the print-total box stay on screen.
    try {
        houses->ClearHouseFields();
        houses->RefreshHouseGrid();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
}

SmallHouseGridWindowocx::~SmallHouseGridWindowocx() = default;

void SmallHouseGridWindowocx::InitalControlValues()
{
    HouseWindowocx::InitalControlValues();
    // Switches kept under the window's own name (the administration writes those
    // of the size's family only); without rows the family's switch stands.
    entry::HouseSwitchBoxes house{LblHtotalpcs, txtHtpcs, Txthextra, plusLabel, chkHTOTALP};
    house.printLeftOff = spec().printLeftOff;
    entry::ApplyHouseSwitches(ReadPrintChecks(windowName()), house);
}

void SmallHouseGridWindowocx::hawbLeft()
{
    if (running() || closingDone || !isVisible()) return;
    refusedQuote();
}

void SmallHouseGridWindowocx::lockForRun(bool on)
{
    // One job at a time: nothing of the window can change the queue while a run
    // goes on, and the window does not close.
    setBusy(on);
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdCancel),
                       static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(gridHAWB),
                       static_cast<QWidget*>(cmdPrintNew), static_cast<QWidget*>(cmdExit)})
        w->setEnabled(!on);
}

void SmallHouseGridWindowocx::cmdPrintNew_Click()
{
    if (running() || RunInProgress()) return;
    MarkActivity();
    houses->RunBatch(0, [this](bool on) { lockForRun(on); },
                     [this](const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken) {
                         // The house prints as its queue row holds it, under the window's
                         // switches; it leaves the queue with the history rows of all its
                         // labels, and one stopped part way keeps only the labels not yet taken.
                         const labels::PrintResult r =
                             smallhouse::PrintDrawnHouse(housequeue::EntryOf(row, entry()), drawnSize(), talk(), taken);
                         showResult(r);
                         return r.end;
                     },
                     talk());
}
