#pragma once
// A device of the printer-language road: where a job's commands go and what
// becomes of them after the last one. The printer settings row TEC names one for
// the whole installation (OUTPUT); DeviceFor reads that setting once per job and
// gives the device, which opens the job's own PrinterJob. Everything after asks
// that job, not the setting's name.
//
// Each device lives in a file pair of its own beside this one (SerialDevice,
// ParallelDevice, FileDevice); Devices.cpp holds the one table that maps a setting
// to its device.
#include "OutputTypes.h"
#include "core/PrintTalk.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace road {

class PrinterJob;

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // Which of the printer page's connections shows this device chosen.
    enum class Connection { Serial, Parallel, File };
    virtual Connection connection() const = 0;

    // Whether `output` (the setting as stored, letter case and blanks around it
    // aside) names this device.
    virtual bool names(const QString& output) const = 0;
    // The one spelling the setting is stored in for what the user typed or chose
    // ("com2" -> "COM2"); empty when the text names no port of this device.
    virtual QString setting(const QString& typed) const = 0;

    // Opens the device for one job, which tells and asks through `talk` (any
    // failure told there). `readinessCheck`: a printer that can answer is asked
    // whether it is ready. Nothing when the job must end: nothing is then open.
    virtual std::unique_ptr<PrinterJob> open(const TecRow& tec, labels::PrintTalk& talk,
                                             bool readinessCheck) const = 0;
    // What the progress line names as the place the labels went to.
    virtual QString progressPlace(const TecRow& tec) const { return tec.output.trimmed(); }

    // The commands go straight to the printer as they are sent: it can be asked
    // for its status, and what went out before a failure may still print.
    virtual bool printsAsSent() const { return false; }
    // The job's commands wait in the spool file for a hand-off after the output is
    // closed; the labels count as sent only once it took them.
    virtual bool handsOn() const { return false; }
    // The sent notice is left out for this setting.
    virtual bool noticeLeftOut(const TecRow&) const { return false; }
};

// One job on its device, from the opening to the end of its hand-off: it holds
// what the job opened (the port, the spool file) and closes it itself, at close()
// or when it ends, whichever way the job ends.
class PrinterJob {
public:
    PrinterJob(const PrinterDevice& device, const TecRow& tec, labels::PrintTalk& talk)
        : device(device), talk(talk), place(device.progressPlace(tec))
    {
    }
    virtual ~PrinterJob() = default;
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    // Sends one command; false after the failure's description was told.
    virtual bool send(QString& text) = 0;
    // Asks the printer whether it is ready: only a printer that takes the commands
    // as they are sent (printsAsSent()) is asked; any other never answers.
    virtual bool ComPrinterResponds() { return false; }
    // Closes what the job opened; safe more than once.
    virtual void close() = 0;
    // The hand-off of the closed job (FlushTempFileToPrinter says what it does),
    // the port it chose kept in `port`; NotNeeded for a device that has none.
    virtual HandOffResult handOn(PortChoice& /*port*/, const TecRow& /*tec*/,
                                 const std::function<bool()>& /*beforeCopy*/, QString* /*runPort*/)
    {
        return HandOffResult::NotNeeded;
    }

    // After a failed send or close: what the job wrote before it may still print
    // or stay as the job's result (a serial line carried it; the file alone could
    // not be emptied of it), so the run is in doubt. A job whose output holds
    // nothing of it (a spool file still to be handed on) answers false.
    virtual bool outputMayHoldPart() const { return device.printsAsSent(); }

    const PrinterDevice& device;
    labels::PrintTalk& talk;   // what the job tells and asks through
    const QString place;       // where the progress line says the labels went
    int labelsWaiting = 0;     // labels sent into the spool file, not yet handed on
    bool closeFailed = false;  // the close failed (told): the job ends there
};

// Tells `message` through `talk` as one problem.
void Tell(labels::PrintTalk& talk, const QString& message, ui::Icon icon = ui::Icon::None);

// The sentence a failed send or hand-off ends with: what became of the job,
// whether some of it went out (`partSent`) or none.
QString FailureEnd(bool partSent);

// The device the printer setting names.
const PrinterDevice& DeviceFor(const QString& output);

// The folders of the databases the program works on, where no port's device may
// stand: every member of the staff group may put a file or a link there.
QStringList DataFolders();

}  // namespace road
