#include "MasterJob.h"

#include "labels/common/engine/PrintJob.h"
#include "labels/common/window/LabelWindow.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QWidget>

using values::ValInt;

namespace master {

namespace {

// The passes stand in the order 300-dpi, then 200-dpi (NewPrint: "B472").
labels::Resolution passResolution(qsizetype pass) { return pass == 0 ? labels::Resolution::D300 : labels::Resolution::D200; }

// The print job of each label kind.
labels::PrintJobProfile profileOf(Kind kind)
{
    using labels::PrintRoutine;
    switch (kind) {
    case Kind::Print45: return labels::RoutineProfile(PrintRoutine::MasterNoralPrint);
    case Kind::Reprint45: return labels::RoutineProfile(PrintRoutine::MasterRePrint);
    case Kind::Print165: return labels::RoutineProfile(PrintRoutine::Master165NoralPrint);
    case Kind::Reprint165: return labels::RoutineProfile(PrintRoutine::Master165RePrint);
    case Kind::NewPrint: break;
    }
    return labels::RoutineProfile(PrintRoutine::MasterNewPrint);
}

}  // namespace

bool SendMasterLabel(const Entry& e, Kind kind, std::function<void()> history, QString* runPort)
{
    labels::PrintJob job;
    job.history = std::move(history);
    job.runPort = runPort;
    job.profile = profileOf(kind);
    // A name the label of this printer's pass has no place for would go out without
    // its field: the job is refused before the output opens (the job itself refuses
    // a missing settings row or a resolution without a pass).
    if (const std::optional<TecRow> tec = ReadTecRow()) {
        const QString printer = tec->printer.trimmed();
        for (qsizetype i = 0; i < job.profile.passes.size(); ++i) {
            if (job.profile.passes[i].resolution.compare(printer, Qt::CaseInsensitive) != 0) continue;
            const QString tooLarge = NameTooLarge(kind, passResolution(i), e);
            if (!tooLarge.isEmpty()) {
                ui::MsgBox(tooLarge);
                return false;
            }
            break;
        }
    }
    for (qsizetype i = 0; i < job.profile.passes.size(); ++i)
        job.profile.passes[i].catalogue = MasterCatalogue(kind, passResolution(i));
    job.values = JobValues(e, kind);
    return labelwindow::RunPrintJob(std::move(job)) == labels::PrintEnd::Printed;
}

void RunOlderPrint(const Entry& e, QWidget* focusAfter)
{
    bool added = false;
    if (!SendMasterLabel(e, Kind::NewPrint, NewPrintRows(e, &added))) return;
    if (focusAfter) focusAfter->setFocus(Qt::OtherFocusReason);
    if (added) ui::MsgBox("The MAWB no " + e.mawb.trimmed() + " has Not been printed!!");
}

std::function<void()> PrintRows(const Entry& e, qint32* counterOut, bool sheetRow)
{
    const history::Run run = sheetRow ? history::Run::SheetRow : history::Run::Print;
    return [e, counterOut, run] {
        *counterOut = qint32(RecordRun(history::Family::MasterOnly, run, HistoryOf(e, false, 0)).lastPiece);
    };
}

std::function<void()> ReprintRows(const Entry& e, qint32 reprinted)
{
    return [e, reprinted] { RecordRun(history::Family::MasterOnly, history::Run::Reprint, HistoryOf(e, true, reprinted)); };
}

std::function<void()> NewPrintRows(const Entry& e, bool* addedOut)
{
    return [e, addedOut] {
        *addedOut = RecordRun(history::Family::MasterOnly, history::Run::OlderPrint, HistoryOf(e, false, 0)).added;
    };
}

}  // namespace master
