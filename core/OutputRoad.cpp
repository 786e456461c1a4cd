/*
 * Takes a print job from the opening of its device to the sent notice. OutputState carries the job
 * between the calls: open it, send the commands, then finish, which closes the output before
 * handing it on. Labels are counted as commands are sent and are told at once or held in
 * labelsWaiting until the hand-off, depending on the device. The notice comes last, since it may
 * name a port that was chosen only during the hand-off.
 */
#include "OutputRoad.h"

#include "FrmMsgbox.h"
#include "Connections.h"
#include "RunLookups.h"
#include "RunProgress.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "devices/PrinterDevice.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QLabel>

OutputState::OutputState(labels::PrintTalk& talk) : talk(talk) {}
OutputState::~OutputState() = default;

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
    // The indexes follow the column order of the SELECT above, so a change to one needs the same
    // change in the other.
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

bool OpenPrinterOutput(OutputState& out, const TecRow& tec, bool readinessCheck)
{
    // A job opened before on this output ends first, closing what it held.
    out.job.reset();
    const road::PrinterDevice& device = road::DeviceFor(tec.output);
    runprogress::JobBegins(out.talk);
    out.job = device.open(tec, out.talk, readinessCheck);
    return out.job != nullptr;
}

bool SendPrinterData(OutputState& out, QString& text)
{
    if (text.isEmpty()) return true;
    if (!out.job) {
        road::Tell(out.talk, QStringLiteral("File not open"));
        return false;
    }
    road::PrinterJob& job = *out.job;
    // Counted before the send, because sending may empty `text`.
    const int labels = runprogress::IssuedLabels(text);
    if (!job.send(text)) return false;
    // The serial port and the file have the labels once they are sent; the spool
    // file's go with its hand-off.
    if (job.device.handsOn())
        job.labelsWaiting += labels;
    else
        runprogress::LabelsSent(labels, job.place, out.talk);
    return true;
}

void ClosePrinterPort(OutputState& out)
{
    // The job object is kept after the close: the hand-off, the label count and the notice still
    // ask it.
    if (out.job) out.job->close();
}

HandOffResult FlushTempFileToPrinter(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                     QString* runPort)
{
    if (!out.job) return HandOffResult::NotNeeded;
    return out.job->handOn(out, tec, beforeCopy, runPort);
}

HandOffResult FinishPrinterOutput(OutputState& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                                  QString* runPort)
{
    ClosePrinterPort(out);
    // A spool file whose close failed may not hold the whole job: it is not
    // handed on (the close told why).
    if (out.job && out.job->closeFailed)
        return out.job->outputMayHoldPart() ? HandOffResult::InDoubt : HandOffResult::Failed;
    const HandOffResult result = FlushTempFileToPrinter(out, tec, beforeCopy, runPort);
    if (!out.job) return result;
    road::PrinterJob& job = *out.job;
    // Waiting labels are told only when the output went out or needed no hand-off. With 3 waiting
    // and a cancelled copy, none are told.
    if (result == HandOffResult::NotNeeded || result == HandOffResult::HandedOn)
        runprogress::LabelsSent(job.labelsWaiting, out.SelectedLptPort.isEmpty() ? job.place : out.SelectedLptPort,
                                out.talk);
    // Cleared whatever the result, so finishing the same job a second time does not tell its
    // labels twice.
    job.labelsWaiting = 0;
    return result;
}

// Works on the run's own string, which must outlive this object. The destructor clears it on every
// way out of the run's scope, an exception included.
SheetRunPort::SheetRunPort(QString& port) : port(port) { port.clear(); }
SheetRunPort::~SheetRunPort() { port.clear(); }

QString GetWindowsPlatform() { return QStringLiteral("Unknow"); }

// With the output " Lpt1 " and "Lpt2" chosen for the job, form A gives "DATA SEND TO Lpt2" and
// form B "DATA SEND TO Lpt1". A cancelled choice silences form A only; B never looks at the port.
std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const road::PrinterDevice& device,
                                      const PortChoice& port)
{
    if (device.noticeLeftOut(tec)) return std::nullopt;
    const QString prefix = QStringLiteral("DATA SEND TO ");
    if (form == NoticeForm::B) return prefix + tec.output.trimmed();
    if (port.LptSelectCancelled) return std::nullopt;
    return prefix + (port.SelectedLptPort.isEmpty() ? tec.output.trimmed() : port.SelectedLptPort);
}

std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const OutputState& out)
{
    if (!out.job) return std::nullopt;
    // `out` is passed a second time as the PortChoice it derives from, which holds the chosen port
    // and the cancel.
    return SentNoticeText(form, tec, out.job->device, out);
}

void ShowSentNotice(NoticeForm form, const TecRow& tec, const OutputState& out)
{
    if (const auto text = SentNoticeText(form, tec, out)) ShowFrmMsgbox(*text);
}

void ShowFrmMsgbox(const QString& text)
{
    // The registry hands out the window and takes it back by the same name. The text is set before
    // the modal run, which holds this call until the box has closed; without a box the notice is
    // skipped.
    auto* box = windows::get<FrmMsgbox>(QStringLiteral("FrmMsgbox"));
    if (!box) return;
    box->LblMsgbox->setText(text);
    ui::runModal(box);
    windows::unload(QStringLiteral("FrmMsgbox"));
}
