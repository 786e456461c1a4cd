// The print history's share of a print and what it costs the other workstations,
// each printing program a process of its own, as on a forwarder's workstations:
//  - the history work of one print: a print with its history against the same
//    print without one, on the spool file alone (no printer time);
//  - the longest wait of another workstation's write while prints wait on a slow
//    printer (the history holds no lock across the hand-off: goal 100 ms against
//    a printer that takes 300 ms a job);
//  - two programs printing at once on one database, each on its own printer (250
//    ms a job of three labels), against each printing alone: each within 1.2 times.
//
//   kelvane-bench-concurrent
//   kelvane-bench-concurrent print <folder> <database> <key> <mawb> <jobs> <printer ms> <history 0|1>
#include "MasterPiecesJob.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/PrintJob.h"
#include "tests/support/ShownRuns.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// The printing program: `jobs` master-only prints of three labels of `mawb`, each
// numbered from the waybill's next start, the printer taking `printerMs` a job.
int printJobs(char** argv)
{
    ui::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    ui::setPrompter([](const ui::Box& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return ui::Answer::Ok;
    });
    MainConnection = db::Connection::open(QString::fromLocal8Bit(argv[3]), argv[4]);
    CurrentStaffName = QStringLiteral("Admin");
    const QString mawb = QString::fromLocal8Bit(argv[5]);
    const int jobs = std::atoi(argv[6]);
    const int printerMs = std::atoi(argv[7]);
    const bool withHistory = std::atoi(argv[8]) != 0;
    QElapsedTimer wall;
    wall.start();
    for (int n = 0, refusals = 0; n < jobs;) {
        const qint64 first = history::NextStartPiece(*MainConnection, mawb);
        labels::PrintJob job = MasterPiecesJob(mawb, first, 3);
        if (!withHistory) job.history = {};
        job.profile.afterPasses = [printerMs] { QThread::msleep(printerMs); };
        const labels::PrintEnd r = shown::Job(std::move(job));
        if (r == labels::PrintEnd::HistoryRefused && ++refusals < 50) continue;
        if (r != labels::PrintEnd::Printed) return 1;
        ++n;
    }
    std::printf("seconds %.6f\n", wall.nsecsElapsed() / 1e9);
    return 0;
}

void report(const char* what, double value, const char* unit, double goal)
{
    std::printf("%-58s %10.3f %-3s goal %-7g ratio %.3f %s\n", what, value, unit, goal, value / goal,
                value <= goal ? "ok" : "OVER");
    std::fflush(stdout);
}

struct Program {
    QProcess process;
    void start(const TestInstallation& inst, const QString& name, const QString& mawb, int jobs, int printerMs,
               bool history)
    {
        const QString folder = inst.path(name + "/");
        QDir().mkpath(folder);
        process.start(QCoreApplication::applicationFilePath(),
                      {"print", folder, inst.databaseFolder() + delivered::MainFile, TestInstallation::Key, mawb,
                       QString::number(jobs), QString::number(printerMs), history ? "1" : "0"});
    }
    // The program's seconds, -1 when it failed.
    double seconds()
    {
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            std::printf("  (a printing program failed: %s)\n", process.readAllStandardError().constData());
            return -1;
        }
        const QByteArray out = process.readAllStandardOutput();
        return out.mid(out.indexOf("seconds ") + 8).trimmed().toDouble();
    }
};

double printAlone(const TestInstallation& inst, const QString& mawb, int jobs, int printerMs, bool history)
{
    Program p;
    p.start(inst, "alone-" + mawb, mawb, jobs, printerMs, history);
    return p.seconds();
}

void setUp(const TestInstallation& inst)
{
    inst.exec("UPDATE TEC SET OUTPUT = 'temp.tmp', PRINTER = '300DPI'");
    inst.exec("UPDATE TBLLBLFORMAT SET master = '{C|}{RC001;@DEST|}{XS;I,@PQTY|}'");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 9 && QByteArray(argv[1]) == "print") return printJobs(argv);

    std::printf("kelvane concurrent-print bench: every figure as measured / goal\n");
    TestInstallation inst(false);
    setUp(inst);

    // The history work of one print: with and without its history, no printer time.
    const int jobs = 200;
    const double bare = printAlone(inst, "16000000016", jobs, 0, false);
    const double recorded = printAlone(inst, "16000000020", jobs, 0, true);
    std::printf("  %d prints: %.3f s without a history, %.3f s with it\n", jobs, bare, recorded);
    // Mostly the disk's time for the durable commits: no goal of its own.
    std::printf("%-58s %10.3f ms  (no goal: mostly the disk's own time)\n",
                "history work of one print (reservation and rows)", (recorded - bare) * 1000 / jobs);
    std::fflush(stdout);

    // Another workstation's write while prints wait on a slow printer.
    {
        auto other = inst.openMain();
        std::atomic<bool> done{false};
        std::atomic<qint64> longestUs{0};
        std::thread probe([&] {
            while (!done) {
                QElapsedTimer t;
                t.start();
                try {
                    other->begin();
                    other->rollback();
                } catch (const db::Error&) {
                }
                longestUs = std::max<qint64>(longestUs, t.nsecsElapsed() / 1000);
                QThread::msleep(10);
            }
        });
        const double seconds = printAlone(inst, "16000000031", 10, 300, true);
        done = true;
        probe.join();
        std::printf("  10 prints on a printer of 300 ms a job: %.2f s\n", seconds);
        report("longest wait of another workstation's write meanwhile", longestUs / 1000.0, "ms", 100);
    }

    // Two programs at once, each on its own printer (a quick one: 250 ms for a job
    // of three labels), against each alone.
    const int together = 16, printerMs = 250;
    const double aloneA = printAlone(inst, "16000000042", together, printerMs, true);
    const double aloneB = printAlone(inst, "16000000053", together, printerMs, true);
    Program a, b;
    a.start(inst, "together-a", "16000000064", together, printerMs, true);
    b.start(inst, "together-b", "16000000075", together, printerMs, true);
    const double withA = a.seconds(), withB = b.seconds();
    std::printf("  %d prints of %d ms each: alone %.3f s and %.3f s, at once %.3f s and %.3f s\n", together, printerMs,
                aloneA, aloneB, withA, withB);
    report("two programs printing at once: the first against alone", withA / aloneA, "x", 1.2);
    report("two programs printing at once: the second against alone", withB / aloneB, "x", 1.2);
    return 0;
}
