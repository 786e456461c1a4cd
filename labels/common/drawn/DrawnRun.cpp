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

DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output)
{
    RunGuard guard;
    Hourglass hourglass;
    DrawnRunResult result;
    QString error;
    const QList<DrawnLabel> drawn = ComposeLabels(layout, labels, &error);
    if (!error.isEmpty()) {
        result.status = DrawnRunResult::Status::NotComposed;
        result.error = error;
        showPrintError(hourglass, error);
        return result;
    }
    for (qsizetype k = 0; k < drawn.size(); ++k) {
        const Handed handed = output.hand(drawn[k]);
        if (!handed.taken()) {
            result.status = DrawnRunResult::Status::Refused;
            result.error = QString("Label %1 of %2 was not printed: %3")
                               .arg(k + 1)
                               .arg(drawn.size())
                               .arg(handed.error.isEmpty() ? QString("the printer did not take it.") : handed.error);
            showPrintError(hourglass, result.error);
            return result;
        }
        ++result.printed;
        result.jobIds.append(handed.jobId);
    }
    return result;
}

DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout, const QList<LabelValues>& labels)
{
    if (!ChooseLabelPrinter(sizeTag)) {
        DrawnRunResult result;
        result.status = DrawnRunResult::Status::NoPrinter;
        result.error = "Printer not exist";
        return result;
    }
    PrinterOutput output(printers::CurrentPrinter());
    return RunDrawnLabels(layout, labels, output);
}

}  // namespace drawn
