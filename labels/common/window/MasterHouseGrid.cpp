/*
 * Joins a batch window's controls to its house queue: the Save, Cancel and Delete buttons call the
 * queue directly, while loading, locking and the batch checks go through the methods here. The
 * house check reads the master from the controls each time, so the boxes must hold the intended
 * master throughout a check.
 */
#include "MasterHouseGrid.h"

#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/window/MasterEntry.h"

#include <QPushButton>
#include <QWidget>

namespace batch {

MasterHouseGrid::MasterHouseGrid(QWidget* w, entry::MasterHouseControls& c, QueueRules rules, QList<QWidget*> l,
                                 std::function<void(bool)> b)
    : window(w), controls(c), houses(new MasterHouseQueue(w, QueueBoxesOf(c), c.gridHAWB, std::move(rules))),
      locked(std::move(l)), busy(std::move(b))
{
    // The connections end with the window, not with this object, so this object must live as long
    // as the buttons can be clicked.
    QObject::connect(c.cmdAdd, &QPushButton::clicked, w, [this] { houses->Save(); });
    QObject::connect(c.cmdCancel, &QPushButton::clicked, w, [this] { houses->Cancel(); });
    QObject::connect(c.cmdDelete, &QPushButton::clicked, w, [this] { houses->Delete(); });
}

void MasterHouseGrid::startOnLoading()
{
    houses->endEdit();
    houses->ClearHouseFields();
    houses->RenumberStartFrom();
    // Bound after the renumbering, so the rows read carry their new starts.
    houses->RefreshHouseGrid();
}

void MasterHouseGrid::lockForRun(bool on)
{
    if (busy) busy(on);
    for (QWidget* w : locked) w->setEnabled(!on);
}

bool MasterHouseGrid::masterPasses()
{
    return entry::ShowProblem(window, masterhouse::QueueMasterProblem(controls.readEntry()));
}

int MasterHouseGrid::validate(masterhouse::Member member, bool yield, bool asQueued,
                              const std::function<bool(const masterhouse::Entry&)>& more, QueuedHouse* failing)
{
    const auto passes = [&](const QueuedHouse& h) {
        const masterhouse::Entry e = asQueued ? EntryOf(h, controls.readEntry()) : controls.readEntry();
        if (!entry::ShowProblem(window, masterhouse::CheckQueuedHouse(member, e))) return false;
        // Reached only by an entry that passed the family's check.
        return !more || more(e);
    };
    return houses->ValidateBatch([this] { return masterPasses(); }, yield, passes, failing);
}

}  // namespace batch
