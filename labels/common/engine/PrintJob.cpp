#include "PrintJob.h"
#include "EngineTestSeams.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/LabelFormat.h"
#include "core/PrintHistory.h"
#include "platform/db/Database.h"
#include "platform/spool/Spool.h"

#include <QDir>

#include <QScopeGuard>

namespace labels {

QString NoSettingsMessage()
{
    return QStringLiteral("The printer settings are missing (table TEC has no row). Nothing was printed.");
}

QString NoPassMessage(const QString& printer, const QStringList& resolutions)
{
    return QStringLiteral("The printer resolution \"%1\" is neither %2. Nothing was printed.")
        .arg(printer, resolutions.join(QStringLiteral(" nor ")));
}

QString EmptyTemplateMessage(const QString& column)
{
    return QStringLiteral("The label template %1 is empty. Nothing was printed.").arg(column);
}

QString JobRunningMessage() { return QStringLiteral("A print job is running. Please wait until it has ended."); }

QString FileInDoubtWhy()
{
    return QStringLiteral("The file %1 may still hold all or part of this print.")
        .arg(QDir::toNativeSeparators(spool::SpoolPath()));
}

namespace {
bool running = false;

struct RunningMark {
    RunningMark() { running = true; }
    ~RunningMark() { running = false; }
};

// Sends the expanded commands with the profile's status questions; false after a
// failed send (the output said why).
bool sendAll(CommandOutput& out, const PrintJobProfile& p, const TecRow& tec, const PrintPass& pass,
             const Expansion& expansion)
{
    const bool statusApplies = p.readinessCheck && tec.checkCom && out.device().printsAsSent();
    const bool statusEachCommand = statusApplies && p.extraStatus == PrintJobProfile::ExtraStatus::BeforeEachCommandFirst
                                   && &pass == &p.passes.first();
    // The question goes before every command of the template, those that send
    // nothing included.
    auto ask = [&out, statusEachCommand](int times) {
        for (int i = 0; statusEachCommand && i < times; ++i) out.ComPrinterResponds();
    };
    for (qsizetype i = 0; i < expansion.commands.size(); ++i) {
        ask(expansion.droppedBefore.value(i) + 1);
        QString command = expansion.commands[i];
        if (!out.SendPrinterData(command)) return false;
    }
    ask(expansion.droppedAfter);
    if (statusApplies && p.extraStatus == PrintJobProfile::ExtraStatus::AfterPasses) out.ComPrinterResponds();
    if (p.afterPasses) p.afterPasses();
    return true;
}
}  // namespace

bool PrintJobRunning() { return running; }

PrintJobProfile RoutineProfile(PrintRoutine routine)
{
    using Extra = PrintJobProfile::ExtraStatus;
    struct Row {
        PrintRoutine routine;
        const char* column300;
        const char* column200;  // the second pass's column
        const char* resolution200;
        bool readiness;
        Extra extra;
        bool handOff;
        NoticeForm notice;
        bool noticeBox;
    };
    static const Row table[] = {
        {PrintRoutine::PrintHouseRow, "house45", "house45200", "200DPI", true, Extra::AfterPasses, true,
         NoticeForm::B, false},
        {PrintRoutine::MasterNoralPrint, "master", "master200", "200DPI", true, Extra::None, true,
         NoticeForm::A, false},
        {PrintRoutine::Master165NoralPrint, "master165", "master165200", "200DPI", true, Extra::None, true,
         NoticeForm::A, false},
        {PrintRoutine::Master165RePrint, "master165", "master165200", "200DPI", true,
         Extra::BeforeEachCommandFirst, true, NoticeForm::A, false},
        {PrintRoutine::MasterNewPrint, "master", "master", "B472", false, Extra::None, true,
         NoticeForm::A, true},
        {PrintRoutine::MasterRePrint, "master", "master200", "200DPI", true, Extra::BeforeEachCommandFirst,
         true, NoticeForm::A, false},
        // frmFull43's BuildLabel300 (MH43) and BuildLabel200 (MH43200): the printer's
        // resolution picks the template, one routine composes and sends the run.
        {PrintRoutine::Full43Print, "MH43", "MH43200", "200DPI", true, Extra::None, true, NoticeForm::A,
         false},
        {PrintRoutine::MasterHouseRun, "masterhouse", "masterhouse200", "200DPI", true, Extra::None, true,
         NoticeForm::A, false},
        {PrintRoutine::HousePrint, "house45", "house45200", "200DPI", true, Extra::AfterPasses, true,
         NoticeForm::A, false},
    };
    PrintJobProfile p;
    for (const Row& r : table) {
        if (r.routine != routine) continue;
        p.passes = {{QStringLiteral("300DPI"), QString::fromLatin1(r.column300), {}},
                    {QString::fromLatin1(r.resolution200), QString::fromLatin1(r.column200), {}}};
        p.readinessCheck = r.readiness;
        p.extraStatus = r.extra;
        p.handOff = r.handOff;
        p.notice = r.notice;
        p.noticeAsMessageBox = r.noticeBox;
    }
    return p;
}

void SetCatalogue(PrintJobProfile& profile, const QString& column, const Catalogue& catalogue)
{
    for (PrintPass& pass : profile.passes)
        if (pass.column.compare(column, Qt::CaseInsensitive) == 0) pass.catalogue = catalogue;
}

PrintJobOutcome RunPrintJob(PrintJob job, PrintTalk& talk)
{
    RoadOutput road;
    return RunPrintJob(std::move(job), talk, road);
}

CommandBackend::CommandBackend(const PrintJobProfile& profile, const LabelValues& values, CommandOutput& out,
                               PrintTalk& talk, QString* runPort)
    : profile(profile), values(values), out(out), talk(talk), runPort(runPort)
{
}

Composed CommandBackend::compose()
{
    Composed composed;
    const auto refused = [&composed](const QString& message) {
        composed.ok = false;
        composed.told << Problem{message};
        return composed;
    };
    bool composing = false;  // past the settings row and the pass: the template's read and expansion
    try {
        row = ReadTecRow();
        if (!row) return refused(NoSettingsMessage());
        const QString printer = row->printer.trimmed();
        for (const PrintPass& candidate : profile.passes)
            if (candidate.resolution.compare(printer, Qt::CaseInsensitive) == 0) {
                pass = &candidate;
                break;
            }
        if (!pass) {
            if (!profile.noPassMessage.isEmpty()) return refused(profile.noPassMessage);
            QStringList resolutions;
            for (const PrintPass& candidate : profile.passes) resolutions << candidate.resolution;
            return refused(NoPassMessage(row->printer, resolutions));
        }
        composing = true;
        const QString text = GetLabelFormat(pass->column);
        expansion = ExpandLabelTemplate(pass->column, text, pass->catalogue, values, *row);
        for (const QString& notice : expansion.notices) composed.told << Problem{notice};
        if (!expansion.ok()) return refused(expansion.refusal);
        if (expansion.commands.isEmpty()) return refused(EmptyTemplateMessage(pass->column));
    } catch (const db::Error& e) {
        return refused(composing && !profile.composeErrorMessage.isEmpty() ? profile.composeErrorMessage
                                                                             : e.description());
    }
    return composed;
}

HandOff CommandBackend::hand(const std::function<bool()>& take)
{
    const TecRow& tec = *row;
    if (!out.OpenPrinterOutput(tec, talk, profile.readinessCheck)) return {};
    // Whatever way the job ends, the output it opened is closed.
    const auto closed = qScopeGuard([this] { out.ClosePrinterPort(); });

    // The run is reserved just before the first byte goes out: on the serial road
    // before the commands, on the parallel road once the port is settled and
    // before the copy to the device (a cancelled port choice reserves nothing).
    bool took = false;
    const auto takeOnce = [&] { return took || (took = take()); };
    const road::PrinterDevice& device = out.device();
    const bool throughHandOff = profile.handOff && device.handsOn();
    if (!throughHandOff && !takeOnce()) return {};
    // A serial stream that fails part way leaves what the line carried before with
    // the printer; a spool file still to be handed on reaches no printer, and the
    // file alone holds nothing of the job unless it could not be emptied of it.
    const auto stoppedPartWay = [this, &device] {
        if (!out.OutputMayHoldPart()) return HandOff{};
        HandOff doubt{0, true, 1};
        if (!device.printsAsSent()) doubt.doubt = FileInDoubtWhy();
        return doubt;
    };
    try {
        if (!sendAll(out, profile, tec, *pass, expansion)) return stoppedPartWay();
    } catch (const std::exception& e) {
        out.ClosePrinterPort();
        HandOff failed = stoppedPartWay();
        failed.told << Problem{QString::fromLocal8Bit(e.what())};
        return failed;
    }
    if (!throughHandOff) {
        out.ClosePrinterPort();
        if (out.OutputFailedAtClose()) return stoppedPartWay();
        return {1, false};
    }
    switch (out.FinishPrinterOutput(tec, takeOnce, runPort)) {
    case HandOffResult::Cancelled:
    case HandOffResult::Failed:
        return {};
    case HandOffResult::InDoubt:
        return out.OutputFailedAtClose() ? stoppedPartWay() : HandOff{0, true, 1};
    case HandOffResult::NotNeeded:
        // The spool file is the result: its history is taken now.
        if (!takeOnce()) return {};
        break;
    case HandOffResult::HandedOn:
        break;
    }
    return {1, false};
}

PrintJobOutcome RunPrintJob(PrintJob job, PrintTalk& talk, CommandOutput& out)
{
    PrintJobOutcome outcome;
    if (running) {
        outcome.problems << Problem{JobRunningMessage()};
        return outcome;
    }
    RunningMark mark;
    RunGuard guard(RunGuard::WithinRun);
    const PrintJobProfile& p = job.profile;

    CommandBackend backend(p, job.values, out, talk, job.runPort);
    JobHistory history;
    if (job.history) history = [&job](int) { job.history(); };
    const Tell notices = [&talk](const Problems& told) { talk.tell(told); };
    static_cast<LabelJobResult&>(outcome) = RunLabelJob(backend, talk, history, notices);
    // One label: the printer took it whole or not at all. The notice names the
    // output as the job left it.
    if (outcome.complete()) outcome.notice = out.SentNotice(p.notice, backend.tec());
    return outcome;
}

}  // namespace labels
