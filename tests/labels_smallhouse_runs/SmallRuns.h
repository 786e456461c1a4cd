#pragma once
// The small house runs with no window: a queue of staff member 1 in the main
// database, a batch run over it through the family's procedure, and what each
// row's procedure gave back.
#include "RecordingTalk.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/families/QueueStore.h"
#include "platform/db/Database.h"
#include "core/CoreTestSeams.h"

#include <QStringList>
#include <functional>

namespace smallruns {

// What a run showed: each row's result as it came, and the run's own messages.
struct Run {
    QList<labels::PrintResult> shown;
    QStringList told;
    // Every message of the run, the talk's and the boxes' of the output road included.
    QStringList messages(const RecordingTalk& talk, const ScriptedPrompter& boxes) const
    {
        QStringList m = told + talk.messages() + boxes.texts();
        for (const labels::PrintResult& r : shown)
            for (const labels::Problem& p : r.problems) m << p.message;
        return m;
    }
};

// Queues houses (house waybill, labels) of five pieces to HKG from FRA for the
// window `form` of staff member 1; the queue as a run reads it.
inline QList<housequeue::QueuedHouse> Queue(const QString& form, const QList<std::pair<QString, int>>& houses)
{
    for (const auto& [hawb, qty] : houses) {
        housequeue::QueuedHouse h;
        h.formName = form;
        h.staffId = "1";
        h.user = CurrentStaffName;
        h.comName = "ORIENT FREIGHT";
        h.hawb = hawb;
        h.htpcs = 5;
        h.hdest = "HKG";
        h.depart = "FRA";
        h.pqty = qty;
        h.printHtpcs = true;
        housequeue::AddHouse(*MainConnection, h);
    }
    return housequeue::ReadQueue(*MainConnection, housequeue::StaffQueue(form), housequeue::Order::Run);
}

using Procedure = std::function<labels::PrintResult(const housequeue::QueuedHouse&, const batchrun::TakenWriter&)>;

// A batch run of the queue `rows` of `form` through `procedure`, `afterRow` after
// each row's result; the houses left queued.
inline QStringList QueueRun(const QString& form, const QList<housequeue::QueuedHouse>& rows, const Procedure& procedure,
                            Run& run, const std::function<void()>& afterRow = {})
{
    batchrun::Batch<housequeue::QueuedHouse> b;
    b.rows = rows;
    b.pace = {false, 0};
    b.labelsTaken = [q = housequeue::PlaceOf(housequeue::StaffQueue(form))](const housequeue::QueuedHouse& h,
                                                                             qint32 taken, qint32 all) {
        queuestore::AfterLabelsTaken(q, h.id, taken, all);
    };
    b.procedure = procedure;
    b.show = [&](const labels::PrintResult& r) {
        run.shown << r;
        if (afterRow) afterRow();
    };
    return batchrun::Run(b, labels::ProgramTalk());
}

// HAWB:PQTY of the queue of `form`, in ID order.
inline QString Queued(const QString& form)
{
    return MainConnection
        ->scalar("SELECT group_concat(HAWB || ':' || PQTY, ' ') FROM (SELECT * FROM tmp_househawb "
                 "WHERE FORMNAME = ? ORDER BY ID)",
                 {form})
        .toString();
}

// HAWB:SN of the rows of a history table, in the order written.
inline QStringList Recorded(const char* table = "PRINTREC")
{
    QStringList r;
    for (const QVariantList& v : MainConnection->query(QString("SELECT HAWB, SN FROM %1 ORDER BY rowid").arg(table)).readAll())
        r << v[0].toString() + ":" + v[1].toString();
    return r;
}

inline int Pending() { return MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(); }

}  // namespace smallruns
