#pragma once
// A device of the printer-language road: where a job's commands go and what
// becomes of them after the last one. The printer settings row TEC names one for
// the whole installation (OUTPUT); DeviceFor reads that setting once per job and
// gives the device, and everything after asks the device, not the setting's name.
//
// Each device lives in a file of its own beside this one (SerialDevice,
// ParallelDevice, FileDevice); Devices.cpp holds the one table that maps a setting
// to its device.
#include "core/OutputRoad.h"

#include <QString>
#include <functional>

namespace road {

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

    // Opens the device for the job `out` (its talk tells any failure) and sets the
    // job's OutputKind. `lptKind`: the job names a parallel output "lpt".
    // `readinessCheck`: a printer that can answer is asked whether it is ready.
    // False when the job must end: nothing is then open.
    virtual bool open(OutputState& out, const TecRow& tec, bool lptKind, bool readinessCheck) const = 0;
    // Sends one command; false after the failure's description was told.
    virtual bool send(OutputState& out, QString& text) const = 0;
    // What the progress line names as the place the labels went to.
    virtual QString progressPlace(const TecRow& tec) const { return tec.output.trimmed(); }

    // The commands go straight to the printer as they are sent: it can be asked
    // for its status, and what went out before a failure may still print.
    virtual bool printsAsSent() const { return false; }
    // The job's commands wait in the spool file for a hand-off after the output is
    // closed; the labels count as sent only once it took them.
    virtual bool handsOn() const { return false; }
    // The hand-off of the closed job (FlushTempFileToPrinter says what it does);
    // NotNeeded for a device that has none.
    virtual HandOffResult handOn(OutputState&, const TecRow&, const std::function<bool()>&, QString*) const
    {
        return HandOffResult::NotNeeded;
    }
    // The sent notice is left out for this setting.
    virtual bool noticeLeftOut(const TecRow&) const { return false; }
};

// The talk a job's output tells and asks through: its own, else the program's boxes.
labels::PrintTalk& TalkOf(const OutputState& out);
// Tells `message` through `talk` as one problem.
void Tell(labels::PrintTalk& talk, const QString& message, ui::Icon icon = ui::Icon::None);

// The device the printer setting names.
const PrinterDevice& DeviceFor(const QString& output);
// The device a job opened; the parallel road's while none is open, as a job that
// opened nothing writes only to the spool file it does not have.
const PrinterDevice& DeviceOf(const OutputState& out);

}  // namespace road
