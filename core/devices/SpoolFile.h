#pragma once
// The spool file temp.tmp as the devices that write their commands into it use
// it: made afresh for each job, written as ANSI bytes, closed by the job.
#include "PrinterDevice.h"

#include <QFile>
#include <memory>

namespace road {

// A job whose commands go into the spool file: it makes the file afresh when it
// opens (owner and group only; a link planted under its name is replaced, never
// written through), appends each command, and closes the file at close() or when
// it ends.
class SpoolJob : public PrinterJob {
public:
    using PrinterJob::PrinterJob;
    ~SpoolJob() override { SpoolJob::close(); }
    // Makes the job's spool file; false after the reason was told.
    bool openSpool();
    bool send(QString& text) override;
    void close() override;

private:
    std::unique_ptr<QFile> file;
};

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
