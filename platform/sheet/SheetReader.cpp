// The program's side of workbook reading: the workbook is opened by the sheet
// reader process (kelvane-sheet-reader), never in this process, because a damaged
// workbook can crash the spreadsheet library. A reader that crashes, hangs past
// the time limit, or hands back anything but one well-formed record gives the
// same clear message as any other workbook that cannot be read.
#include "Sheet.h"
#include "SheetWire.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

namespace sheet {
namespace {

QString programSetting;
int timeLimitSetting = DefaultReaderTimeLimitMs;
// The reader refuses a sheet that holds more: a reader that writes more is broken.
constexpr qsizetype outputLimit = ReaderOutputLimitBytes + 4096;

QString damaged(const QString& path)
{
    return QStringLiteral("The workbook \"%1\" is damaged or incomplete and cannot be read.").arg(path);
}

wire::Decoded runReader(const QStringList& arguments, const QString& path)
{
    const QString program = readerProgram();
    QProcess reader;
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(program, arguments, QIODevice::ReadOnly);
    if (!reader.waitForStarted(timeLimitSetting))
        throw Error(QStringLiteral("The workbook \"%1\" cannot be read: the sheet reader \"%2\" cannot be started.")
                        .arg(path, QDir::toNativeSeparators(program)));
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    const auto stop = [&reader] {
        reader.kill();
        reader.waitForFinished(5000);
    };
    while (reader.state() != QProcess::NotRunning) {
        const qint64 left = timeLimitSetting - clock.elapsed();
        if (left <= 0) {
            stop();
            throw Error(QStringLiteral("The workbook \"%1\" cannot be read: reading it took longer than %2 seconds.")
                            .arg(path)
                            .arg((timeLimitSetting + 999) / 1000));
        }
        reader.waitForReadyRead(int(left));
        out += reader.readAllStandardOutput();
        if (out.size() > outputLimit) {
            stop();
            throw Error(damaged(path));
        }
    }
    out += reader.readAllStandardOutput();
    // The reader's sandbox ends it at once when it tries what reading a workbook never
    // needs (a process, a program, the network): a workbook that makes it try is one
    // crafted to take it over.
    if (reader.exitStatus() != QProcess::NormalExit && reader.exitCode() == SIGSYS)
        throw Error(QStringLiteral("The workbook \"%1\" cannot be read: while reading it the sheet reader tried to "
                                   "start a program or use the network, and was stopped. The file may have been "
                                   "made to harm this computer; do not open it again.")
                        .arg(path));
    if (reader.exitStatus() != QProcess::NormalExit) throw Error(damaged(path));
    wire::Decoded d = wire::decode(out);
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
int readerTimeLimit() { return timeLimitSetting; }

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
