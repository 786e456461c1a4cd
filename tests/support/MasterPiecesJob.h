#pragma once
// A master-only print job of the printer-language road for tests and benches: its
// labels numbered from `first` for `mawb`, recorded through the master family's
// print run, the master template's "@DEST" and "@PQTY" filled. The printing
// processes of the kill, race and bench runs make their jobs with it.
#include "core/PrintHistory.h"
#include "labels/common/engine/PrintJob.h"

inline labels::PrintJob MasterPiecesJob(const QString& mawb, qint64 first, int count, const QString& dest = "HKG")
{
    labels::PrintJob job;
    job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterNoralPrint);
    for (labels::PrintPass& p : job.profile.passes)
        p.catalogue = {{"@DEST", {labels::Effect::fill("dest")}}, {"@PQTY", {labels::Effect::issue("pqty")}}};
    job.values.set("dest", dest).set("pqty", QString::number(count));
    job.history = [mawb, first, count] {
        history::HistoryValues v;
        v.MAWB = mawb;
        v.MDEST = QStringLiteral("HKG");
        v.SN = count;
        v.lastPiece = qint32(first + count - 1);
        RecordRun(history::Family::MasterOnly, history::Run::Print, v);
    };
    return job;
}
