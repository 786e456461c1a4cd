#pragma once
// A label job or a drawn run as a window's print runs it, for the tests of the
// engine below the windows: the program's own run (the family's procedure job, the
// drawn run) through the talk of the window it runs from, the run counting as
// running until what it gave back has been shown as that window shows it. Header only: the test links the window
// layer, the test kit does not.
#include "core/Activity.h"
#include "core/PrintHistory.h"
#include "core/WindowRegistry.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/families/ProcedureJob.h"
#include "labels/common/families/FamiliesTestSeams.h"
#include "labels/common/window/LabelWindow.h"

#include <QApplication>

#include <optional>

namespace shown {

// The window a test's print runs from, by name: the registered window that holds
// the focus, else the child window opened last; empty when none.
inline QString PrintingWindow()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (windows::isRegistered(w->objectName())) return w->objectName();
    const QStringList children = windows::loadedChildren();
    return children.isEmpty() ? QString() : children.last();
}

// The talk of the window a print runs from: a label window's own, else one made
// for that window in `spare`.
inline labels::PrintTalk& PrintingTalk(std::optional<labelwindow::WindowTalk>& spare)
{
    QWidget* window = windows::find(PrintingWindow());
    if (auto* labelWindow = qobject_cast<LabelWindow*>(window)) return labelWindow->talk();
    return spare.emplace(window);
}

// Runs `job` on the program's output road, or on `output`, and shows what it gave back.
inline labels::PrintEnd Job(labels::PrintJob job, labels::CommandOutput* output = nullptr)
{
    std::optional<labelwindow::WindowTalk> spare;
    labels::PrintTalk& talk = PrintingTalk(spare);
    const labels::PrintJobProfile profile = job.profile;
    RunGuard guard;
    const labels::PrintResult r =
        output ? labels::RunProcedureJob(std::move(job), talk, *output) : labels::RunProcedureJob(std::move(job), talk);
    labelwindow::ShowJobResult(r, profile);
    return r.end;
}
inline labels::PrintEnd Job(labels::PrintJob job, labels::CommandOutput& output) { return Job(std::move(job), &output); }

// A drawn run: `run` is handed the talk it goes through, and what it gives back is shown.
template <class Run>
drawn::DrawnRunResult Drawn(labels::PrintTalk* talk, const Run& run)
{
    std::optional<labelwindow::WindowTalk> spare;
    if (!talk) talk = &PrintingTalk(spare);
    RunGuard guard;
    drawn::DrawnRunResult result = run(talk);
    labelwindow::Show(result.problems);
    return result;
}

// The drawn run onto `output`, and the whole run on the installed printer of the size tag.
inline drawn::DrawnRunResult DrawnLabels(const drawn::LabelLayout& layout, const QList<drawn::LabelValues>& labels,
                                         drawn::LabelOutput& output, const drawn::DrawnHistory& history = {},
                                         labels::PrintTalk* talk = nullptr)
{
    return Drawn(talk, [&](labels::PrintTalk* t) { return drawn::RunDrawnLabels(layout, labels, output, *t, history); });
}
inline drawn::DrawnRunResult PrintedLabels(const QString& sizeTag, const drawn::LabelLayout& layout,
                                           const QList<drawn::LabelValues>& labels,
                                           const drawn::DrawnHistory& history = {}, labels::PrintTalk* talk = nullptr)
{
    return Drawn(talk, [&](labels::PrintTalk* t) { return drawn::PrintDrawnLabels(sizeTag, layout, labels, *t, history); });
}

}  // namespace shown
