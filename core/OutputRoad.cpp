#include "OutputRoad.h"

#include "RunLookups.h"

#include "RunProgress.h"

#include "FrmMsgbox.h"
#include "Connections.h"
#include "Globals.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "platform/disk/FileModes.h"
#include "platform/serial/SerialPort.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <unistd.h>
#include <algorithm>

namespace {

// Status answers of TEC printers are 13 characters or more.
constexpr int StatusAnswerLength = 13;

QString lower3(const QString& s) { return s.left(3).toLower(); }

// The talk a job's output tells and asks through.
labels::PrintTalk& talkOf(const OutputState& out) { return out.talk ? *out.talk : labels::ProgramTalk(); }

void tell(labels::PrintTalk& talk, const QString& message, ui::Icon icon = ui::Icon::None)
{
    talk.tell({labels::Problem{message, {}, {}, icon}});
}

void closeSpool(OutputState& out)
{
    if (out.OutputFile) {
        out.OutputFile->close();
        out.OutputFile.reset();
    }
}

}  // namespace

std::optional<TecRow> ReadTecRow()
{
    // The printer settings hold for a whole run: a run reads them once.
    const std::optional<QVariantList> row = RunLookups::firstRow(
        *MainConnection,
        QStringLiteral("SELECT PRINTER, OUTPUT, BAUD, CheckCom, Density, Sensor, Mode, Speed, Ribbon FROM TEC "
                       "ORDER BY rowid LIMIT 1"),
        {});
    if (!row) return std::nullopt;
    TecRow t;
    t.printer = db::text(row->value(0));
    t.output = db::text(row->value(1));
    t.baud = db::text(row->value(2));
    t.checkCom = values::FieldBool(row->value(3));
    t.density = db::text(row->value(4));
    t.sensor = db::text(row->value(5));
    t.mode = db::text(row->value(6));
    t.speed = db::text(row->value(7));
    t.ribbon = db::text(row->value(8));
    return t;
}

int SerialPortNumber(const QString& output)
{
    static const QRegularExpression re(QStringLiteral("^\\s*com\\s*(\\d{1,6})\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int LptPortNumber(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n.size() == 4 && n.startsWith(QStringLiteral("lpt")) && n[3] >= '1' && n[3] <= '4')
        return n[3].digitValue();
    return 0;
}

bool OpenComPort(int portNumber, const QString& settings, labels::PrintTalk& talk)
{
    serial::PrinterPort& port = serial::printerPort();
    port.setCommPort(portNumber);
    port.setSettings(settings);
    QString error;
    if (!port.open(&error)) {
        tell(talk, error);
        return false;
    }
    return true;
}

bool ComPrinterResponds(labels::PrintTalk& talk)
{
    serial::PrinterPort& port = serial::printerPort();
    QString error;
    if (!port.isOpen() && !port.open(&error)) {
        tell(talk, error);
        return false;
    }
    // Only the answer to this question counts: whatever came before is dropped.
    port.readInput();
    if (!port.output(QByteArrayLiteral("{WS|}\r"), &error)
        || !port.drain(port.drainMarginMs(), &error)) {
        tell(talk, error);
        return false;
    }
    QByteArray answer;
    QDeadlineTimer deadline(serial::StatusWaitMs());
    while (answer.size() < StatusAnswerLength) {
        answer += port.readInput();
        if (answer.size() >= StatusAnswerLength || deadline.hasExpired()) break;
        port.waitForInput(int(qMax<qint64>(1, qMin<qint64>(20, deadline.remainingTime()))));
    }
    return answer.size() >= StatusAnswerLength;
}

// The labels of the job now open and its port, credited to the run once the output was taken.
static int jobLabels = 0;
static QString jobPort;
static bool sendPrinterCommand(OutputState& out, QString& text);

bool OpenPrinterOutput(OutputState& out, const TecRow& tec, bool lptKind, bool readinessCheck)
{
    labels::PrintTalk& talk = talkOf(out);
    jobLabels = 0;
    jobPort = tec.output.trimmed();
    runprogress::JobBegins();
    bool checkCom = false;
    if (lower3(tec.output) != QLatin1String("com")) {
        // A new file in the place of the old one, for the owner and group only: a link
        // planted under the spool file's name is replaced, never written through.
        // temp.tmp stands in the program folder, or in a folder of this user's own
        // where the program folder is not theirs to write (an installation in /opt).
        QString why = spool::PrepareSpoolFolder();
        if (!why.isEmpty()) {
            tell(talk, why);
            return false;
        }
        const int fd = filemodes::createInPlaceOf(spool::SpoolPath(), 0640, &why);
        auto file = std::make_unique<QFile>();
        if (fd < 0 || !file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0) ::close(fd);
            tell(talk, fd < 0 ? why : file->errorString());
            return false;
        }
        out.OutputFile = std::move(file);
        if (tec.output.trimmed().toLower() == QLatin1String("temp.tmp")) {
            out.OutputKind = QStringLiteral("file");
            // The file is the result: the status line says where it is.
            jobPort += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(spool::SpoolPath()));
        }
        else if (lptKind && lower3(tec.output) == QLatin1String("lpt"))
            out.OutputKind = QStringLiteral("lpt");
    } else {
        const QString settings = tec.baud.trimmed() + QStringLiteral(",N,8,1");
        if (!OpenComPort(SerialPortNumber(tec.output), settings, talk)) return false;
        out.OutputKind = QStringLiteral("com");
        checkCom = tec.checkCom;
    }
    if (readinessCheck && checkCom && out.OutputKind.toUpper() == QLatin1String("COM")) {
        const labels::Problem notReady{QStringLiteral("The Printer Not Ready,Are You Retry? "), {}, {},
                                       ui::Icon::Question};
        while (!ComPrinterResponds(talk)) {
            if (talk.ask(notReady, ui::Buttons::YesNo) != ui::Answer::Yes) {
                ClosePrinterPort(out);
                return false;
            }
        }
    }
    return true;
}

bool SendPrinterData(OutputState& out, QString& text)
{
    if (text.isEmpty()) return true;
    const int labels = runprogress::IssuedLabels(text);
    if (!sendPrinterCommand(out, text)) return false;
    // The serial port and the file have the labels once they are sent; the spool
    // file's go with its hand-off.
    const QString kind = out.OutputKind.toLower();
    if (kind == QLatin1String("com") || kind == QLatin1String("file"))
        runprogress::LabelsSent(labels, jobPort, talkOf(out));
    else
        jobLabels += labels;
    return true;
}

static bool sendPrinterCommand(OutputState& out, QString& text)
{
    QString error;
    if (out.OutputKind.toLower() == QLatin1String("com")) {
        // The port read its buffer size and margin from Zorvic.ini when the job opened it.
        serial::PrinterPort& port = serial::printerPort();
        while (!text.isEmpty()) {
            const int size = port.outBufferSize();
            const QString piece = text.left(size);
            text.remove(0, piece.size());
            const QByteArray bytes = spool::AnsiBytes(piece);
            // Time for the bytes at the baud rate, plus the margin of the setting.
            const int bound = int(port.lineTimeMs(bytes.size())) + port.drainMarginMs();
            if (!port.output(bytes, &error) || !port.drain(bound, &error)) {
                text.clear();
                tell(talkOf(out), error);
                return false;
            }
        }
        return true;
    }
    if (!out.OutputFile || !out.OutputFile->isOpen()) {
        tell(talkOf(out), QStringLiteral("File not open"));
        return false;
    }
    const QByteArray bytes = spool::AnsiBytes(text);
    if (out.OutputFile->write(bytes) != bytes.size() || !out.OutputFile->flush()) {
        tell(talkOf(out), out.OutputFile->errorString());
        return false;
    }
    return true;
}

void ClosePrinterPort(OutputState& out)
{
    serial::printerPort().close();
    closeSpool(out);
}

namespace {
QString handOffEnd(bool partSent)
{
    return partSent ? QStringLiteral("Nothing more of it is sent.")
                    : QStringLiteral("Nothing of it was sent, and nothing was recorded.");
}
}  // namespace

QString HandOffCancelledMessage(const QString& port, bool partSent)
{
    return QStringLiteral("The print to %1 was cancelled before the printer took all of it.\n").arg(port)
           + handOffEnd(partSent);
}

QString HandOffStalledMessage(const QString& port, int seconds, bool partSent)
{
    return QStringLiteral("The printer at %1 took no data for %2 seconds (paper out or offline?).\n"
                          "The print was stopped. ").arg(port).arg(seconds)
           + handOffEnd(partSent);
}

QString HandOffInterruptedMessage(const QString& port, bool partSent)
{
    return QStringLiteral("The print to %1 was interrupted before the printer took all of it.\n").arg(port)
           + handOffEnd(partSent);
}

namespace {

// How soon the talk is told of a copy that has not ended yet (the printing window
// appears).
constexpr int PrintingWindowAfterMs = 150;

// Waits, letting the user interface work, until the device took every byte of
// `transfer`. From a short moment on the talk is told how far the copy is and may
// cancel it (the printing window offers Cancel); a device that takes no byte for
// the hand-off wait stops the copy.
HandOffResult awaitTransfer(const spool::TransferPtr& transfer, const QString& port, labels::PrintTalk& talk)
{
    const int stallMs = spool::HandOffWaitMs();
    QElapsedTimer started, sinceProgress;
    started.start();
    sinceProgress.start();
    qint64 lastTaken = transfer->taken();
    bool cancelled = false, stalled = false, told = false;
    // The loop ends as the copy ends (the transfer says so at once), on Cancel, or
    // when a look at the copy's progress finds the device stalled.
    QEventLoop loop;
    transfer->ended = [&loop] { loop.quit(); };
    QTimer look;
    look.setInterval(std::clamp(stallMs / 4, 1, 20));
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const qint64 taken = transfer->taken();
        if (taken != lastTaken) {
            lastTaken = taken;
            sinceProgress.restart();
        }
        if (told || started.elapsed() >= PrintingWindowAfterMs) {
            told = true;
            if (talk.handOffWaits(port, taken, transfer->size())) {
                cancelled = true;
                loop.quit();
                return;
            }
        }
        if (sinceProgress.elapsed() > stallMs) {
            stalled = true;
            loop.quit();
        }
    });
    // The talk no longer shows a wait once the copy is over, whichever way.
    const auto waitEnded = [&talk, &told] {
        if (told) talk.handOffEnded();
        told = false;
    };
    if (!transfer->finished()) {
        look.start();
        loop.exec();
        look.stop();
    }
    transfer->ended = nullptr;
    if (!transfer->finished()) {
        // Cancelled, stalled, or the wait ended from outside (the program is
        // closing): the copy stops here. What already went out may still print.
        transfer->cancel();
        transfer->wait(2000);
        waitEnded();
        const bool partSent = transfer->written() > 0;
        tell(talk,
             cancelled ? HandOffCancelledMessage(port, partSent)
             : stalled ? HandOffStalledMessage(port, (stallMs + 999) / 1000, partSent)
                       : HandOffInterruptedMessage(port, partSent),
             ui::Icon::Warning);
        if (partSent) return HandOffResult::InDoubt;
        return cancelled ? HandOffResult::Cancelled : HandOffResult::Failed;
    }
    waitEnded();
    // Let the end notice run so the keep-alive is dropped.
    QCoreApplication::processEvents();
    if (!transfer->succeeded()) {
        // A device error part way leaves what went out before it with the printer.
        const QString why = transfer->error().isEmpty() ? HandOffInterruptedMessage(port, transfer->written() > 0)
                                                         : transfer->error();
        tell(talk, why);
        return transfer->written() > 0 ? HandOffResult::InDoubt : HandOffResult::Failed;
    }
    return HandOffResult::HandedOn;
}

}  // namespace

HandOffResult FlushTempFileToPrinter(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                     QString* runPort)
{
    labels::PrintTalk& talk = talkOf(out);
    QString portName = tec.output.trimmed();
    if (portName.size() > 3 && lower3(portName) == QLatin1String("lpt")) {
        bool ask = false;
        try {
            // The setting holds for a whole sheet run: read once a run.
            const std::optional<QVariantList> row = RunLookups::firstRow(
                *MainConnection, QStringLiteral("SELECT SetatPrinting FROM tbl_Setting ORDER BY rowid LIMIT 1"), {});
            ask = row && values::FieldBool(row->value(0));
        } catch (const db::Error& e) {
            tell(talk, e.description());
            return HandOffResult::Failed;
        }
        if (ask) {
            if (runPort && !runPort->isEmpty()) {
                portName = *runPort;
                out.SelectedLptPort = *runPort;
            } else {
                const std::optional<QString> chosen = talk.choosePort();
                out.SelectedLptPort = chosen.value_or(QString());
                out.LptSelectCancelled = !chosen || chosen->isEmpty();
                if (out.LptSelectCancelled) {
                    out.SelectedLptPort.clear();
                    return HandOffResult::Cancelled;
                }
                portName = out.SelectedLptPort;
                if (runPort) *runPort = out.SelectedLptPort;
            }
        }
    }
    const int lpt = LptPortNumber(portName);
    if (lpt == 0 && lower3(tec.output) != QLatin1String("lpt")) return HandOffResult::NotNeeded;

    QFile file(spool::SpoolPath());
    if (!file.open(QIODevice::ReadOnly)) {
        tell(talk, file.errorString());
        return HandOffResult::Failed;
    }
    const QByteArray data = file.readAll();
    file.close();

    if (beforeCopy && !beforeCopy()) return HandOffResult::Failed;
    QString error;
    const spool::TransferPtr transfer = lpt ? spool::CopyToDevice(spool::LptDevicePath(lpt), data, &error)
                                            : spool::SubmitRawJob(spool::DefaultPrinterQueue(), data, &error);
    if (!transfer) {
        tell(talk, error);
        return HandOffResult::Failed;
    }
    return awaitTransfer(transfer, lpt ? QStringLiteral("Lpt%1").arg(lpt) : portName, talk);
}

HandOffResult FinishPrinterOutput(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                  QString* runPort)
{
    ClosePrinterPort(out);
    const HandOffResult result = FlushTempFileToPrinter(out, tec, beforeCopy, runPort);
    if (result == HandOffResult::NotNeeded || result == HandOffResult::HandedOn)
        runprogress::LabelsSent(jobLabels, out.SelectedLptPort.isEmpty() ? jobPort : out.SelectedLptPort, talkOf(out));
    jobLabels = 0;
    return result;
}

SheetRunPort::SheetRunPort(QString& port) : port(port) { port.clear(); }
SheetRunPort::~SheetRunPort() { port.clear(); }

QString GetWindowsPlatform() { return QStringLiteral("Unknow"); }

std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const OutputState& out)
{
    if (tec.output == QLatin1String("temp.tmp")) return std::nullopt;
    const QString prefix = QStringLiteral("DATA SEND TO ");
    if (form == NoticeForm::B) return prefix + tec.output.trimmed();
    if (out.LptSelectCancelled) return std::nullopt;
    return prefix + (out.SelectedLptPort.isEmpty() ? tec.output.trimmed() : out.SelectedLptPort);
}

void ShowSentNotice(NoticeForm form, const TecRow& tec, const OutputState& out)
{
    if (const auto text = SentNoticeText(form, tec, out)) ShowFrmMsgbox(*text);
}

void ShowFrmMsgbox(const QString& text)
{
    auto* box = windows::get<FrmMsgbox>(QStringLiteral("FrmMsgbox"));
    if (!box) return;
    box->LblMsgbox->setText(text);
    ui::runModal(box);
    windows::unload(QStringLiteral("FrmMsgbox"));
}
