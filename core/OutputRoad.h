#pragma once
// The printer-language output road. Every print or reprint job of the label
// windows goes the same way: open the output (OpenPrinterOutput), send each
// command (SendPrinterData), close it (ClosePrinterPort), hand the spool file on
// (FlushTempFileToPrinter) and show the sent notice. The printer settings row TEC
// names the device for the whole installation: a serial port "COMn", a parallel
// port "Lpt1".."Lpt4" (or another "lpt" value: the default printer) through the
// spool file temp.tmp, or the spool file alone ("temp.tmp"). Each device is a
// back-end of its own (core/devices), chosen once from the setting when a job
// opens its output, which opens the job on it; what follows asks that job and its
// device, never the setting's name.
//
// Port names compare without regard to case or blanks around them, and a serial
// port's number is the whole number after "COM"; how numbers map to devices:
// platform/serial and platform/spool. Every failure tells one message and leaves
// nothing open.
//
// The road shows no box of its own: what a job's output tells and asks (a failure,
// the not-ready question, the port choice, a hand-off that waits, the progress
// line) goes through the talk every job is given (OutputState::talk).
#include "core/PrintTalk.h"
#include "devices/OutputTypes.h"
#include "devices/ParallelDevice.h"
#include "devices/SerialDevice.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The output of one printer-language job: the talk it tells and asks through, the
// device it opened (which holds the port or the spool file until it closes them
// itself), and the parallel port chosen (or reused) for it. Each job has its own,
// so an old cancel or port never changes a later job.
struct OutputState : PortChoice {
    explicit OutputState(labels::PrintTalk& talk);
    ~OutputState();
    OutputState(const OutputState&) = delete;
    OutputState& operator=(const OutputState&) = delete;

    labels::PrintTalk& talk;
    std::unique_ptr<road::PrinterJob> job;  // from the opening to the end of the job; none when nothing opened
};

// The first TEC row (insertion order), or nothing when the table is empty.
std::optional<TecRow> ReadTecRow();

// Opens the device the row names (road::DeviceFor) for the job `out`. With
// `readinessCheck` and TEC.CheckCom it asks a serial printer for its status until
// it answers or the user declines "The Printer Not Ready,Are You Retry? ". False
// when the job must end: nothing is then open, and any message has been told.
bool OpenPrinterOutput(OutputState& out, const TecRow& tec, bool readinessCheck = true);

// Sends one command of the job `out`: on "com" in pieces of the port's output buffer, each waiting
// (a bounded time) until the port has drained, leaving `text` empty; otherwise
// appended to the spool file as ANSI bytes. False after the failure's description
// was told: the job must end (and close its output). The labels that reached the
// serial port or the file are told as the progress line.
bool SendPrinterData(OutputState& out, QString& text);

// Closes whatever the job opened: the printer port, the spool file. Safe to call
// on every path, more than once; the job's device closes it itself in any case
// when the job ends.
void ClosePrinterPort(OutputState& out);

// Hands the job's spool file to the parallel port the row names (asking the job's talk
// to choose it when tbl_Setting.SetatPrinting is on, or reusing the sheet run's port),
// or to the default printer for other "lpt" values; nothing for serial and file
// outputs, or a job that opened nothing. A reused port counts as this job's choice
// (SelectedLptPort), so the sent notice names it. A job that prints a row of a sheet
// run passes the run's RememberedLptPort (`runPort`), which keeps the port it was
// asked for for the run's later rows.
//
// `beforeCopy` runs once the port is settled, just before the first byte goes to
// the device; when it returns false the hand-off ends as Failed (it has said why
// in its own way). The hand-off then waits until the device took every byte: while
// it waits the job's talk is told how far the copy is and may cancel it (the
// program's and the label windows' talks show the printing window, frmPrinting,
// with Cancel). HandedOn
// only when everything was taken. Cancelled after the port choice was cancelled
// (no message) or a copy was cancelled before any byte went out; Failed after a
// message told (a device that cannot be opened, a failed copy, or a device that took no
// byte for spool::HandOffWaitMs()) with nothing gone out; InDoubt after the same
// once part of the copy went out. A copy that is cancelled or fails is stopped:
// nothing more of it reaches the printer.
HandOffResult FlushTempFileToPrinter(OutputState& out, const TecRow& tec,
                                     const std::function<bool()>& beforeCopy = {}, QString* runPort = nullptr);

// The end of a job's output: ClosePrinterPort, then FlushTempFileToPrinter; the
// labels of a spool file that went out are told as the progress line. A close
// that failed ends it there (Failed, or InDoubt where what the output holds is
// the job's result).
HandOffResult FinishPrinterOutput(OutputState& out, const TecRow& tec,
                                  const std::function<bool()>& beforeCopy = {}, QString* runPort = nullptr);

// Holds a sheet run's RememberedLptPort for the run's length: the port asked at its
// first printed row, reused by the rows after it, and forgotten when the run starts
// and whenever it ends, so no run takes another's choice.
class SheetRunPort {
public:
    explicit SheetRunPort(QString& port);
    ~SheetRunPort();
    SheetRunPort(const SheetRunPort&) = delete;
    SheetRunPort& operator=(const SheetRunPort&) = delete;

private:
    QString& port;
};

// The platform family the old interpreter choice depended on; always "Unknow"
// here, since the hand-off needs no interpreter.
QString GetWindowsPlatform();

// The two forms of the sent notice of a job on `device`. A: "DATA SEND TO " and the port
// chosen in this job, else the output; left out for "temp.tmp" and after a cancelled choice.
// B: "DATA SEND TO " and the output; left out for "temp.tmp".
enum class NoticeForm { A, B };
// The notice text, or nothing when the form leaves the notice out.
std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const road::PrinterDevice& device,
                                      const PortChoice& port);
// The notice of the job `out`, as its device says; nothing for a job that opened nothing.
std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const OutputState& out);
void ShowSentNotice(NoticeForm form, const TecRow& tec, const OutputState& out);
// Shows FrmMsgbox with `text`, modally; it closes itself after about 150 ms.
void ShowFrmMsgbox(const QString& text);
