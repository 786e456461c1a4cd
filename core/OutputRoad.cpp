#include "OutputRoad.h"

#include "FrmMsgbox.h"
#include "Connections.h"
#include "RunLookups.h"
#include "RunProgress.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "devices/PrinterDevice.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QLabel>

namespace {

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

// The labels of the job now open and its port, credited to the run once the output was taken.
static int jobLabels = 0;
static QString jobPort;

bool OpenPrinterOutput(OutputState& out, const TecRow& tec, bool lptKind, bool readinessCheck)
{
    jobLabels = 0;
    const road::PrinterDevice& device = road::DeviceFor(tec.output);
    jobPort = device.progressPlace(tec);
    runprogress::JobBegins();
    if (!device.open(out, tec, lptKind, readinessCheck)) return false;
    out.device = &device;
    return true;
}

bool SendPrinterData(OutputState& out, QString& text)
{
    if (text.isEmpty()) return true;
    const int labels = runprogress::IssuedLabels(text);
    const road::PrinterDevice& device = road::DeviceOf(out);
    if (!device.send(out, text)) return false;
    // The serial port and the file have the labels once they are sent; the spool
    // file's go with its hand-off.
    if (device.handsOn())
        jobLabels += labels;
    else
        runprogress::LabelsSent(labels, jobPort, road::TalkOf(out));
    return true;
}

void ClosePrinterPort(OutputState& out)
{
    serial::printerPort().close();
    closeSpool(out);
}

HandOffResult FlushTempFileToPrinter(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                     QString* runPort)
{
    return road::DeviceFor(tec.output).handOn(out, tec, beforeCopy, runPort);
}

HandOffResult FinishPrinterOutput(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                  QString* runPort)
{
    ClosePrinterPort(out);
    const HandOffResult result = FlushTempFileToPrinter(out, tec, beforeCopy, runPort);
    if (result == HandOffResult::NotNeeded || result == HandOffResult::HandedOn)
        runprogress::LabelsSent(jobLabels, out.SelectedLptPort.isEmpty() ? jobPort : out.SelectedLptPort,
                                road::TalkOf(out));
    jobLabels = 0;
    return result;
}

SheetRunPort::SheetRunPort(QString& port) : port(port) { port.clear(); }
SheetRunPort::~SheetRunPort() { port.clear(); }

QString GetWindowsPlatform() { return QStringLiteral("Unknow"); }

std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const OutputState& out)
{
    if (road::DeviceFor(tec.output).noticeLeftOut(tec)) return std::nullopt;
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
