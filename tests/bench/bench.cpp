// Figures of the printing work that a clerk feels, in one run, each as a ratio to
// its target:
//  - a 5,000-row masterhouse sheet run through the 4"x5" window (output to the
//    spool file): CPU seconds, target under 1 s;
//  - a serial job on a line that drains at 9600 baud: the job's CPU time as a share
//    of its time on the line, target under 5 %;
//  - the database work of one PRINT with 1,000,000 history rows against 1,000 rows,
//    target within 1.5 times.
#define SQLITE_HAS_CODEC 1
#include "FullFixture.h"
#include "PacedLine.h"
#include "PrinterStandIn.h"
#include "XlsFixture.h"
#include "core/Globals.h"
#include "core/frmImportDlg.h"
#include "platform/serial/SerialPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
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

double sheetRun(int rows)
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
    const double start = cpuSeconds();
    f.clickPrint();
    const double cpu = cpuSeconds() - start;
    getrusage(RUSAGE_SELF, &after);
    auto secs = [](const timeval& a, const timeval& b) { return (b.tv_sec - a.tv_sec) + (b.tv_usec - a.tv_usec) / 1e6; };
    std::printf("  sheet run: %d rows, user %.3f s, system %.3f s (the system part is the file system's work "
                "for one committed transaction per printed row)\n",
                rows, secs(before.ru_utime, after.ru_utime), secs(before.ru_stime, after.ru_stime));
    const int printed = f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt();
    if (printed != rows || !f.prompt.shown().isEmpty())
        std::printf("  (%d of %d rows printed, %d message boxes: %s)\n", printed, rows,
                    int(f.prompt.shown().size()), qPrintable(f.prompt.texts().value(0)));
    return cpu;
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

qint64 statementNs = 0;
int traced(unsigned, void*, void*, void* x)
{
    statementNs += *static_cast<qint64*>(x);
    return 0;
}

// Nanoseconds of statements per PRINT with `history` rows of other jobs stored.
double printDatabaseWork(int history, int prints)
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
    statementNs = 0;
    for (int i = 1; i < prints; ++i) f.prompt.expect("has been printed!!", ui::Answer::Yes);
    for (int i = 0; i < prints; ++i) {
        f.fillJob(QString("P%1").arg(i), "2");
        f.clickPrint();
    }
    sqlite3_trace_v2(MainConnection->handle(), 0, nullptr, nullptr);
    if (!f.prompt.done()) std::printf("  (unexpected message: %s)\n", qPrintable(f.prompt.texts().join(" / ")));
    return double(statementNs) / prints;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool sheetOnly = qEnvironmentVariableIsSet("BENCH_SHEET_ONLY");
    QApplication app(argc, argv);
    std::printf("kelvane bench (%s)\n", qPrintable(QGuiApplication::platformName()));
    const int sheetRows = qEnvironmentVariableIntValue("BENCH_SHEET_ROWS");
    const double sheet = sheetRun(sheetRows > 0 ? sheetRows : 5000);
    if (sheet >= 0) report("5,000-row masterhouse sheet, CPU seconds", sheet, "s", 1.0);
    if (sheetOnly) return 0;
    const double share = serialShare();
    if (share >= 0) report("serial job at 9600 baud, CPU share of line time", share, "%", 5.0);
    const double small = printDatabaseWork(1000, 20);
    const double large = printDatabaseWork(1000000, 20);
    std::printf("  PRINT database work: %.3f ms at 1,000 rows, %.3f ms at 1,000,000 rows\n", small / 1e6,
                large / 1e6);
    report("PRINT database work, 1,000,000 rows against 1,000", large / small, "x", 1.5);
    return 0;
}
