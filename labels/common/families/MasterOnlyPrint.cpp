#include "MasterOnlyPrint.h"

#include "DrawnEntries.h"
#include "MasterChecks.h"
#include "MasterOnlyRecord.h"
#include "PrintedBefore.h"
#include "core/Activity.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/Values.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/families/ProcedureJob.h"
#include "labels/common/engine/PrintJob.h"
#include "platform/printers/Printers.h"

using values::Val;
using values::ValInt;

namespace master {

namespace {

using labels::Problem;
using labels::PrintResult;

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

// The job of `e` as label `kind` with the history rows `history` writes. A name the
// label of this printer's pass has no place for would go out without its field: it
// is refused before the output opens (the job itself refuses a missing settings
// row or a resolution without a pass).
PrintResult runJob(const Entry& e, Kind kind, std::function<void()> history, labels::PrintTalk& talk,
                   QString* runPort = nullptr)
{
    labels::PrintJob job;
    job.history = std::move(history);
    job.runPort = runPort;
    job.profile = profileOf(kind);
    if (const std::optional<TecRow> tec = ReadTecRow()) {
        const QString printer = tec->printer.trimmed();
        for (qsizetype i = 0; i < job.profile.passes.size(); ++i) {
            if (job.profile.passes[i].resolution.compare(printer, Qt::CaseInsensitive) != 0) continue;
            const QString tooLarge = NameTooLarge(kind, passResolution(i), e);
            if (!tooLarge.isEmpty()) return PrintResult::Refusal(Problem{tooLarge});
            break;
        }
    }
    for (qsizetype i = 0; i < job.profile.passes.size(); ++i)
        job.profile.passes[i].catalogue = MasterCatalogue(kind, passResolution(i));
    job.values = JobValues(e, kind);
    PrintResult r = labels::RunProcedureJob(std::move(job), talk);
    // The one command stream carries every label of the run.
    r.taken = r.taken > 0 ? ValInt(e.qty) : 0;
    return r;
}

PrintResult refusal(std::optional<Problem> p) { return PrintResult::Refusal(std::move(*p)); }

}  // namespace

std::optional<labels::Problem> CommandValuesProblem(const Entry& e)
{
    return labels::CommandCharactersProblem({{"M.A.W.B #", e.mawb},
                                             {"AIRLINE", e.title},
                                             {"FORWARDERS NAME", e.comName},
                                             {"DESTINATION", e.dest},
                                             {"TOTAL PCS", e.total},
                                             {"TOTAL PCS", e.extra},
                                             {"START FROM:", e.startFrom},
                                             {"PRINT QTY:", e.qty}});
}

// ---- the printer-language road ---------------------------------------------------

PrintResult PrintNew(const Entry& e, Kind kind, labels::PrintTalk& talk, bool sheetRow, QString* runPort,
                     const PrintChecks& checks)
{
    if (auto p = (checks ? checks : CheckPrint)(e)) return refusal(p);
    if (auto p = CommandValuesProblem(e)) return refusal(p);
    qint32 counter = 0;
    const history::Run run = sheetRow ? history::Run::SheetRow : history::Run::Print;
    PrintResult r = runJob(
        e, kind,
        [e, run, &counter] {
            counter = qint32(RecordRun(history::Family::MasterOnly, run, HistoryOf(e, false, 0)).lastPiece);
        },
        talk, runPort);
    if (r.end == labels::PrintEnd::Printed) r.nextStart = qint64(counter) + 1;
    return r;
}

std::optional<PrintResult> CheckTypedPrint(Entry& e, Road road, labels::PrintTalk& talk)
{
    if (road == Road::Language) {
        if (printed::WithHouse(e.mawb)
            && talk.ask(Problem{QStringLiteral("This M.A.W.B# has been printed in Master with House!Continue?"), {}, {},
                                ui::Icon::Question},
                        ui::Buttons::YesNo)
                   == ui::Answer::No)
            return PrintResult{};
        if (e.extraShown && Val(e.total) + Val(e.extra) > 9999)
            return PrintResult::Refusal(Problem{QLatin1String(labels::TotalPcsOver9999Message)});
    } else if (ValInt(e.total) + qint64(ValInt(e.extra)) > 9999) {
        return PrintResult::Refusal(Problem{QStringLiteral("The Total PCS must less than 9999"),
                                            e.extraShown ? QStringLiteral("txtExtra") : QStringLiteral("txtTotalPCS")});
    }
    const QString focus = road == Road::Language ? QStringLiteral("txtAWBNO2") : QStringLiteral("txtAWBNO3");
    const QString n = e.mawb.trimmed();
    if (std::optional<Problem> p = labels::WaybillProblem(n, "MAWB " + n + " is not correct !")) {
        p->focus = focus;
        return PrintResult::Refusal(*p);
    }
    // Pieces another workstation has reserved count as printed: the start shown
    // stays past them, so the next PRINT after a moved start prints from there.
    if (!printed::CountsAsPrinted(n)) {
        e.startFrom = QStringLiteral("1");
        return std::nullopt;
    }
    if (talk.ask(Problem{"This " + n + " has been printed!!", {}, QStringLiteral("System Question!"), ui::Icon::Question},
                 ui::Buttons::YesNo)
        != ui::Answer::Yes) {
        PrintResult r;
        r.problems << Problem{{}, focus};
        return r;
    }
    return std::nullopt;
}

namespace {
// A typed print's result, with the start the waybill's check moved to piece 1 when
// the print itself moved none.
PrintResult startingAt(PrintResult r, const Entry& checked, const QString& before)
{
    if (!r.nextStart && checked.startFrom != before) r.nextStart = ValInt(checked.startFrom);
    return r;
}
}  // namespace

PrintResult PrintTyped(Entry e, Size size, labels::PrintTalk& talk)
{
    const QString before = e.startFrom;
    if (std::optional<PrintResult> refused = CheckTypedPrint(e, Road::Language, talk))
        return startingAt(*refused, e, before);
    return startingAt(PrintNew(e, KindOf(size, Run::Print), talk), e, before);
}

QString ReprintCountText(std::optional<qint64> printed, qint64 total)
{
    if (!printed) return QString();
    return values::Str(total < *printed ? *printed : total - *printed);
}

PrintResult Reprint(Entry e, Kind kind, const AskRange& askRange, labels::PrintTalk& talk)
{
    if (auto p = CheckMaster(e)) return refusal(p);
    const std::optional<ReprintRange> range = askRange ? askRange() : std::nullopt;
    if (!range) return PrintResult{};
    // The values as the boxes hold them are checked, before the range replaces them.
    e.qty = range->qty;
    if (auto p = CommandValuesProblem(e)) return refusal(p);
    const qint32 reprinted = ValInt("0" + range->qty);
    e.startFrom = range->from.trimmed();
    e.qty = range->qty.trimmed();
    return runJob(
        e, kind,
        [e, reprinted] { RecordRun(history::Family::MasterOnly, history::Run::Reprint, HistoryOf(e, true, reprinted)); },
        talk);
}

PrintResult OlderPrint(const Entry& e, labels::PrintTalk& talk, bool* added)
{
    if (added) *added = false;
    if (auto p = CheckMaster(e)) return refusal(p);
    if (e.totalOn)
        if (auto p = CheckQuantity(e)) return refusal(p);
    if (auto p = CommandValuesProblem(e)) return refusal(p);
    bool newRow = false;
    PrintResult r = runJob(
        e, Kind::NewPrint,
        [e, &newRow] {
            newRow = RecordRun(history::Family::MasterOnly, history::Run::OlderPrint, HistoryOf(e, false, 0)).added;
        },
        talk);
    if (added) *added = r.end == labels::PrintEnd::Printed && newRow;
    return r;
}

QString NotPrintedBeforeMessage(const Entry& e) { return "The MAWB no " + e.mawb.trimmed() + " has Not been printed!!"; }

// ---- the printer-driver road -----------------------------------------------------

namespace {

// The first piece of a next run goes no further: a run ends at piece 9998.
constexpr double NextStartLimit = 9999;

// The quantity check of the printer-driver window: the boxes read as decimals, a
// run may end at piece 9998.
std::optional<Problem> driverQuantity(const Entry& e)
{
    labels::MasterQuantityRules rules;
    rules.wholeNumbers = false;
    rules.mostStartPlusQty = qint64(NextStartLimit);
    rules.qtyOverTotal = "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER";
    return labels::CheckMasterQuantity({e.startFrom, e.total, e.extra, e.qty}, rules);
}

// The labels newly printed for the waybill before, with this print's, within the
// total with its extra pieces (reprinted labels do not use up the pieces still to
// print); nothing counted for a waybill with no master-only row.
std::optional<Problem> newLabelsWithinTotal(const Entry& e)
{
    const history::MasterRow row = printed::MasterOnlyRow(e.mawb);
    const std::optional<qint64> before = row.found ? std::optional<qint64>(row.PRINTONLY_QTY) : std::nullopt;
    qint64 total = ValInt(e.total);
    if (e.extraShown) total = values::RoundHalfEven(double(total) + Val(e.extra));
    return labels::PrintedWithinTotal(before, Val(e.qty), double(total));
}

}  // namespace

std::optional<labels::Problem> CheckDriverWindowPrint(const Entry& e)
{
    if (auto p = CheckMaster(e)) return p;
    if (e.totalOn) {
        if (auto p = driverQuantity(e)) return p;
        if (auto p = newLabelsWithinTotal(e)) return p;
    } else if (Val(e.qty) < 1 || Val(e.qty) > 9999) {
        // A label run has at least one label and fits the issue command.
        return Problem{QStringLiteral("Print QTY must more than <0>")};
    }
    // Said without moving the focus in this window.
    if (auto p = labels::CheckPieceRange(e.startFrom, e.qty)) return Problem{p->message};
    return std::nullopt;
}

std::optional<labels::Problem> CheckDrawnPrint(const Entry& e)
{
    // The master check's messages move no focus in this window.
    if (auto p = CheckMaster(e)) return p;
    if (e.totalOn) {
        if (auto p = driverQuantity(e)) return p;
        return newLabelsWithinTotal(e);
    }
    // Without the total's checks a run still has at least one label and ends where
    // a four-digit piece number ends.
    const double qty = Val(e.qty);
    if (qty < 1) return Problem{QStringLiteral("PRINTING QTY SHOULD NOT LESS THAN < 1 >"), QStringLiteral("txtPQty")};
    if (Val(e.startFrom) + qty > NextStartLimit) return Problem{QStringLiteral("CAN'T OVER 9999"), QStringLiteral("txtPQty")};
    return std::nullopt;
}

PrintResult PrintDrawn(const Entry& e, std::optional<DrawnRange> range, labels::PrintTalk& talk,
                       drawn::LabelOutput* output)
{
    const bool reprint = range.has_value();
    const qint64 firstPiece = reprint ? range->first : qint64(Val(e.startFrom.trimmed()));
    const qint32 qty = reprint ? range->qty : ValInt(e.qty);
    if (std::optional<Problem> missing = drawn::NoLabelPrinter(QStringLiteral("4x5"))) return PrintResult::Refusal(*missing);
    RunGuard guard;
    // The title switch of the master family, read once for the run: no row, no title.
    const drawn::MasterLabelEntry label = DrawnLabelOf(e);
    std::optional<drawn::PrinterOutput> printer;
    if (!output) output = &printer.emplace(printers::CurrentPrinter());
    // The history of the labels the spooler takes, taken before the first job.
    qint64 counter = 0;
    const drawn::DrawnHistory history = [&](int printed) {
        if (reprint) {
            history::HistoryValues v = DrawnHistoryOf(e, printed);
            v.Label = values::Clamp32(qint64(printed) * 5);
            v.Printed = true;
            v.reprint_qty = printed;
            RecordRun(history::Family::MasterOnly, history::Run::Reprint, v, history::Road::Drawn);
            return;
        }
        // SavePrintRecord, with SaveMasterPrintReport's report row.
        counter = RecordRun(history::Family::MasterOnly, history::Run::Print, DrawnPrintHistoryOf(e, firstPiece, printed),
                            history::Road::Drawn)
                      .lastPiece;
    };
    const drawn::DrawnRunResult run =
        drawn::RunDrawnLabels(drawn::MasterLabel45(), drawn::MasterLabelRun(label, firstPiece, qty), *output, talk, history);
    PrintResult r = labels::ResultOfDrawnRun(run);
    if (!reprint && run.printed > 0 && run.recorded) r.nextStart = counter + 1;
    return r;
}

PrintResult PrintDrawnTyped(Entry e, const AskDrawnRange& askRange, labels::PrintTalk& talk, drawn::LabelOutput* output)
{
    const QString before = e.startFrom;
    if (std::optional<PrintResult> refused = CheckTypedPrint(e, Road::Driver, talk)) return startingAt(*refused, e, before);
    if (!askRange) {
        if (auto p = CheckDrawnPrint(e)) return startingAt(refusal(p), e, before);
        return startingAt(PrintDrawn(e, std::nullopt, talk, output), e, before);
    }
    if (auto p = CheckMaster(e)) return startingAt(refusal(p), e, before);
    const std::optional<DrawnRange> range = askRange();
    // Nothing accepted: the print ends here.
    if (!range) return startingAt(PrintResult{}, e, before);
    return startingAt(PrintDrawn(e, range, talk, output), e, before);
}

}  // namespace master
