// A workstation printing one 4"x5" house, for the tests of several programs on
// one database folder: each job takes the house's next piece as its window shows
// it, the user presses PRINT a moment later, and two labels go to the printer the
// program folder's Zorvic.ini maps LPT1 to; a print refused because another took
// its pieces is pressed again from the start shown then. It tells
// "sending <job> <first> <last>" as a job's labels go out, "printed <first> <last>"
// once they are recorded, "moved <job>" for a refused start, "in-doubt <job>" for
// a printer that stalled part way ("not-recorded <job>" for a history that could
// not be committed after the hand-off), and stops after `jobs` jobs or `ms`
// milliseconds. "paced" waits for a line on standard input before each job (and
// ends at its end), so a test sets the moments of its prints.
//
//   house_helper <program folder> <main database> <key> <jobs> <ms> [paced]
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/history/HistoryLookups.h"
#include "labels/common/engine/PrintJob.h"
#include "tests/support/ShownRuns.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "tests/support/MasterPiecesJob.h"
#include "tests/support/PrintingProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: house_helper folder database key jobs ms [paced]\n");
        return 2;
    }
    StartPrintingProcess(argv[1], argv[2], argv[3]);
    const int jobs = std::atoi(argv[4]);
    const qint64 ms = std::atoll(argv[5]);
    const bool paced = argc == 7 && QByteArray(argv[6]) == "paced";
    const QString hawb = QStringLiteral("KVR-67"), hdest = QStringLiteral("HKG"), com = QStringLiteral("ORIENT FREIGHT");
    QElapsedTimer clock;
    clock.start();
    int refusals = 0;
    for (int n = 1; n <= jobs && clock.elapsed() < ms;) {
        if (paced) {
            std::string line;
            if (!std::getline(std::cin, line)) break;
        }
        const qint64 first = history::NextHousePiece(*MainConnection, hawb, hdest, CurrentStaffName, com);
        if (!paced) QThread::msleep(QRandomGenerator::global()->bounded(20));
        labels::PrintJob job = HousePiecesJob(hawb, hdest, com, first, 2);
        job.profile.afterPasses = [n, first] {
            std::printf("sending %d %lld %lld\n", n, first, first + 1);
            std::fflush(stdout);
        };
        const labels::PrintEnd r = shown::Job(std::move(job));
        if (r == labels::PrintEnd::HistoryRefused && ++refusals < 1000) {
            std::printf("moved %d\n", n);
            std::fflush(stdout);
            continue;
        }
        if (r == labels::PrintEnd::InDoubt) {
            std::printf("in-doubt %d\n", n);
        } else if (r == labels::PrintEnd::NotRecorded) {
            // Recorded at the next start of this workstation.
            std::printf("not-recorded %d\n", n);
        } else if (r == labels::PrintEnd::Printed) {
            std::printf("printed %lld %lld\n", first, first + 1);
        } else {
            std::printf("failed %d\n", n);
            return 1;
        }
        std::fflush(stdout);
        ++n;
    }
    return 0;
}
