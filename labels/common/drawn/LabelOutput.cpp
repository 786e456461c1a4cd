#include "LabelOutput.h"

#include "core/RunProgress.h"
#include "platform/printers/Printers.h"

namespace drawn {

QByteArray LabelPdf(const DrawnLabel& label)
{
    printers::LabelPage page(label.pageMm, label.title);
    PaintLabel(page.painter(), page.dotsPerMm(), label);
    return page.finish();
}

Handed PrinterOutput::hand(const DrawnLabel& label)
{
    const printers::JobResult job = printers::SubmitPdf(queue, label.title, LabelPdf(label));
    if (job.taken()) runprogress::LabelsSent(1, queue);
    return {job.id, job.taken() ? QString() : job.error};
}

}  // namespace drawn
