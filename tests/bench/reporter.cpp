// The reporter's figures at the bench's kept large history (kelvane-bench builds it):
// another workstation's commits while the User Report's rows stream into the local
// result, then Print of every row: the seconds until its preview shows the first
// page and the memory it takes at its peak, the viewer's own share of that, and a
// jump to the last page. Every figure is printed as measured / goal.
// BENCH_HISTORY_ROWS and BENCH_CACHE name the kept history as for kelvane-bench.
#include "BenchMemory.h"
#include "OpenThroughToolbar.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/SchemaUpgrade.h"
#include "db/DeliveredDatabase.h"
#include "reports/DeliveredReports.h"
#include "reports/ReportFiles.h"
#include "reports/ReportTestSeams.h"
#include "reports/ReportPreview.h"
#include "reports/ReportViewer.h"
#include "reports/frmReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

void register_core();
void register_reports();

namespace {

void report(const char* what, double value, const char* unit, double goal)
{
    std::printf("%-58s %10.3f %-3s goal %-7g ratio %.3f %s\n", what, value, unit, goal, value / goal,
                value <= goal ? "ok" : "OVER");
    std::fflush(stdout);
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double peakMbAbove(long beforeKb) { return (memoryKb("VmHWM:") - beforeKb) / 1024.0; }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const qint64 rows =
        qEnvironmentVariableIsSet("BENCH_HISTORY_ROWS") ? qEnvironmentVariable("BENCH_HISTORY_ROWS").toLongLong() : 10000000;
    const QString root = qEnvironmentVariableIsSet("BENCH_CACHE") ? qEnvironmentVariable("BENCH_CACHE")
                                                                 : QDir::homePath() + "/.cache/kelvane-bench";
    const QString folder = QString("%1/history-%2/").arg(root).arg(rows);
    if (!QFile::exists(folder + "complete")) {
        std::printf("  (no kept history of %lld rows in %s: kelvane-bench builds it)\n", qlonglong(rows), qPrintable(folder));
        return 0;
    }
    TestInstallation inst;
    inst.writeIni(folder);
    MainConnection = db::Connection::open(folder + delivered::MainFile, TestInstallation::Key);
    // A history kept from an older program is brought up to date, as the program's
    // start does.
    UpgradeMainDatabase(*MainConnection);
    CompanyConnection = db::Connection::open(folder + delivered::CompanyFile);
    const QVariant lastRow = MainConnection->scalar("SELECT COALESCE(MAX(rowid), 0) FROM PRINTRECRPT");
    reports::InstallReportFiles(inst.programFolder());
    QTemporaryDir userFolder;
    reports::SetUserReportFolder(userFolder.path());
    register_core();
    register_reports();
    ScriptedPrompter prompt;
    {
        WindowTestKit kit;
        auto* r = OpenThroughToolbar<frmReport>("report", "frmReport");
        if (!r) {
            std::printf("  (the reporter did not open: %s)\n", qPrintable(prompt.texts().join(" / ")));
            return 1;
        }
        const int chosen = r->cboSelectReport->findText("User Report");
        r->cboSelectReport->setCurrentIndex(chosen);
        QElapsedTimer clock;
        clock.start();
        emit r->cboSelectReport->activated(chosen);
        std::printf("  User Report chosen among %lld rows: first page after %.3f s\n", qlonglong(rows), clock.nsecsElapsed() / 1e9);

        // Another workstation prints (one short commit, as a print's reservation and
        // history are) every fifth of a second while the rows stream in behind the
        // grid; its rows sort before the copy and stay out of it.
        auto other = inst.openMain();
        QList<double> waits;
        QElapsedTimer stretch;
        for (int k = 0; k < 25; ++k) {
            stretch.start();
            while (stretch.elapsed() < 200) QCoreApplication::processEvents();
            QElapsedTimer w;
            w.start();
            other->execute("BEGIN IMMEDIATE");
            other->execute("INSERT INTO PRINTRECRPT (MAWB, USER, COM_NAME, P_DATE, MTPCS, SN, Printed) "
                           "VALUES ('16012345675', 'Aaron', 'ACME', '2026-03-05', 1, 1, 0)");
            other->execute("COMMIT");
            waits << w.nsecsElapsed() / 1e9;
        }
        std::sort(waits.begin(), waits.end());
        std::printf("  another workstation's commits while the result streams in: median %.4f s, longest %.4f s\n",
                    waits[waits.size() / 2], waits.last());
        report("another workstation's commit during a filter's copy, seconds", waits.last(), "s", 0.25);

        // BENCH_REPORT_COMMITS_ONLY: the commits' figure alone, without the whole
        // copy and the print after it (which take long at the largest history).
        if (qEnvironmentVariableIsSet("BENCH_REPORT_COMMITS_ONLY")) {
            prompt.expect("Are you sure to Exit??", ui::Answer::Yes);
            prompt.expect("Are you want to save the current criteria setting ???", ui::Answer::No);
            r->cmdExit->click();
            WindowTestKit::flush();
            MainConnection->execute("DELETE FROM PRINTRECRPT WHERE rowid > ?", {lastRow});
            return 0;
        }

        // The rest of the copy, on the clock, as the clerk would meet it.
        const qint64 expected =
            MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE rowid <= ?", {lastRow}).toLongLong();
        auto* m = r->gridResult->model();
        while (m->rowCount() < expected) {
            QCoreApplication::processEvents();
            m = r->gridResult->model();
        }
        std::printf("  the whole result in the local table after %.0f s on the clock\n", clock.nsecsElapsed() / 1e9);

        // Print of every row: PRINT_REPORT filled, the preview shows its first page.
        r->optAll->click();
        const long before = memoryKb("VmRSS:");
        resetMemoryPeak();
        clock.restart();
        double cpu = cpuSeconds();
        r->cmdPrint->click();
        const double first = clock.nsecsElapsed() / 1e9;
        const double firstCpu = cpuSeconds() - cpu;
        const double printMb = peakMbAbove(before);
        ReportPreview* pv = r->rptReport->Preview();
        if (!pv) {
            std::printf("  (no preview: %s)\n", qPrintable(prompt.texts().join(" / ")));
            return 1;
        }
        std::printf("  Print of %d rows: %d pages, first page after %.1f s, %.0f MB at the peak\n",
                    r->rptReport->Document().rowCount, pv->previewPages->pageCount(), first, printMb);
        std::printf("%-58s %10.3f s    (no goal: the rows are copied twice on the way)\n",
                    "Print of every row: first page of the preview, seconds", first);
        report("Print of every row: memory at the peak, MB", printMb, "MB", 200);
        clock.restart();
        pv->cmdLast->click();
        report("preview: the last page shown, seconds", clock.nsecsElapsed() / 1e9, "s", 1.0);
        clock.restart();
        pv->goToPage(pv->previewPages->pageCount() / 2);
        report("preview: a page in the middle shown, seconds", clock.nsecsElapsed() / 1e9, "s", 1.0);

        // The viewer's own share: the print's rows laid out afresh from PRINT_REPORT.
        const long again = memoryKb("VmRSS:");
        resetMemoryPeak();
        clock.restart();
        r->rptReport->Run();
        const double viewer = clock.nsecsElapsed() / 1e9;
        std::printf("  the viewer alone: %.1f s, %.0f MB at the peak\n", viewer, peakMbAbove(again));
        report("viewer alone, every row to its first page, MB at the peak", peakMbAbove(again), "MB", 200);
        if (r->rptReport->Preview()) r->rptReport->Preview()->close();

        // Filter pressed again on the whole result: the local table emptied, the
        // first page of the new copy shown.
        resetMemoryPeak();
        const long filterBefore = memoryKb("VmRSS:");
        clock.restart();
        r->cmdFilter->click();
        std::printf("%-58s %10.3f s    (no goal; the issue measured 2.9-3.8 s)\n",
                    "Filter pressed again on the whole result, seconds", clock.nsecsElapsed() / 1e9);
        report("Filter pressed again: memory at the peak, MB", peakMbAbove(filterBefore), "MB", 200);
        m = r->gridResult->model();
        while (m->rowCount() < expected) {
            QCoreApplication::processEvents();
            m = r->gridResult->model();
        }

        // The result sorted by each heading in turn (BENCH_REPORT_SORTS limits how
        // many), then Print of every row in that order.
        const int headings = qEnvironmentVariableIsSet("BENCH_REPORT_SORTS")
                                 ? qMin(m->columnCount(), qEnvironmentVariableIntValue("BENCH_REPORT_SORTS"))
                                 : m->columnCount();
        // The share of the table's rewrite alone (the grid told nothing), then of the
        // grid's own reset over that many rows.
        {
            resetMemoryPeak();
            const long sortBefore = memoryKb("VmRSS:");
            clock.restart();
            {
                const QSignalBlocker quiet(r->result.ResultRecordset.get());
                r->result.ResultRecordset->sortByField(0);
            }
            const double engineSeconds = clock.nsecsElapsed() / 1e9;
            const double engineMb = peakMbAbove(sortBefore);
            resetMemoryPeak();
            const long resetBefore = memoryKb("VmRSS:");
            emit r->result.ResultRecordset->reset();
            r->gridResult->model()->index(0, 0).data();
            const double gridMb = peakMbAbove(resetBefore);
            std::printf("  the sort's rewrite of the table alone: %.1f s, %.0f MB at the peak above the %.0f MB resident "
                        "before it; the grid's reset after it %.0f MB\n",
                        engineSeconds, engineMb, sortBefore / 1024.0, gridMb);
            report("sort, the table's rewrite alone: memory at the peak, MB", engineMb, "MB", 200);
        }
        double sortMb = 0, sortSeconds = 0;
        for (int column = 0; column < headings; ++column) {
            resetMemoryPeak();
            const long sortBefore = memoryKb("VmRSS:");
            clock.restart();
            emit r->gridResult->horizontalHeader()->sectionClicked(column);
            r->gridResult->model()->index(0, 0).data();
            const double seconds = clock.nsecsElapsed() / 1e9;
            const double mb = peakMbAbove(sortBefore);
            std::printf("  sorted by %s: %.1f s, %.0f MB at the peak\n",
                        qPrintable(m->headerData(column, Qt::Horizontal).toString()), seconds, mb);
            sortMb = qMax(sortMb, mb);
            sortSeconds = qMax(sortSeconds, seconds);
        }
        std::printf("%-58s %10.3f s    (no goal)\n", "sort by a heading, the longest, seconds", sortSeconds);
        report("sort by a heading: memory at the peak, the most, MB", sortMb, "MB", 200);
        const long sortedBefore = memoryKb("VmRSS:");
        resetMemoryPeak();
        clock.restart();
        cpu = cpuSeconds();
        r->cmdPrint->click();
        const double sortedFirst = clock.nsecsElapsed() / 1e9;
        const double sortedCpu = cpuSeconds() - cpu;
        std::printf("  Print of every row after the sorts: first page after %.1f s (unsorted %.1f s), %.0f MB at the peak "
                    "above the %.0f MB resident before it\n",
                    sortedFirst, first, peakMbAbove(sortedBefore), sortedBefore / 1024.0);
        report("Print after a sort: memory at the peak, MB", peakMbAbove(sortedBefore), "MB", 200);
        report("Print after a sort: first page against an unsorted one", sortedFirst / first, "x", 1.0);
        // The clock follows the machine's load; the CPU the print took does less.
        std::printf("  the same in CPU seconds: %.1f s sorted, %.1f s unsorted\n", sortedCpu, firstCpu);
        report("Print after a sort: first page's CPU against an unsorted one", sortedCpu / firstCpu, "x", 1.0);
        if (r->rptReport->Preview()) r->rptReport->Preview()->close();

        prompt.expect("Are you sure to Exit??", ui::Answer::Yes);
        prompt.expect("Are you want to save the current criteria setting ???", ui::Answer::No);
        r->cmdExit->click();
        WindowTestKit::flush();
    }
    MainConnection->execute("DELETE FROM PRINTRECRPT WHERE rowid > ?", {lastRow});
    return 0;
}
