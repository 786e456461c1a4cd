// The program's side of workbook reading: the workbook is opened by the sheet
// reader process (kelvane-sheet-reader), never in this process, because a damaged
// workbook can crash the spreadsheet library. A reader that crashes, passes one
// of its bounds, or hands back anything but one well-formed record gives a clear
// message, as any other workbook that cannot be read; so does a record that holds
// more than a workbook can, as a reader taken over could write.
//
// The bound a workbook meets is the reader's processor time, which the kernel
// holds (RLIMIT_CPU): what it costs to read does not change when the workstation
// is busy with other work. The clock on the wall ends only a reader that has
// stopped using the processor (one that waits or hangs), and only once it is well
// past what reading within that processor time takes on a quiet machine.
#include "Sheet.h"
#include "SheetTestSeams.h"
#include "SheetWire.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace sheet {
namespace {

QString programSetting;
int timeLimitSetting = DefaultReaderTimeLimitMs;
int cpuLimitSetting = ReaderCpuLimitSeconds;
// The reader refuses a sheet that holds more: a reader that writes more is broken.
constexpr qsizetype outputLimit = ReaderOutputLimitBytes + 4096;
// How often the program looks at the reader's processor time, and how long the
// reader must have used none of it, past the wall clock's bound, to be ended: a
// reader that runs, however busy the machine, gets the processor many times a
// second.
constexpr int lookEveryMs = 100;
constexpr qint64 idleToEndMs = 1000;
// Starting the reader reads no workbook: on a busy machine it may take a while.
constexpr int startLimitMs = 30000;

QString damaged(const QString& path)
{
    return QStringLiteral("The workbook \"%1\" is damaged or incomplete and cannot be read.").arg(path);
}

// The processor time a process has used so far (milliseconds), or -1 when it is
// not there to ask.
qint64 processorTimeMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The command's name, in parentheses, may hold anything: the fields after it
    // start with the state; user and system time are the 12th and 13th of them.
    const qsizetype name = line.lastIndexOf(')');
    if (name < 0) return -1;
    const QList<QByteArray> fields = line.mid(name + 2).split(' ');
    if (fields.size() < 13) return -1;
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / (ticksPerSecond > 0 ? ticksPerSecond : 100);
}

wire::Decoded runReader(const QStringList& arguments, const QString& path)
{
    const QString program = readerProgram();
    QProcess reader;
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    // The processor bound is laid on the reader before it runs a single instruction
    // of its own: SIGXCPU at the bound, SIGKILL a second later for one that ignores it.
    const int cpuLimit = cpuLimitSetting;
    reader.setChildProcessModifier([cpuLimit] {
        const rlimit cpu{rlim_t(cpuLimit), rlim_t(cpuLimit) + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    reader.start(program, arguments, QIODevice::ReadOnly);
    if (!reader.waitForStarted(startLimitMs))
        throw Error(QStringLiteral("The workbook \"%1\" cannot be read: the sheet reader \"%2\" cannot be started.")
                        .arg(path, QDir::toNativeSeparators(program)));
    const qint64 pid = reader.processId();
    QElapsedTimer clock;
    clock.start();
    qint64 used = 0;      // the reader's processor time when last looked at
    qint64 lastWork = 0;  // when it last had used more
    QByteArray out;
    const auto stop = [&reader] {
        reader.kill();
        reader.waitForFinished(5000);
    };
    while (reader.state() != QProcess::NotRunning) {
        const qint64 now = clock.elapsed();
        if (const qint64 t = processorTimeMs(pid); t > used) {
            used = t;
            lastWork = now;
        }
        if (now >= timeLimitSetting && now - lastWork >= idleToEndMs) {
            stop();
            throw Error(QStringLiteral("The workbook \"%1\" cannot be read: reading it took longer than %2 seconds. "
                                       "The sheet reader had stopped working on it.")
                            .arg(path)
                            .arg((timeLimitSetting + 999) / 1000));
        }
        reader.waitForReadyRead(lookEveryMs);
        out += reader.readAllStandardOutput();
        if (out.size() > outputLimit) {
            stop();
            throw Error(damaged(path));
        }
    }
    out += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit) {
        // The reader's sandbox ends it at once when it tries what reading a workbook
        // never needs (a process, a program, the network): a workbook that makes it
        // try is one crafted to take it over.
        if (reader.exitCode() == SIGSYS)
            throw Error(QStringLiteral("The workbook \"%1\" cannot be read: while reading it the sheet reader tried "
                                       "to start a program or use the network, and was stopped. The file may have "
                                       "been made to harm this computer; do not open it again.")
                            .arg(path));
        // Ended by the kernel at its processor bound; SIGKILL is the second end, for a
        // reader that went on past the first, and also what ends a reader for other
        // causes (memory): the time it had used tells which.
        if (reader.exitCode() == SIGXCPU || (reader.exitCode() == SIGKILL && used >= qint64(cpuLimit) * 1000))
            throw Error(QStringLiteral("The workbook \"%1\" cannot be read: reading it needed more than %2 seconds "
                                       "of processor time, far more than any sheet an import reads.")
                            .arg(path)
                            .arg(cpuLimit));
        throw Error(damaged(path));
    }
    wire::Decoded d = wire::decode(out);
    // No workbook makes the real reader answer so: it names its workbook's sheets
    // in a message that fits, and hands back no more than a sheet holds.
    if (!d.beyond.isEmpty())
        throw Error(QStringLiteral("The workbook \"%1\" cannot be read: the sheet reader's answer holds %2.")
                        .arg(path, d.beyond));
    if (!d.ok) throw Error(damaged(path));
    if (d.kind == wire::Decoded::Kind::Error) throw Error(d.error);
    if (reader.exitCode() != 0) throw Error(damaged(path));
    return d;
}

}  // namespace

void setReaderProgram(const QString& path) { programSetting = path; }

QString readerProgram()
{
    if (!programSetting.isEmpty()) return programSetting;
    const QString fromEnvironment = qEnvironmentVariable("KELVANE_SHEET_READER");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("kelvane-sheet-reader"));
}

void setReaderTimeLimit(int milliseconds)
{
    timeLimitSetting = milliseconds > 0 ? milliseconds : DefaultReaderTimeLimitMs;
}

void setReaderCpuLimit(int seconds) { cpuLimitSetting = seconds > 0 ? seconds : ReaderCpuLimitSeconds; }

QStringList sheetNames(const QString& path)
{
    const wire::Decoded d = runReader({QStringLiteral("names"), path}, path);
    if (d.kind != wire::Decoded::Kind::Names) throw Error(damaged(path));
    return d.names;
}

Table readSheet(const QString& path, const QString& sheetName)
{
    const wire::Decoded d = runReader({QStringLiteral("sheet"), path, sheetName}, path);
    if (d.kind != wire::Decoded::Kind::Table) throw Error(damaged(path));
    return d.table;
}

}  // namespace sheet
