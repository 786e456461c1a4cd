#include "MasterHousePrint.h"

#include "MH43Catalogue.h"
#include "MasterChecks.h"
#include "MasterHouse165.h"
#include "MasterHouseCatalogue.h"
#include "MasterHouseRecord.h"
#include "ProcedureJob.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "labels/common/engine/PrintJob.h"
#include "DrawnEntries.h"
#include "labels/common/drawn/LabelOutput.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/engine/DrawnRun.h"
#include "platform/printers/Printers.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <vector>

namespace masterhouse {

std::optional<labels::Problem> QueueMasterProblem(const Entry& e)
{
    const labels::MasterCheckRules rules{false, false};
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, {}}, rules);
}

QString UnknownDestinationMessage(const QString& code)
{
    return QStringLiteral("The destinaton ") + code.trimmed() + QStringLiteral(" is not existing in DATABASE !");
}

namespace {

// The 4"x1.65" unit checks the master first, then numbers the run after the
// master's highest piece, whichever house printed it: the entry's start.
std::optional<labels::Problem> master165Problem(Entry& e, const PrintRequest& r, std::optional<qint64>* start)
{
    labels::MasterCheckRules rules = mh165::Family().masterCheck;
    if (r.destinationTold) rules.unknownDestinationSaid = false;
    if (std::optional<labels::Problem> p = labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, rules))
        return p;
    *start = printed::NextStartPiece(e.mawb.trimmed());
    e.startFrom = values::Str(**start);
    return std::nullopt;
}

// A queued house is printed under the queue's master, checked first.
std::optional<labels::Problem> queueMasterProblem(Entry& e, const PrintRequest&, std::optional<qint64>*)
{
    return QueueMasterProblem(e);
}

labels::PrintJob languageJob(const Entry& e, Run run, mh165::Label) { return printJob(e, run); }

labels::PrintJob batchJob(const Entry& e, Run run, mh165::Label)
{
    return run == Run::Reprint ? BatchReprintJob(e) : printJob(e, run);
}

labels::PrintJob job165(const Entry& e, Run run, mh165::Label label) { return mh165::Job(label, e, run); }

// What a member's print checks first, records and sends.
struct Road {
    Member member;
    // Checked before the print procedure's rules; the first problem, if any (the
    // start the run then takes in `start`).
    std::optional<labels::Problem> (*masterFirst)(Entry& e, const PrintRequest& r, std::optional<qint64>* start) =
        nullptr;
    // Only the labels newly printed for the pair count against the master's
    // total, not those printed again.
    bool newLabelsOnly = false;
    history::Family family = history::Family::MasterHouse;
    history::HistoryValues (*values)(const Entry&, qint32) = &HistoryValuesOf;
    // The label job of a print or a reprint, of the request's label.
    labels::PrintJob (*job)(const Entry& e, Run run, mh165::Label label) = &languageJob;
    // A reprint's checks of the values that reach the printer and of the names the
    // label places.
    std::vector<Rule> reprintChecks = {Rule::ValuesPrintable, Rule::NamesFit};
};

const Road& roadOf(Member m)
{
    static const Road roads[] = {
        {.member = Member::Full},
        {.member = Member::FullGrid, .masterFirst = &queueMasterProblem, .newLabelsOnly = true, .job = &batchJob},
        {.member = Member::Full165,
         .masterFirst = &master165Problem,
         .family = history::Family::MasterHouse165,
         .values = &HistoryValuesOf165,
         .job = &job165,
         .reprintChecks = {Rule::ValuesPrintableCross, Rule::AirlineRowPresent}},
    };
    const auto road = std::find_if(std::begin(roads), std::end(roads), [m](const Road& r) { return r.member == m; });
    return road != std::end(roads) ? *road : roads[0];
}

// The member's print procedure rules on the entry before its job, in their
// order: the first problem, or nothing.
std::optional<labels::Problem> checksProblem(const Entry& e, const PrintRequest& r, const Road& road)
{
    PrePrintFacts facts;
    const QString mawb = e.mawb.trimmed();
    const QString hawb = e.hawb.trimmed();
    if (road.newLabelsOnly) {
        facts.pairLabels = [mawb, hawb] { return printed::PairNewLabels(mawb, hawb); };
    } else {
        facts.pairLabels = [mawb, hawb, known = r.known] {
            return known ? known->pairLabels : printed::PairLabels(mawb, hawb);
        };
    }
    const std::optional<PrePrintProblem> p = CheckInPrint(r.member, e, facts);
    if (!p) return std::nullopt;
    labels::Problem problem{p->message, p->focus, p->title};
    // Typed, the destination's box said so when it was left; a sheet row's
    // destination is said once, here, with the row.
    const bool unknownDestination = problem.message.isEmpty()
                                    && Describe(r.member).inPrint[size_t(p->rule)] == Rule::MasterFields;
    if (unknownDestination && r.origin == Origin::SheetRow && !r.destinationTold)
        problem.message = UnknownDestinationMessage(e.dest);
    return problem;
}

labels::PrintResult refusalOf(const std::exception& ex)
{
    return labels::PrintResult::Refusal(labels::Problem{QString::fromUtf8(ex.what())});
}

}  // namespace

labels::PrintResult Print(const Entry& typed, labels::PrintTalk& talk, const PrintRequest& r)
{
    Entry e = typed;
    std::optional<qint64> start;
    const auto refused = [&start](const labels::Problem& p) {
        labels::PrintResult result = labels::PrintResult::Refusal(p);
        result.nextStart = start;
        return result;
    };
    try {
        const Road& road = roadOf(r.member);
        if (road.masterFirst)
            if (std::optional<labels::Problem> p = road.masterFirst(e, r, &start)) return refused(*p);
        if (std::optional<labels::Problem> p = checksProblem(e, r, road)) return refused(*p);
        const qint64 qty = values::ValInt(e.qty);
        // The pieces this run prints end at start + quantity - 1; the pair's counter
        // holds that last piece, and the next run starts after it.
        history::HistoryValues print = road.values(e, qint32(qty));
        print.startFrom = values::ValInt(e.startFrom);
        const history::Run run = r.origin == Origin::SheetRow ? history::Run::SheetRow : history::Run::Print;
        qint64 last = 0;
        labels::PrintJob job = road.job(e, Run::Print, r.label165);
        job.history = [&] {
            last = RecordRun(road.family, run, print).lastPiece;
            // A queued house leaves the queue with its history rows, or not at all.
            if (r.taken) r.taken(r.queued);
        };
        job.runPort = r.runPort;
        labels::PrintResult result = labels::RunProcedureJob(std::move(job), talk);
        result.nextStart = start;
        // Labels recorded as printed (those in doubt too) move the pair's counter.
        const bool recorded = result.end == labels::PrintEnd::Printed || result.end == labels::PrintEnd::InDoubt;
        if (recorded && last > 0) result.nextStart = last + 1;
        return result;
    } catch (const std::exception& ex) {
        return refused(labels::Problem{QString::fromUtf8(ex.what())});
    }
}

labels::PrintResult Reprint(const Entry& e, labels::PrintTalk& talk, const PrintRequest& r)
{
    try {
        // A value that would turn into a printer command, or a name the label
        // cannot place (which would go out without it), is refused before anything
        // is opened.
        const Road& road = roadOf(r.member);
        for (Rule rule : road.reprintChecks)
            if (std::optional<labels::Problem> p = CheckRule(rule, e)) return labels::PrintResult::Refusal(*p);
        history::HistoryValues reprint = road.values(e, values::ValInt(e.qty));
        reprint.Printed = true;
        reprint.reprint_qty = values::ValInt("0" + e.qty);
        labels::PrintJob job = road.job(e, Run::Reprint, r.label165);
        job.history = [reprint, family = road.family] { RecordRun(family, history::Run::Reprint, reprint); };
        return labels::RunProcedureJob(std::move(job), talk);
    } catch (const std::exception& ex) {
        return refusalOf(ex);
    }
}

labels::PrintResult Print43(const Entry& e, labels::PrintTalk& talk)
{
    try {
        if (const std::optional<PrePrintProblem> p = CheckInPrint(Member::Full43, e, {}))
            return labels::PrintResult::Refusal(labels::Problem{p->message, p->focus, p->title});
        // The job works on the entry and the rows as they are now.
        mh43::Rows rows;
        try {
            rows = mh43::rowsFromDatabase(e);
        } catch (const std::exception&) {
            // The airline and forwarder rows are part of composing the label.
            return labels::PrintResult::Refusal(labels::Problem{mh43::ComposeErrorMessage});
        }
        return labels::RunProcedureJob(labels::PrintJob{mh43::printProfile(), mh43::labelValues(e, rows), {}}, talk);
    } catch (const std::exception& ex) {
        return labels::PrintResult::Refusal(labels::Problem{"Print failed : " + QString::fromUtf8(ex.what()), {},
                                                            QStringLiteral("Print Label Error"), ui::Icon::Critical});
    }
}

qint64 WriteDriverPairRows(const Entry& e, bool reprint, qint32 first, qint32 printed)
{
    history::HistoryValues v = HistoryValuesOf(e, printed);
    if (reprint) {
        v.Printed = true;
        v.reprint_qty = printed;
        RecordRun(history::Family::MasterHouse, history::Run::Reprint, v, history::Road::Drawn);
        return 0;
    }
    // The pair's rows keep the extra pieces as typed, whether the totals print or not.
    v.typedMextra = e.extraShown ? values::ValInt(e.extra) : 0;
    v.typedHextra = e.hextraShown ? values::ValInt(e.hextra) : 0;
    // SavePrintRecord (with SaveMasterPrintReport's report row): the run's pieces
    // end at first + printed - 1, which the pair's counter holds.
    v.startFrom = first;
    return RecordRun(history::Family::MasterHouse, history::Run::Print, v, history::Road::Drawn).lastPiece;
}

labels::PrintResult PrintDrawn(const Entry& e, labels::PrintTalk& talk, const DrawnRequest& r)
{
    // An unexpected failure (a database error) goes to the caller, which says so
    // as its window does.
    const QString m = e.mawb.trimmed();
    if (r.queued && printed::NextStartPiece(m) > r.first) {
        labels::PrintResult stopped = labels::PrintResult::Refusal(
            labels::Problem{QStringLiteral("The pieces from %1 of %2 have been printed meanwhile.").arg(r.first).arg(m)});
        stopped.end = labels::PrintEnd::Stopped;
        return stopped;
    }
    qint64 last = 0;
    // The history holds exactly the labels the spooler took, taken before the
    // first; a queued house leaves the queue with it once all were taken.
    const drawn::DrawnHistory history = [&](int taken) {
        last = WriteDriverPairRows(e, r.reprint, r.first, taken);
        if (r.taken) r.taken(taken);
    };
    drawn::PrinterOutput output(printers::CurrentPrinter());
    const drawn::DrawnRunResult run = drawn::RunDrawnLabels(
        drawn::MasterHouseLabel45(), drawn::MasterHouseLabelRun(DrawnLabelOf(e), r.first, r.count), output, talk,
        history);
    labels::PrintResult result = labels::ResultOfDrawnRun(run);
    if (!r.reprint && run.recorded && last > 0) result.nextStart = last + 1;
    return result;
}

}  // namespace masterhouse
