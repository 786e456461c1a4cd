// A drawn printing process for the kill test: runs `jobs` drawn runs of master
// waybill 16012345675, two labels a run, on the installed printer tagged "4x5"
// (the private cupsd its parent started), numbered on from the highest piece
// printed and recorded through the master family's print run. Each label says
// "PIECE-<n>" on its page, so what reached the printer can be read back. It tells
// on standard output how far it got ("handed <run> <piece>" once the spooler took
// a label, "committed <run>" once the run's history is committed). With the
// "pieces-handed" moment it waits, once the spooler took both labels of its first
// run and before the history is committed, until it is killed. With "job-created"
// it creates the first label's job in the spooler, says "created <job id>" and waits
// there, the document not sent, until it is killed.
//
//   drawn_helper <program folder> <main database> <key> <jobs> pieces|pieces-handed|job-created
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "labels/common/engine/DrawnRun.h"
#include "tests/support/MasterPiecesJob.h"
#include "tests/support/PrintingProcess.h"
#include "tests/support/ShownRuns.h"
#include "platform/db/Database.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString Mawb = QStringLiteral("16012345675");

// The installed printer, told of every label it took.
class TellingOutput : public drawn::LabelOutput {
public:
    TellingOutput(const QString& queue, int run, qint64 first, bool stop, bool onlyCreate)
        : queue(queue), printer(queue), run(run), next(first), stopWhenAllTaken(stop), onlyCreate(onlyCreate) {}
    int expected = 0;
    void begin(const QList<drawn::DrawnLabel>& run) override { printer.begin(run); }
    drawn::Handed hand(const drawn::DrawnLabel& label) override
    {
        if (onlyCreate) {
            std::printf("created %d\n", printers::CreateJob(queue, label.title).id);
            std::fflush(stdout);
            for (;;) ::pause();
        }
        const drawn::Handed h = printer.hand(label);
        if (!h.taken()) return h;
        std::printf("handed %d %lld\n", run, next++);
        std::fflush(stdout);
        if (stopWhenAllTaken && ++taken == expected) {
            std::printf("waiting %d\n", run);
            std::fflush(stdout);
            for (;;) ::pause();
        }
        return h;
    }

private:
    QString queue;
    drawn::PrinterOutput printer;
    int run;
    qint64 next;
    bool stopWhenAllTaken;
    bool onlyCreate;
    int taken = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: drawn_helper folder database key jobs pieces|pieces-handed|job-created\n");
        return 2;
    }
    const bool stop = QString::fromLocal8Bit(argv[5]) == QLatin1String("pieces-handed");
    const bool onlyCreate = QString::fromLocal8Bit(argv[5]) == QLatin1String("job-created");
    StartPrintingProcess(argv[1], argv[2], argv[3]);
    if (!labelwindow::ChooseLabelPrinter(QStringLiteral("4x5"))) return 1;
    drawn::LabelLayout layout;
    layout.name = QStringLiteral("piece");
    layout.pageMm = QSizeF(101.6, 127.0);
    layout.items = {drawn::LabelItem::Font(), drawn::LabelItem::Field(10, 20, 20, QStringLiteral("piece"))};
    const int jobs = std::atoi(argv[4]);
    for (int n = 1; n <= jobs; ++n) {
        const qint64 first = history::NextStartPiece(*MainConnection, Mawb);
        QList<drawn::LabelValues> labels;
        for (qint64 p = first; p < first + 2; ++p)
            labels.append(drawn::LabelValues().set(QStringLiteral("piece"), QStringLiteral("PIECE-%1").arg(p)));
        TellingOutput output(printers::CurrentPrinter(), n, first, stop, onlyCreate);
        output.expected = int(labels.size());
        std::printf("start %d\n", n);
        std::fflush(stdout);
        const drawn::DrawnRunResult r = shown::DrawnLabels(
            layout, labels, output, [first](int taken) { RecordMasterPieces(Mawb, first, taken); });
        if (!r.complete() || !r.recorded) {
            std::printf("failed %d\n", n);
            std::fflush(stdout);
            return 1;
        }
        std::printf("committed %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
