// Figures of the printing work that a clerk feels, in one run, each as a ratio to
// its target:
//  - a 5,000-row masterhouse sheet run through the 4"x5" window (output to the
//    spool file): the run's own CPU seconds with printing aside (reading the sheet,
//    the rows shown in the boxes, the row checks), target under 1 s; and, as a
//    figure without a target, the whole run with every row's print job (template,
//    spool file, history written and made durable before the labels go out);
//  - a serial job on a line that drains at 9600 baud: the job's CPU time as a share
//    of its time on the line, target under 5 %;
//  - the database work of one PRINT with 1,000,000 history rows against 1,000 rows,
//    target within 1.5 times (the median PRINT of several, so that one slow
//    flush of the file system does not decide it).
//
// The print jobs' share is measured where the window hands a row to the job: the
// link replaces labels::RunPrintJob, masterhouse::printJob (the row's label job
// built) and PendingPrintHistory::commit with timed calls of themselves (see CMakeLists.txt), so the program itself carries no
// timing code.
#define SQLITE_HAS_CODEC 1
#include "FullFixture.h"
#include "PacedLine.h"
#include "PrinterStandIn.h"
#include "XlsFixture.h"
#include "core/Globals.h"
#include "core/frmImportDlg.h"
#include "platform/serial/SerialPort.h"
#include "platform/sheet/Sheet.h"

#include "core/PrintHistory.h"
#include "labels/common/families/MasterHouseCatalogue.h"
#include "labels/common/PrintJob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sqlcipher/sqlite3.h>

namespace {

double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU seconds spent inside the print jobs and inside their history commits.
double printJobCpu = 0, commitCpu = 0;

}  // namespace

// The real functions, and the timed ones the link puts in their place.
extern "C" labels::PrintJobResult __real__ZN6labels11RunPrintJobENS_8PrintJobE(labels::PrintJob job);
extern "C" labels::PrintJobResult __wrap__ZN6labels11RunPrintJobENS_8PrintJobE(labels::PrintJob job)
{
    const double start = cpuSeconds();
    const labels::PrintJobResult result = __real__ZN6labels11RunPrintJobENS_8PrintJobE(std::move(job));
    printJobCpu += cpuSeconds() - start;
    return result;
}
// Building a row's label job (its catalogue and values) is printing work too.
extern "C" labels::PrintJob __real__ZN11masterhouse8printJobERKNS_5EntryENS_3RunERKNS_7LookupsE(
    const masterhouse::Entry& entry, masterhouse::Run run, const masterhouse::Lookups& lookups);
extern "C" labels::PrintJob __wrap__ZN11masterhouse8printJobERKNS_5EntryENS_3RunERKNS_7LookupsE(
    const masterhouse::Entry& entry, masterhouse::Run run, const masterhouse::Lookups& lookups)
{
    const double start = cpuSeconds();
    labels::PrintJob job = __real__ZN11masterhouse8printJobERKNS_5EntryENS_3RunERKNS_7LookupsE(entry, run, lookups);
    printJobCpu += cpuSeconds() - start;
    return job;
}
extern "C" bool __real__ZN19PendingPrintHistory6commitEv(PendingPrintHistory* self);
extern "C" bool __wrap__ZN19PendingPrintHistory6commitEv(PendingPrintHistory* self)
{
    const double start = cpuSeconds();
    const bool ok = __real__ZN19PendingPrintHistory6commitEv(self);
    commitCpu += cpuSeconds() - start;
    return ok;
}

namespace {

QString mawb(int serial)
{
    const QString s = QString::number(1000000 + serial);
    return "160" + s + QString::number(s.toLongLong() % 7);
}

const QVariantList Header{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PRINT_TOTAL",
                          "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "HOUSE_TOTAL_PCS2",
                          "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"};

void report(const char* what, double value, const char* unit, double target)
{
    std::printf("%-58s %10.3f %-3s target %-7g ratio %.3f %s\n", what, value, unit, target, value / target,
                value < target ? "ok" : "OVER");
    std::fflush(stdout);
}

// The sheet run's own CPU seconds, printing aside; `whole` takes the whole run's.
double sheetRun(int rows, double& whole)
{
    QTemporaryDir dir;
    const QString book = dir.filePath("jobs.xls");
    QList<QVariantList> data{Header};
    for (int i = 0; i < rows; ++i)
        data << QVariantList{mawb(i), "ORIENT FREIGHT", "HKG", 20, 0, 1, QString("H-%1").arg(i), "HKG", 4, 0, 1,
                             "FRA", "", 1};
    QString error;
    if (!xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", data)}, &error)) {
        std::printf("sheet not written: %s\n", qPrintable(error));
        return -1;
    }
    FullFixture f;
    f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
    f.open();
    f.dialog = [&](QDialog* d) {
        qobject_cast<frmImportDlg*>(d)->Imp_Filename = book;
        d->setResult(QDialog::Accepted);
    };
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    printJobCpu = commitCpu = 0;
    QElapsedTimer wall;
    wall.start();
    const double start = cpuSeconds();
    f.clickPrint();
    const double cpu = cpuSeconds() - start;
    const double seconds = wall.nsecsElapsed() / 1e9;
    getrusage(RUSAGE_SELF, &after);
    auto secs = [](const timeval& a, const timeval& b) { return (b.tv_sec - a.tv_sec) + (b.tv_usec - a.tv_usec) / 1e6; };
    std::printf("  sheet run: %d rows, %.2f s, CPU %.3f s (user %.3f s, system %.3f s): the run's own work %.3f s, "
                "the print jobs %.3f s, of which the durable history commits %.3f s\n",
                rows, seconds, cpu, secs(before.ru_utime, after.ru_utime), secs(before.ru_stime, after.ru_stime),
                cpu - printJobCpu, printJobCpu, commitCpu);
    whole = cpu;
    const int printed = f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt();
    if (printed != rows || !f.prompt.shown().isEmpty())
        std::printf("  (%d of %d rows printed, %d message boxes: %s)\n", printed, rows,
                    int(f.prompt.shown().size()), qPrintable(f.prompt.texts().value(0)));
    return cpu - printJobCpu;
}

double serialShare()
{
    FullFixture f;
    PrinterStandIn printer;
    QString why;
    if (!printer.startSerial(&why)) {
        std::printf("no pseudo-terminal pair: %s\n", qPrintable(why));
        return -1;
    }
    f.road.device("COM1", printer.programDevice());
    f.road.device("DrainMarginMs", "5000");
    f.road.setTec("COM1", "300DPI", false, "9600");
    // The stand-in's pseudo-terminal takes every byte at once; the model sends them
    // at 9600 baud, as the printer's line does.
    PacedLine line(9600);
    serial::printerPort().setLineModel([&](qint64 handedOn) { return line.queued(handedOn); });
    f.open();
    f.fillJob("S1", "3");
    QElapsedTimer wall;
    wall.start();
    const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    f.clickPrint();
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    const double seconds = wall.nsecsElapsed() / 1e9;
    serial::printerPort().setLineModel({});
    const qint64 bytes = printer.received().size();
    std::printf("  serial job: %lld bytes, line %.2f s, job %.2f s, CPU %.4f s, %d line questions\n",
                qlonglong(bytes), line.lineSeconds(bytes), seconds, cpu, line.questions());
    return 100.0 * cpu / line.lineSeconds(bytes);
}

// The virtual machine steps of every statement run: the database work of a PRINT
// in a measure that a busy machine or a slow flush does not blur (the engine's own
// statement timer counts whole milliseconds).
qint64 statementSteps = 0;
int traced(unsigned, void*, void* statement, void*)
{
    statementSteps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
    return 0;
}

struct PrintWork {
    double steps = 0;  // of the median PRINT
    double cpuMs = 0;  // the median PRINT's CPU milliseconds, history and spool file included
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The database work of the median PRINT of `prints`, with `history` rows of other
// jobs stored in each history table.
PrintWork printDatabaseWork(int history, int prints)
{
    FullFixture f;
    for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
        f.inst.exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO %2 (MAWB, HAWB, P_DATE, printdate, USER, MDEST, HDEST, COM_NAME, "
                            "MTPCS, SN) SELECT '618' || printf('%08d', i), 'X-' || i, '2026-01-01', "
                            "'2026-01-01 10:00:00', 'Admin', 'SIN', 'SIN', 'BLUE SKY', i % 50, 1 FROM n")
                        .arg(history).arg(t));
    f.open();
    sqlite3_trace_v2(MainConnection->handle(), SQLITE_TRACE_PROFILE, traced, nullptr);
    for (int i = 1; i < prints; ++i) f.prompt.expect("has been printed!!", ui::Answer::Yes);
    QList<double> steps, cpu;
    for (int i = 0; i < prints; ++i) {
        f.fillJob(QString("P%1").arg(i), "2");
        f.box("txtTotalPCS")->setText("9000");  // room for every PRINT of the waybill
        statementSteps = 0;
        const double start = cpuSeconds();
        f.clickPrint();
        cpu << (cpuSeconds() - start) * 1000;
        steps << double(statementSteps);
    }
    sqlite3_trace_v2(MainConnection->handle(), 0, nullptr, nullptr);
    const int printed = f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt() - history;
    if (!f.prompt.done() || printed != prints)
        std::printf("  (%d of %d PRINTs recorded; unexpected message: %s)\n", printed, prints,
                    qPrintable(f.prompt.texts().join(" / ")));
    return {median(steps), median(cpu)};
}

}  // namespace

int main(int argc, char** argv)
{
    const bool sheetOnly = qEnvironmentVariableIsSet("BENCH_SHEET_ONLY");
    QApplication app(argc, argv);
    sheet::setReaderProgram(QStringLiteral(KELVANE_BENCH_SHEET_READER));
    std::printf("kelvane bench (%s)\n", qPrintable(QGuiApplication::platformName()));
    const int sheetRows = qEnvironmentVariableIntValue("BENCH_SHEET_ROWS");
    double whole = 0;
    const double sheet = sheetRun(sheetRows > 0 ? sheetRows : 5000, whole);
    if (sheet >= 0) {
        report("5,000-row masterhouse sheet, printing aside, CPU seconds", sheet, "s", 1.0);
        std::printf("%-58s %10.3f s   (no target: one durable history commit a row)\n",
                    "5,000-row masterhouse sheet with printing, CPU seconds", whole);
    }
    if (sheetOnly) return 0;
    const double share = serialShare();
    if (share >= 0) report("serial job at 9600 baud, CPU share of line time", share, "%", 5.0);
    const PrintWork small = printDatabaseWork(1000, 41);
    const PrintWork large = printDatabaseWork(1000000, 41);
    std::printf("  PRINT, median of 41: %.0f statement steps and %.1f ms CPU at 1,000 rows, %.0f steps and %.1f ms "
                "at 1,000,000 rows\n",
                small.steps, small.cpuMs, large.steps, large.cpuMs);
    report("PRINT database work, 1,000,000 rows against 1,000", large.steps / small.steps, "x", 1.5);
    return 0;
}
