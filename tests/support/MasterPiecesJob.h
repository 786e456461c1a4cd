#pragma once
// A master-only print job of the printer-language road for tests and benches: its
// labels numbered from `first` for `mawb`, recorded through the master family's
// print run, the master template's "@DEST" and "@PQTY" filled. The printing
// processes of the kill, race and bench runs make their jobs with it.
// HousePiecesJob: the same label, its pieces those of a 4"x5" house numbered by
// its full key, recorded through the house family's print run; "@DEST" tells the
// printer the pieces ("P<first>-<last>").
#include "core/PrintHistory.h"
#include "labels/common/engine/PrintJob.h"

// The master family's print record of `count` labels of `mawb`, the last of them
// piece `first + count - 1`.
inline void RecordMasterPieces(const QString& mawb, qint64 first, int count)
{
    history::HistoryValues v;
    v.MAWB = mawb;
    v.MDEST = QStringLiteral("HKG");
    v.SN = count;
    v.lastPiece = qint32(first + count - 1);
    RecordRun(history::Family::MasterOnly, history::Run::Print, v);
}

inline labels::PrintJob MasterPiecesJob(const QString& mawb, qint64 first, int count, const QString& dest = "HKG")
{
    labels::PrintJob job;
    job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterNoralPrint);
    for (labels::PrintPass& p : job.profile.passes)
        p.catalogue = {{"@DEST", {labels::Effect::fill("dest")}}, {"@PQTY", {labels::Effect::issue("pqty")}}};
    job.values.set("dest", dest).set("pqty", QString::number(count));
    if (mawb.isNull()) return job;
    job.history = [mawb, first, count] { RecordMasterPieces(mawb, first, count); };
    return job;
}

inline labels::PrintJob HousePiecesJob(const QString& hawb, const QString& hdest, const QString& comName, qint64 first,
                                       int count)
{
    labels::PrintJob job = MasterPiecesJob(QString(), 0, count, QStringLiteral("P%1-%2").arg(first).arg(first + count - 1));
    job.history = [=] {
        history::HistoryValues v;
        v.labelLength = 5.0;
        v.MAWB = v.MDEST = QStringLiteral(" ");
        v.HAWB = hawb;
        v.HDEST = hdest;
        v.COM_NAME = comName;
        v.SN = count;
        v.MTPCS = qint32(first + count - 1);
        v.PQTY = qint32(first + count);
        RecordRun(history::Family::House, history::Run::Print, v);
    };
    return job;
}
