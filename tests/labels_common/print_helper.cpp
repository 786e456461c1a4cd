// A printing process for the kill test: runs `jobs` print jobs of the master
// routine into the spool file, each recording one row in PRINTREC, PRINTRECBAK and
// PRINTRECRPT (SN = the job's number, MAWB "KILLTEST"), and tells on standard
// output how far it got. With a stop moment it announces that moment of the
// first job and then waits there until it is killed.
//
// The "pieces" moments print master waybill 16012345675 instead, two labels a
// job, recorded through the master family's print run and numbered on from the
// highest piece printed; each job tells its pieces as it sends them
// ("sending <job> <first> <last>"). "pieces-send" waits there in its first job.
//
//   print_helper <program folder> <main database> <key> <jobs> none|rows|send|pieces|pieces-send
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "labels/common/engine/PrintJob.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void tell(const char* what, int job)
{
    std::printf("%s %d\n", what, job);
    std::fflush(stdout);
}

[[noreturn]] void waitForTheKill(const char* moment, int job)
{
    tell(moment, job);
    for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: print_helper folder database key jobs none|rows|send\n");
        return 2;
    }
    const QString stopAt = QString::fromLocal8Bit(argv[5]);
    ui::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    ui::setPrompter([](const ui::Box& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return ui::Answer::Ok;
    });
    MainConnection = db::Connection::open(QString::fromLocal8Bit(argv[2]), argv[3]);
    CurrentStaffName = QStringLiteral("Admin");
    const int jobs = std::atoi(argv[4]);
    for (int n = 1; n <= jobs; ++n) {
        labels::PrintJob job;
        job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterNoralPrint);
        for (labels::PrintPass& p : job.profile.passes)
            p.catalogue = {{"@DEST", {labels::Effect::fill("dest")}}, {"@PQTY", {labels::Effect::issue("pqty")}}};
        job.values.set("dest", QStringLiteral("HKG %1").arg(n)).set("pqty", "2");
        job.history = [n, stopAt] {
            for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
                MainConnection->execute(QStringLiteral("INSERT INTO %1 (MAWB, HAWB, SN, Label, USER) "
                                                       "VALUES ('KILLTEST', ?, ?, ?, 'Admin')")
                                            .arg(QLatin1String(table)),
                                        {QStringLiteral("H%1").arg(n), n, 5 * n});
            if (stopAt == QLatin1String("rows")) waitForTheKill("rows", n);
        };
        if (stopAt == QLatin1String("send")) job.profile.afterPasses = [n] { waitForTheKill("sending", n); };
        if (stopAt.startsWith(QLatin1String("pieces"))) {
            const QString mawb = QStringLiteral("16012345675");
            const qint64 first = history::NextStartPiece(*MainConnection, mawb);
            job.history = [mawb, first] {
                history::HistoryValues v;
                v.MAWB = mawb;
                v.MDEST = QStringLiteral("HKG");
                v.SN = 2;
                v.lastPiece = qint32(first + 1);
                RecordRun(history::Family::MasterOnly, history::Run::Print, v);
            };
            const bool stop = stopAt == QLatin1String("pieces-send");
            job.profile.afterPasses = [n, first, stop] {
                std::printf("sending %d %lld %lld\n", n, first, first + 1);
                std::fflush(stdout);
                if (stop) waitForTheKill("waiting", n);
            };
        }
        tell("start", n);
        if (labels::RunPrintJob(std::move(job)) != labels::PrintJobResult::Sent) {
            tell("failed", n);
            return 1;
        }
        tell("committed", n);
    }
    return 0;
}
