/*
 * Takes a run of labels from values to printer. PrintDrawnLabels picks the printer and hands it to
 * RunDrawnLabels, which composes the whole run, writes the pending history for the full count and
 * only then hands the labels over one by one. The history is settled last: committed, cut down to
 * the labels taken, or rolled back when none was.
 */
#include "DrawnRun.h"

#include "core/Activity.h"
#include "core/PrintHistory.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QCursor>
#include <QGuiApplication>

namespace drawn {

Hourglass::Hourglass()
{
    // Without a GUI application there is no pointer to change; held then stays false and release
    // does nothing.
    if (qGuiApp) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        held = true;
    }
}

Hourglass::~Hourglass() { release(); }

void Hourglass::release()
{
    // Qt stacks override cursors, so the one set here must be restored just once, although release
    // may run early and again from the destructor.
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
    // The normal pointer must be back before the message boxes wait for an answer.
    hourglass.release();
    ui::MsgBox("print error,please check!", ui::Buttons::Ok, ui::Icon::None, "print error");
    ui::MsgBox(description, ui::Buttons::Ok, ui::Icon::None, "print error");
}
}  // namespace

DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                              const DrawnHistory& history)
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
    PendingPrintHistory pending;
    if (history) {
        const int all = int(drawn.size());
        // A refused history ends the run here, before a label has gone out.
        if (!pending.write([&] { history(all); })) {
            hourglass.release();
            result.status = DrawnRunResult::Status::HistoryRefused;
            return result;
        }
    }
    // Whatever the printer took is recorded, and only that.
    const auto record = [&] {
        if (!history) return;
        if (result.printed == 0) {
            pending.rollback();
            return;
        }
        // With 10 labels and the fourth refused, printed is 3, so the pending history for 10 is
        // rewritten for 3 before the commit.
        if (result.printed < drawn.size() && !pending.rewrite([&] { history(result.printed); })) return;
        result.recorded = pending.commit();
    };
    for (qsizetype k = 0; k < drawn.size(); ++k) {
        const Handed handed = output.hand(drawn[k]);
        if (!handed.taken()) {
            result.status = DrawnRunResult::Status::Refused;
            result.error = QString("Label %1 of %2 was not printed: %3")
                               .arg(k + 1)
                               .arg(drawn.size())
                               .arg(handed.error.isEmpty() ? QString("the printer did not take it.") : handed.error);
            showPrintError(hourglass, result.error);
            record();
            return result;
        }
        // Counted only once taken, so on a refusal printed equals k, and the message names label k
        // + 1.
        ++result.printed;
        result.jobIds.append(handed.jobId);
    }
    record();
    return result;
}

DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout, const QList<LabelValues>& labels,
                                const DrawnHistory& history)
{
    if (!ChooseLabelPrinter(sizeTag)) {
        DrawnRunResult result;
        result.status = DrawnRunResult::Status::NoPrinter;
        result.error = "Printer not exist";
        return result;
    }
    PrinterOutput output(printers::CurrentPrinter());
    return RunDrawnLabels(layout, labels, output, history);
}

}  // namespace drawn
