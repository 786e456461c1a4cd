#pragma once
// The batch grid of the master-with-house windows, on both roads (frmFullGrid,
// frmFullocxGrid): the queue of houses under the master in the boxes with its three
// buttons (Save, Cancel, Delete), the queue's start at every load, the window locked
// while a run goes on, and the checks of the batch before its first house.
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/window/MasterHouseQueue.h"

#include <QList>
#include <functional>

class QWidget;

namespace batch {

class MasterHouseGrid {
public:
    // The queue of `window` in its boxes `c`, as `rules` say. `locked`: what a run
    // disables; `busy`: the run guard it holds besides, when the window has one.
    MasterHouseGrid(QWidget* window, entry::MasterHouseControls& c, QueueRules rules, QList<QWidget*> locked,
                    std::function<void(bool)> busy = {});

    MasterHouseQueue& queue() { return *houses; }

    // Loading: edit mode cleared, the house fields emptied, the queue renumbered and
    // shown in the grid.
    void startOnLoading();
    // A run holds the window: nothing of it can change the queue or the fields.
    void lockForRun(bool on);
    // The master of the batch as PRINT checks it; shows its message.
    bool masterPasses();
    // The checks of PRINT's batch (MasterHouseQueue::ValidateBatch): the master,
    // then each queued house loaded into the fields (the window's events run first
    // when `yield`) and checked as `member` checks a queued house, the house as the
    // boxes show it, or (`asQueued`) as its row holds it under the master in the
    // boxes; then `more`, when given, on that entry. 1, 0 or -1 as ValidateBatch.
    int validate(masterhouse::Member member, bool yield, bool asQueued,
                 const std::function<bool(const masterhouse::Entry&)>& more, QueuedHouse* failing);

private:
    QWidget* window;
    entry::MasterHouseControls& controls;
    MasterHouseQueue* houses;
    QList<QWidget*> locked;
    std::function<void(bool)> busy;
};

}  // namespace batch
