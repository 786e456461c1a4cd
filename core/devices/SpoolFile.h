#pragma once
// The spool file temp.tmp as the devices that write their commands into it use
// it: made afresh for each job, written as ANSI bytes, closed by the job.
#include "PrinterDevice.h"

#include <QString>
#include <memory>

namespace road {

// A job whose commands go into the spool file: it makes the file afresh when it
// opens (owner and group only; a link planted under its name is replaced, never
// written through), appends each command, and closes the file at close() or when
// it ends.
//
// Each command is written straight to the file, with no buffer of the program's
// own that a later flush or close could write again after a failure. A write that
// fails ends the job with nothing more written: the file is emptied of the job
// and closed, so it holds nothing of it; should the file not let itself be
// emptied, the job says so, and where the file is the job's result (the file
// alone) what it may hold of it counts as printed (outputMayHoldPart).
class SpoolJob : public PrinterJob {
public:
    using PrinterJob::PrinterJob;
    ~SpoolJob() override { SpoolJob::close(); }
    // Makes the job's spool file; false after the reason was told.
    bool openSpool();
    bool send(QString& text) override;
    void close() override;
    bool outputMayHoldPart() const override { return mayHoldPart; }

private:
    // Ends the job after the failed write or close whose error is `error`; told.
    void stop(int error, bool closing);
    int fd = -1;
    qint64 written = 0;  // bytes the file took
    bool mayHoldPart = false;
};

// Messages of a spool file that failed the job: `why` the system's description.
// `handsOn`: the file was still to be handed to the printer; `emptied`: it holds
// nothing of the job now.
QString SpoolWriteFailedMessage(const QString& path, const QString& why, bool handsOn, bool emptied);

// Opens a job of the spool file's kind `Job` on `device`; nothing after the reason
// the spool file could not be made was told.
template <class Job>
std::unique_ptr<PrinterJob> OpenSpoolJob(const PrinterDevice& device, const TecRow& tec, labels::PrintTalk& talk)
{
    auto job = std::make_unique<Job>(device, tec, talk);
    if (!job->openSpool()) return nullptr;
    return job;
}

}  // namespace road
