// The workbook figure (a program of its own, one workbook a run, so that its own
// memory is the memory of that one read): the time, this program's processor time
// and memory and the reader's memory of reading one sheet of a workbook, against
// the bounds a workbook under 1 MB must keep, read or refused: 2 s, 64 MB here and
// 256 MB in the reader.
//   kelvane-bench-workbook <workbook> [sheet]
#include "platform/sheet/Sheet.h"
#include "platform/sheet/SheetTestSeams.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {
double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <workbook> [sheet]\n", argv[0]);
        return 2;
    }
    sheet::setReaderProgram(QStringLiteral(KELVANE_BENCH_SHEET_READER));
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString name = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("house45");
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    QString outcome;
    try {
        const sheet::Table t = sheet::readSheet(path, name);
        outcome = QStringLiteral("read, %1 rows x %2 columns").arg(t.rowCount()).arg(t.columnCount());
    } catch (const sheet::Error& e) {
        outcome = QStringLiteral("refused: ") + e.description();
    }
    const double wall = double(clock.elapsed()) / 1000.0;
    rusage self{}, reader{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &reader);
    const double cpu = seconds(self.ru_utime) + seconds(self.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    std::printf("%s (%.1f KB): %s\n", qPrintable(QFileInfo(path).fileName()), double(QFileInfo(path).size()) / 1024.0,
                qPrintable(outcome));
    std::printf("  %.2f s / 2 s, program CPU %.2f s, program %ld MB / 64 MB, reader %ld MB / 256 MB\n", wall, cpu,
                self.ru_maxrss / 1024, reader.ru_maxrss / 1024);
    return 0;
}
