#pragma once
// The output seam of the print job: where the commands of a printer-language job
// go. The job runs the engine steps on it in this order: OpenPrinterOutput, the
// status questions and SendPrinterData of every command, then
// FinishPrinterOutput (ClosePrinterPort, then FlushTempFileToPrinter). The road
// back-end is today's port, spool file and file output (core/OutputRoad); a test
// back-end takes the commands without a device. The label job (LabelJob.h) runs
// it as its printer-language back-end; the drawn back-end hands pages in
// millimetres to drawn::LabelOutput (labels/common/drawn), one page per job.
#include "core/OutputRoad.h"
#include "core/devices/PrinterDevice.h"

#include <QString>
#include <functional>
#include <optional>

namespace labels {

class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    // Opens the output the settings name for a job that tells and asks through
    // `talk`; false when the job must end (any message told).
    virtual bool OpenPrinterOutput(const TecRow& tec, PrintTalk& talk, bool readinessCheck) = 0;
    // The device of the open output (what its commands reach, whether it hands on).
    virtual const road::PrinterDevice& device() const = 0;
    // Asks a serial printer for its status; true when it answered.
    virtual bool ComPrinterResponds() = 0;
    // Sends one command; false after a failure (its message told).
    virtual bool SendPrinterData(QString& command) = 0;
    // Closes whatever the job opened; safe on every path, more than once.
    virtual void ClosePrinterPort() = 0;
    // After a failed send or close: what went out before it may still print, or
    // stays as the job's result.
    virtual bool OutputMayHoldPart() const { return device().printsAsSent(); }
    // The close of the output failed (its message told).
    virtual bool OutputFailedAtClose() const { return false; }
    // Closes the output and hands the spool file on (`beforeCopy` runs just before
    // the first byte goes to the device; `runPort`: the job prints a row of a sheet
    // run, whose later rows go to the parallel port it holds or is chosen now).
    virtual HandOffResult FinishPrinterOutput(const TecRow& tec, const std::function<bool()>& beforeCopy,
                                              QString* runPort) = 0;
    // The sent notice of the job that went out, in `form`; nothing when the form
    // leaves it out. A back-end without the road chose no port.
    virtual std::optional<QString> SentNotice(NoticeForm form, const TecRow& tec) const
    {
        return SentNoticeText(form, tec, device(), PortChoice{});
    }
};

// Today's printer-language road: the serial port, the spool file with its
// hand-off to a parallel port or the default printer, or the file alone.
class RoadOutput : public CommandOutput {
public:
    bool OpenPrinterOutput(const TecRow& tec, PrintTalk& talk, bool readinessCheck) override;
    const road::PrinterDevice& device() const override;
    bool ComPrinterResponds() override;
    bool SendPrinterData(QString& command) override;
    void ClosePrinterPort() override;
    bool OutputMayHoldPart() const override;
    bool OutputFailedAtClose() const override;
    HandOffResult FinishPrinterOutput(const TecRow& tec, const std::function<bool()>& beforeCopy,
                                      QString* runPort) override;
    std::optional<QString> SentNotice(NoticeForm form, const TecRow& tec) const override;

    // The output of the job last opened: what the road opened for it and the port
    // chosen for it. Each job starts a new one.
    std::optional<OutputState> state;
};

}  // namespace labels
