// The drawn road's figure: a print of five labels on an installed printer, each
// label one CUPS job, against a bare `lp` of the same five jobs.
//
// A private cupsd with one raw queue ("Zebra_4x5", the 4"x5" size tag) whose device
// is a loopback catcher that takes the bytes. frmMasterocx is opened through the main
// window as the program opens it, a new waybill is typed box by box, destination,
// total and quantity set, and PRINT pressed.
//  - Ours: from the press of PRINT until the click returns, that is until every
//    label was composed, drawn as its page of the run, handed to the queue and its job id
//    came back, and the run's history was committed (checked afterwards).
//  - Theirs: the five PDF documents that the catcher received from an untimed first
//    print, each given to `lp -d Zebra_4x5 FILE` (an argument list, CUPS_SERVER set
//    to the private daemon), one after another, each run to its end (it printed its
//    request id and exited).
// Neither side waits for the daemon to deliver its jobs; between timed runs (not
// timed) the catcher is waited for until it holds every job so far, so that each run
// starts on an idle daemon. Ours and theirs alternate; the median of five of each.
#include "CupsDaemon.h"
#include "DriverMasterFixture.h"
#include "JobCatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Labels = 5;
constexpr int Runs = 5;
// The program adds no more to a label than a bare `lp` of it costs. Handing a job
// to the daemon takes both sides about 10 ms here; ours draws the run's labels as
// one document, its font embedded once, and splits it into a PDF a label, where
// `lp` starts a process, about 30 ms.
constexpr double Goal = 1.0;
const QString Queue = QStringLiteral("Zebra_4x5");

double middle(QList<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// One PRINT of a new waybill of serial `serial`: the seconds from the press until the
// run is over; negative, with the reason in `error`, where the run did not print and
// record every label.
double printRun(DriverMasterFixture& f, int serial, QString& error)
{
    const QString mawb = "160" + QString::number(serial) + QString::number(serial % 7);
    f.typeMawb("160", QString::number(serial), QString::number(serial % 7));
    f.entry("HKG", "20", QString::number(Labels));
    f.prompt.clear();
    QElapsedTimer t;
    t.start();
    f.print();
    const double seconds = t.nsecsElapsed() / 1e9;
    if (!f.prompt.shown().isEmpty()) {
        error = "PRINT showed: " + f.prompt.texts().join(" / ");
        return -1;
    }
    if (f.master("PRINTONLY_QTY", mawb).toInt() != Labels) {
        error = "the history of " + mawb + " does not hold the print";
        return -1;
    }
    return seconds;
}

// The documents given to `lp` one after another, each run to its end: the seconds.
double lpRun(const QString& lp, const QStringList& files, QString& error)
{
    QElapsedTimer t;
    t.start();
    for (const QString& file : files) {
        QProcess p;
        p.start(lp, {"-d", Queue, file});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = "lp: " + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
            return -1;
        }
    }
    return t.nsecsElapsed() / 1e9;
}

int fail(const QString& why)
{
    std::printf("drawn road: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString lp = QStandardPaths::findExecutable("lp");
    if (lp.isEmpty()) return fail("lp is not installed");
    CupsDaemon cups;
    JobCatcher catcher;
    QString error;
    if (!catcher.start()) return fail("no loopback port for the catcher");
    if (!cups.startDaemon(&error) || !cups.addRawQueue(Queue, catcher.port(), &error)
        || !cups.setDefault(Queue, &error))
        return fail(error);

    QList<double> ours, theirs;
    {
        DriverMasterFixture f;
        if (!f.open()) return fail("frmMasterocx did not open");
        int serial = 2345670;
        // The first print, not timed, gives the documents `lp` sends.
        if (printRun(f, serial++, error) < 0) return fail(error);
        const QList<QByteArray> jobs = catcher.jobsSince(0, Labels);
        if (jobs.size() != Labels) return fail("the catcher did not receive the first print");
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < Labels; ++i) {
            files << dir.filePath(QStringLiteral("label%1.pdf").arg(i + 1));
            QFile out(files.last());
            if (!out.open(QIODevice::WriteOnly) || out.write(jobs[i]) != jobs[i].size())
                return fail("cannot write " + files.last());
        }
        if (lpRun(lp, files, error) < 0) return fail(error);
        int sent = 2 * Labels;
        for (int run = 0; run < Runs; ++run) {
            if (!catcher.waitForJobs(sent, 30000)) return fail("the daemon did not deliver its jobs");
            const double a = printRun(f, serial++, error);
            if (a < 0) return fail(error);
            ours << a;
            sent += Labels;
            if (!catcher.waitForJobs(sent, 30000)) return fail("the daemon did not deliver its jobs");
            const double b = lpRun(lp, files, error);
            if (b < 0) return fail(error);
            theirs << b;
            sent += Labels;
        }
        if (!catcher.waitForJobs(sent, 30000)) return fail("the daemon did not deliver its jobs");
    }
    const double a = middle(ours), b = middle(theirs);
    std::printf("  drawn road: %d labels, PRINT to the last job id %.3f s, %d lp runs %.3f s (medians of %d)\n",
                Labels, a, Labels, b, Runs);
    std::printf("%-58s %10.3f x   goal %-7g ratio %.3f %s\n", "drawn road, PRINT of 5 labels against 5 bare lp runs",
                a / b, Goal, a / b / Goal, a / b < Goal ? "ok" : "OVER");
    return 0;
}
