#include "DrawnRun.h"

#include "core/Activity.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QCursor>
#include <QGuiApplication>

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
    if (!held) return;
    held = false;
    QGuiApplication::restoreOverrideCursor();
}

bool ChooseLabelPrinter(const QString& sizeTag)
{
    if (printers::SelectLabelPrinter(sizeTag)) return true;
    ui::MsgBox("Printer not exist", ui::Buttons::Ok, ui::Icon::None, "printer error");
    return false;
}

namespace {
void showPrintError(Hourglass& hourglass, const QString& description)
{
    hourglass.release();
    ui::MsgBox("print error,please check!", ui::Buttons::Ok, ui::Icon::None, "print error");
    ui::MsgBox(description, ui::Buttons::Ok, ui::Icon::None, "print error");
}
}  // namespace

DrawnBackend::DrawnBackend(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                           Hourglass& hourglass)
    : layout(layout), values(labels), output(output), hourglass(hourglass)
{
}

bool DrawnBackend::compose()
{
    drawn = ComposeLabels(layout, values, &error);
    if (error.isEmpty()) return true;
    showPrintError(hourglass, error);
    return false;
}

labels::HandOff DrawnBackend::hand(const std::function<bool()>& take)
{
    if (!take()) {
        hourglass.release();
        return {};
    }
    for (qsizetype k = 0; k < drawn.size(); ++k) {
        const Handed handed = output.hand(drawn[k]);
        if (!handed.taken()) {
            error = QString("Label %1 of %2 was not printed: %3")
                        .arg(k + 1)
                        .arg(drawn.size())
                        .arg(handed.error.isEmpty() ? QString("the printer did not take it.") : handed.error);
            showPrintError(hourglass, error);
            return {int(k), true};
        }
        jobIds.append(handed.jobId);
    }
    return {int(drawn.size()), false};
}

DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                              const DrawnHistory& history)
{
    RunGuard guard;
    Hourglass hourglass;
    DrawnBackend backend(layout, labels, output, hourglass);
    const labels::LabelJobResult job = labels::RunLabelJob(backend, history);
    DrawnRunResult result;
    result.printed = job.taken;
    result.jobIds = backend.jobIds;
    result.error = backend.error;
    result.recorded = job.recorded;
    result.status = job.status;
    return result;
}

DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout, const QList<LabelValues>& labels,
                                const DrawnHistory& history)
{
    if (!ChooseLabelPrinter(sizeTag)) {
        DrawnRunResult result;
        result.status = labels::PrintEnd::NotPrinted;
        result.error = "Printer not exist";
        return result;
    }
    PrinterOutput output(printers::CurrentPrinter());
    return RunDrawnLabels(layout, labels, output, history);
}

}  // namespace drawn
