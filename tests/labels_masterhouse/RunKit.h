#pragma once
// What the procedure tests share: what the clerk is told in order, and the batch
// queue and the history of the demo master as they set them up and read them back.
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "LabelJobFixture.h"
#include "RecordingTalk.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/families/QueueStore.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"
#include "core/CoreTestSeams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace queuedhouses {

// What the clerk is told while it lives, in order: the boxes that come up during
// a run (the output road's and the reservation's own, where they still show
// them; questions answered No) and what the test adds of what the run gives back.
struct Told {
    QStringList messages;
    ui::Prompter previous;
    Told()
    {
        previous = ui::setPrompter([this](const ui::Box& b) {
            messages << b.text;
            if (b.buttons == ui::Buttons::YesNo || b.buttons == ui::Buttons::YesNoCancel) return ui::Answer::No;
            return b.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Cancel;
        });
    }
    ~Told() { ui::setPrompter(previous); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;
};

// Queues the houses (waybill, labels) of the demo master 16012345675 at pieces 1
// on, to HKG from FRA, for the logged-in staff member.
inline QList<batch::QueuedHouse> queue(const QList<std::pair<QString, int>>& houses)
{
    QList<batch::QueuedHouse> out;
    qint64 start = 1;
    for (const auto& [hawb, qty] : houses) {
        batch::QueuedHouse h;
        h.mawb = "16012345675";
        h.hawb = hawb;
        h.hdest = "HKG";
        h.htpcs = 5;
        h.depart = "FRA";
        h.pqty = qty;
        h.staffId = CurrentStaffId;
        h.user = CurrentStaffName;
        h.startFrom = start;
        start += qty;
        h.id = batch::AddHouse(*MainConnection, h);
        out << h;
    }
    return out;
}

// HAWB:PQTY of the queue, in its order.
inline QString queued()
{
    QStringList h;
    for (const batch::QueuedHouse& q : batch::ReadQueue(batch::StaffQueue("16012345675")))
        h << q.hawb + ":" + QString::number(q.pqty);
    return h.join(' ');
}

// HAWB:SN:MTPCS of PRINTREC, in the order written.
inline QString printrec(const TestInstallation& inst)
{
    return inst.scalar("SELECT group_concat(HAWB || ':' || SN || ':' || MTPCS, ' ') FROM "
                       "(SELECT * FROM PRINTREC ORDER BY rowid)").toString();
}

// The labels taken written into the queue, as the batch windows write them.
inline void labelsTaken(const batch::QueuedHouse& h, qint32 taken, qint32 all)
{
    queuestore::AfterLabelsTaken(batch::PlaceOf(batch::StaffQueue(h.mawb)), h.id, taken, all);
}

// A batch run of the queue as the batch windows run it (no pause), each house
// printed by `print` from its entry under the demo master: what it told, the
// houses it tried and those it left queued.
struct QueueRun {
    using Print = std::function<labels::PrintResult(const batch::QueuedHouse&, const masterhouse::Entry&,
                                                    labels::PrintTalk&, const batchrun::TakenWriter&)>;
    RecordingTalk talk;
    Told told;  // messages in order
    QStringList& shown = told.messages;
    QStringList left;
    QStringList tried;

    void run(const QList<batch::QueuedHouse>& rows, const Print& print)
    {
        const masterhouse::Entry master = labeljob::masterHouseEntry();
        batchrun::Batch<batch::QueuedHouse> b;
        b.rows = rows;
        b.pace = {false, 0};
        b.procedure = [&](const batch::QueuedHouse& h, const batchrun::TakenWriter& taken) {
            tried << h.hawb;
            return print(h, batch::EntryOf(h, master), talk, taken);
        };
        b.labelsTaken = labelsTaken;
        b.show = [this](const labels::PrintResult& r) {
            for (const labels::Problem& p : r.problems) shown << p.message;
        };
        left = batchrun::Run(b, labels::ProgramTalk());
    }
};

}  // namespace queuedhouses
