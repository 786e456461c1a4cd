#include "LabelOutput.h"

#include "core/RunProgress.h"
#include "platform/printers/Printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace drawn {

QByteArray LabelPdf(const DrawnLabel& label)
{
    printers::LabelPage page(label.pageMm, label.title);
    PaintLabel(page.painter(), page.dotsPerMm(), label);
    return page.finish();
}

bool PrinterOutput::roomForOneMore()
{
    if (pending.size() < window) return true;
    QElapsedTimer stalled;
    stalled.start();
    for (;;) {
        const qsizetype before = pending.size();
        pending = printers::ActiveJobs(queue, pending);
        if (pending.size() < window) return true;
        if (pending.size() < before) stalled.restart();
        if (stalled.elapsed() >= stallMs) return false;
        QThread::msleep(100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

PrinterOutput::PrinterOutput(QString queue, int window, int stallMs)
    : queue(std::move(queue)), window(window), stallMs(stallMs)
{
    runprogress::JobBegins();
}

Handed PrinterOutput::hand(const DrawnLabel& label)
{
    const QByteArray pdf = LabelPdf(label);
    if (!roomForOneMore())
        return {0, QStringLiteral("the printer took none of the %1 labels before it for %2 seconds.")
                       .arg(pending.size())
                       .arg(stallMs / 1000)};
    const printers::JobResult job = printers::SubmitPdf(queue, label.title, pdf);
    if (job.taken()) {
        pending.append(job.id);
        runprogress::LabelsSent(1, queue);
    }
    return {job.id, job.taken() ? QString() : job.error};
}

}  // namespace drawn
