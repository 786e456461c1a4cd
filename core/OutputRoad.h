#pragma once
// The printer-language output road. Every print or reprint job of the label
// windows goes the same way: open the output (OpenPrinterOutput), send each
// command (SendPrinterData), close it (ClosePrinterPort), hand the spool file on
// (FlushTempFileToPrinter) and show the sent notice. The printer settings row TEC
// names the device for the whole installation: a serial port "COMn", a parallel
// port "Lpt1".."Lpt4" (or another "lpt" value: the default printer) through the
// spool file temp.tmp, or the spool file alone ("temp.tmp"). Each device is a
// back-end of its own (core/devices), chosen once from the setting when a job
// opens its output; what follows asks the device, never the setting's name.
//
// Port names compare without regard to case or blanks around them, and a serial
// port's number is the whole number after "COM"; how numbers map to devices:
// platform/serial and platform/spool. Every failure tells one message and leaves
// nothing open.
//
// The road shows no box of its own: what a job's output tells and asks (a failure,
// the not-ready question, the port choice, a hand-off that waits, the progress
// line) goes through the job's PrintTalk (OutputState::talk), the program's boxes
// when it has none.
#include "core/PrintTalk.h"

#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace road { class PrinterDevice; }

// The one TEC row, as a job reads it once when it starts.
struct TecRow {
    QString printer;   // resolution: "300DPI" or "200DPI"
    QString output;    // as stored: "COM1", "Lpt1", "Temp.tmp", ...
    QString baud;
    bool checkCom = false;
    QString density, sensor, mode, speed, ribbon;
};

// The output state of one printer-language job: what it opened and the parallel
// port chosen (or reused) for it. Each job has its own, so an old cancel or port
// never changes a later job.
struct OutputState {
    QString OutputKind;                  // "com", "file", "lpt" or "" (the parallel road)
    const road::PrinterDevice* device = nullptr;  // the device the job opened
    std::unique_ptr<QFile> OutputFile;   // the spool file while the job writes it
    QString SelectedLptPort;             // the port chosen or reused in this job
    bool LptSelectCancelled = false;     // the port choice was cancelled
    labels::PrintTalk* talk = nullptr;   // what the job tells and asks through; none: the program's boxes
};

// The first TEC row (insertion order), or nothing when the table is empty.
std::optional<TecRow> ReadTecRow();

// The serial port number of an output value ("COM10" -> 10); 0 when the value is
// not "COM" followed by a number.
int SerialPortNumber(const QString& output);
// 1 to 4 for "Lpt1".."Lpt4" in any case and with blanks around, else 0.
int LptPortNumber(const QString& name);

// Opens the device the row names (road::DeviceFor) and sets the job's OutputKind ("com", "file", or ""
// for the parallel road; "lpt" instead of "" when `lptKind`). With `readinessCheck` and
// TEC.CheckCom it asks a serial printer for its status until it answers or the user
// declines "The Printer Not Ready,Are You Retry? ". False when the job must end:
// nothing is then open, and any message has been told.
bool OpenPrinterOutput(OutputState& out, const TecRow& tec, bool lptKind = false, bool readinessCheck = true);

// Opens the program's printer port with a port number and "9600,N,8,1" settings.
// False after the failure's description was told.
bool OpenComPort(int portNumber, const QString& settings, labels::PrintTalk& talk = labels::ProgramTalk());

// Sends the status question "{WS|}" and a carriage return and waits a bounded time
// for the answer, which it takes out of the buffer; true when that answer has 13
// characters or more. A failure tells its description and counts as no answer.
bool ComPrinterResponds(labels::PrintTalk& talk = labels::ProgramTalk());

// Sends one command of the job `out`: on "com" in pieces of the port's output buffer, each waiting
// (a bounded time) until the port has drained, leaving `text` empty; otherwise
// appended to the spool file as ANSI bytes. False after the failure's description
// was told: the job must end (and close its output). The labels that reached the
// serial port or the file are told as the progress line.
bool SendPrinterData(OutputState& out, QString& text);

// Closes whatever the job opened: the printer port, the spool file. Safe to call
// on every path, more than once.
void ClosePrinterPort(OutputState& out);

// InDoubt: the copy stopped (cancelled, the device took no data for the wait, a
// device error, the wait ended from outside) after part of it had gone out, so
// the printer may still print it: the run is recorded as printed and the user
// told which pieces to check (its message told, the pieces left to the job).
enum class HandOffResult { NotNeeded, HandedOn, Cancelled, Failed, InDoubt };
// Hands the spool file to the parallel port the row names (asking the job's talk
// to choose it when tbl_Setting.SetatPrinting is on, or reusing the sheet run's port),
// or to the default printer for other "lpt" values; nothing for serial and file
// outputs. A reused port counts as this job's choice (SelectedLptPort), so the
// sent notice names it. A job that prints a row of a sheet run passes the run's
// RememberedLptPort (`runPort`), which keeps the port it was asked for for the
// run's later rows.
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
// labels of a spool file that went out are told as the progress line.
HandOffResult FinishPrinterOutput(OutputState& out, const TecRow& tec,
                                  const std::function<bool()>& beforeCopy = {}, QString* runPort = nullptr);

// Messages of a hand-off that did not end with every byte taken.
// `partSent`: part of the copy had gone out (the job then names the pieces).
QString HandOffCancelledMessage(const QString& port, bool partSent = false);
QString HandOffStalledMessage(const QString& port, int seconds, bool partSent = false);
QString HandOffInterruptedMessage(const QString& port, bool partSent = false);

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

// The two forms of the sent notice of the job `out`. A: "DATA SEND TO " and the port
// chosen in this job, else the output; left out for "temp.tmp" and after a cancelled choice.
// B: "DATA SEND TO " and the output; left out for "temp.tmp".
enum class NoticeForm { A, B };
// The notice text, or nothing when the form leaves the notice out.
std::optional<QString> SentNoticeText(NoticeForm form, const TecRow& tec, const OutputState& out);
void ShowSentNotice(NoticeForm form, const TecRow& tec, const OutputState& out);
// Shows FrmMsgbox with `text`, modally; it closes itself after about 150 ms.
void ShowFrmMsgbox(const QString& text);
