/*
 * Composes a run of labels and hands them one by one to a label output, while the shared label job
 * decides when their history is reserved and written. PrintDrawnLabels picks the printer and calls
 * RunDrawnLabels, whose DrawnBackend is driven by RunLabelJob: compose first, then hand. The
 * back-end gathers job ids and the error text on the way, and both are copied into the result
 * afterwards.
 */
#include "DrawnRun.h"

#include "core/Activity.h"
#include "core/RunProgress.h"
#include "platform/printers/Printers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>

namespace drawn {

Hourglass::Hourglass()
{
    if (qGuiApp) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        held = true;
    }
}

Hourglass::~Hourglass() { release(); }

void Hourglass::release()
{
    // Qt stacks override cursors, so one restore must match one set. Clearing the flag makes the
    // destructor do nothing after an early release on a failure.
    if (!held) return;
    held = false;
    QGuiApplication::restoreOverrideCursor();
}

std::optional<labels::Problem> NoLabelPrinter(const QString& sizeTag)
{
    if (printers::SelectLabelPrinter(sizeTag)) return std::nullopt;
    return labels::Problem{"Printer not exist", {}, "printer error"};
}

labels::Problems PrintErrorProblems(const QString& description)
{
    return {{"print error,please check!", {}, "print error"}, {description, {}, "print error"}};
}

DrawnBackend::DrawnBackend(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                           Hourglass& hourglass)
    : layout(layout), values(labels), output(output), hourglass(hourglass)
{
}

labels::Composed DrawnBackend::compose()
{
    drawn = ComposeLabels(layout, values, &error);
    if (error.isEmpty()) return {};
    hourglass.release();
    return {false, PrintErrorProblems(error)};
}

labels::HandOff DrawnBackend::hand(const std::function<bool()>& take)
{
    // This reserves the run's history, so it must come before the first label is handed over. On a
    // refusal the hand-off returns empty, because RunLabelJob adds the message itself.
    if (!take()) {
        hourglass.release();
        return {};
    }
    // Told of the whole run, the output draws its labels together.
    output.begin(drawn);
    for (qsizetype k = 0; k < drawn.size(); ++k) {
        const Handed handed = output.hand(drawn[k]);
        if (!handed.taken()) {
            // The index of the refused label is also the number taken before it: a refusal at k =
            // 2 of 5 tells "Label 3 of 5" and returns 2 taken, so RunLabelJob writes the history
            // for 2 labels.
            error = QString("Label %1 of %2 was not printed: %3")
                        .arg(k + 1)
                        .arg(drawn.size())
                        .arg(handed.error.isEmpty() ? QString("the printer did not take it.") : handed.error);
            hourglass.release();
            return {int(k), true, 0, PrintErrorProblems(error)};
        }
        jobIds.append(handed.jobId);
    }
    return {int(drawn.size()), false};
}

DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                              labels::PrintTalk& talk, const DrawnHistory& history)
{
    RunGuard guard(RunGuard::WithinRun);
    Hourglass hourglass;
    DrawnBackend backend(layout, labels, output, hourglass);
    // The labels taken are counted on the run's own progress line.
    runprogress::JobBegins(talk);
    output.progressTo(&talk);
    // The output belongs to the caller and may outlive the talk, so its pointer is cleared on
    // every way out, exceptions included.
    const auto untold = qScopeGuard([&output] { output.progressTo(nullptr); });
    const labels::LabelJobResult job = labels::RunLabelJob(backend, talk, history);
    DrawnRunResult result;
    result.printed = job.taken;
    result.jobIds = backend.jobIds;
    result.error = backend.error;
    result.recorded = job.recorded;
    result.status = job.status;
    result.problems = job.problems;
    return result;
}

DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout, const QList<LabelValues>& labels,
                                labels::PrintTalk& talk, const DrawnHistory& history)
{
    if (const auto missing = NoLabelPrinter(sizeTag)) {
        DrawnRunResult result;
        result.status = labels::PrintEnd::NotPrinted;
        result.error = missing->message;
        result.problems = {*missing};
        return result;
    }
    // NoLabelPrinter has just made the matching printer current, so the order of these two steps
    // matters.
    PrinterOutput output(printers::CurrentPrinter());
    return RunDrawnLabels(layout, labels, output, talk, history);
}

}  // namespace drawn
