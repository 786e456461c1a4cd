// A printing process for the kill test: runs `jobs` print jobs of the master
// routine into the spool file, each recording one row in PRINTREC, PRINTRECBAK and
// PRINTRECRPT (SN = the job's number, MAWB "KILLTEST"), and tells on standard
// output how far it got. With a stop moment it announces that moment of the
// first job and then waits there until it is killed.
//
// The "pieces" moments print master waybill 16012345675 instead, two labels a
// job, recorded through the master family's print run and numbered on from the
// highest piece printed; each job tells its pieces as it sends them
// ("sending <job> <first> <last>"), and its destination is "HKG <job>", so the
// bytes at a printer tell which jobs reached it. "pieces-send" waits there in its
// first job. A job whose printer stalled part way tells "in-doubt <job>", one
// whose printer took none of it "not-sent <job>".
//
// "race" prints master waybill 16012345675 as a workstation does alongside
// another: each job takes its start from the history as the window shows it, the
// user presses PRINT a moment later, the printer takes its time
// (KELVANE_PRINTER_MS), and a print refused because another took its pieces is
// pressed again from the start shown then; each job of three labels tells
// "printed <first> <last>" once recorded.
//
// Run with the write log of tests/labels_common/write_log_shim.c loaded, the
// "pieces" moments mark each job's hand-off in the log (write_log_mark); with
// KELVANE_JOURNAL_MODE set, its main connection uses that journal mode.
//
// "login" starts as the program does on another workstation (the schema checked,
// this workstation's runs in doubt resolved) and logs in as admin, telling
// "resolved <n>" and "logged in" (or "login failed").
//
//   print_helper <program folder> <main database> <key> <jobs> none|rows|send|pieces|pieces-send|race|login
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/password/Password.h"
#include "core/PrintHistory.h"
#include "core/SchemaUpgrade.h"
#include "core/StaffAccount.h"
#include "core/history/HistoryLookups.h"
#include "labels/common/engine/PrintJob.h"
#include "tests/support/ShownRuns.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "tests/support/MasterPiecesJob.h"
#include "tests/support/PrintingProcess.h"
#include "platform/password/PasswordTestSeams.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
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
    StartPrintingProcess(argv[1], argv[2], argv[3]);
    if (const QByteArray mode = qgetenv("KELVANE_JOURNAL_MODE"); mode == "DELETE")
        MainConnection->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    const auto markLog = reinterpret_cast<void (*)(int)>(::dlsym(RTLD_DEFAULT, "write_log_mark"));
    const int jobs = std::atoi(argv[4]);
    if (stopAt == QLatin1String("login")) {
        password::setRounds(1000);
        UpgradeMainDatabase(*MainConnection);
        std::printf("resolved %d\n", ResolveRunsInDoubt());
        const bool in = CheckLogin(QStringLiteral("admin"), QStringLiteral("admin-pass")).account.has_value();
        std::printf(in ? "logged in\n" : "login failed\n");
        return in ? 0 : 1;
    }
    if (stopAt == QLatin1String("race")) {
        const QString mawb = QStringLiteral("16012345675");
        const int printerMs = qEnvironmentVariableIntValue("KELVANE_PRINTER_MS");
        int refusals = 0;
        for (int n = 1; n <= jobs;) {
            const qint64 first = history::NextStartPiece(*MainConnection, mawb);
            QThread::msleep(QRandomGenerator::global()->bounded(20));
            labels::PrintJob job = MasterPiecesJob(mawb, first, 3);
            job.profile.afterPasses = [printerMs] { QThread::msleep(printerMs); };
            const labels::PrintEnd r = shown::Job(std::move(job));
            if (r == labels::PrintEnd::HistoryRefused && ++refusals < 100) {
                tell("moved", n);
                continue;
            }
            if (r != labels::PrintEnd::Printed) {
                tell("failed", n);
                return 1;
            }
            std::printf("printed %lld %lld\n", first, first + 2);
            std::fflush(stdout);
            ++n;
        }
        return 0;
    }
    for (int n = 1; n <= jobs; ++n) {
        // The job's template and values; its history is its own.
        labels::PrintJob job = MasterPiecesJob(QString(), 0, 2, QStringLiteral("HKG %1").arg(n));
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
            job.history = MasterPiecesJob(mawb, first, 2).history;
            const bool stop = stopAt == QLatin1String("pieces-send");
            job.profile.afterPasses = [n, first, stop, markLog] {
                if (markLog) markLog(n);
                std::printf("sending %d %lld %lld\n", n, first, first + 1);
                std::fflush(stdout);
                if (stop) waitForTheKill("waiting", n);
            };
        }
        tell("start", n);
        const labels::PrintEnd result = shown::Job(std::move(job));
        // A printer that stalled part way: the run is recorded as printed, and the
        // next job numbers on after it.
        if (result == labels::PrintEnd::InDoubt && stopAt.startsWith(QLatin1String("pieces"))) {
            tell("in-doubt", n);
            continue;
        }
        // A printer that took nothing of the job for the wait: nothing is recorded,
        // and the next job numbers from the same start.
        if (result == labels::PrintEnd::NotPrinted && stopAt.startsWith(QLatin1String("pieces"))) {
            tell("not-sent", n);
            continue;
        }
        if (result != labels::PrintEnd::Printed) {
            tell("failed", n);
            return 1;
        }
        tell("committed", n);
    }
    return 0;
}
