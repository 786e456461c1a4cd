#include "House45Print.h"

#include "ProcedureJob.h"
#include "core/Values.h"

namespace house45 {

namespace {

using labels::Problem;
using values::IsBlank;
using values::Str;
using values::Val;

using Check = std::optional<Problem>;

// The house check, whose reference look-ups may fail: the failure refuses the entry
// with its description (an error, except in the queue window, which says it plainly).
Check houseCheck(const house::HouseEntry& e, Source source)
{
    try {
        return house::CheckHouse(e);
    } catch (const std::exception& ex) {
        return Problem{QString::fromUtf8(ex.what()), {}, {},
                       source == Source::Queued ? ui::Icon::None : ui::Icon::Critical};
    }
}

// The checks a typed PRINT and a sheet row both make last: values that would become
// printer commands, the gross weight, the printer's issue count.
Check commonChecks(const house::HouseEntry& e)
{
    if (Check p = house::CheckCommandCharacters(e)) return p;
    if (Check p = house::CheckGrossWeight(e.grossShown || !IsBlank(e.gross) ? e.gross : QString())) return p;
    return house::CheckHouseQty(e, house::QtyBound::WholeIssueCount);
}

// The typed PRINT's checks before the counter is read.
Check typedChecks(const house::HouseEntry& e)
{
    if (e.printTotal && IsBlank(e.htpcs)) return Problem{QString::fromLatin1(PiecesOverTotalMessage)};
    if (Check p = house::CheckCommandCharacters(e)) return p;
    if (Check p = houseCheck(e, Source::Typed)) return p;
    if (Check p = house::CheckHouseQty(e, house::QtyBound::LeastOne)) return p;
    if (!IsBlank(e.htpcs))
        if (Check p = house::CheckHouseQty(e, house::QtyBound::HouseTotal, double(e.labelTotal()))) return p;
    return commonChecks(e);
}

// A sheet row's checks, its start being the house's counter.
Check sheetRowChecks(const house::HouseEntry& e)
{
    // A total the label's four digits cannot hold, as PRINT refuses it.
    if (e.hextraShown && Val(e.htpcs) + Val(e.hextra) > 9999) return Problem{QString::fromLatin1(labels::TotalPcsOver9999Message)};
    if (e.lastPiece() > e.labelTotal()) return Problem{QString::fromLatin1(PiecesOverTotalMessage)};
    if (Check p = house::CheckCommandCharacters(e)) return p;
    if (Check p = houseCheck(e, Source::SheetRow)) return p;
    if (Check p = house::CheckHouseQty(e, house::QtyBound::LeastOne)) return p;
    if (Check p = house::CheckHouseQty(e, house::QtyBound::HouseTotal, double(e.labelTotal()))) return p;
    return commonChecks(e);
}

// A queued house's checks, its start being the house's counter.
Check queuedChecks(const house::HouseEntry& e)
{
    if (Check p = houseCheck(e, Source::Queued)) return p;
    if (Check p = house::CheckCommandCharacters(e)) return p;
    if (Check p = house::CheckLabelQuantities(e)) return p;
    const qint64 first = e.startValue(), qty = e.qtyValue(), total = e.labelTotal();
    if (first + qty - 1 > total)
        return Problem{"The Num of startfrom must be less than " + Str(total - qty + 1) + "\r\n or Print QTY less than " +
                       Str(total - first + 1)};
    return std::nullopt;
}

Rules rulesOf(Source source)
{
    switch (source) {
    case Source::SheetRow: return Rules::sheetRow();
    case Source::Queued: return Rules::batchRow();
    case Source::Typed: break;
    }
    return Rules::print();
}

// Runs `job` of `qty` labels through `talk`: how it ended as the job said it.
labels::PrintResult runJob(labels::PrintJob job, qint32 qty, labels::PrintTalk& talk)
{
    labels::PrintResult result = labels::RunProcedureJob(std::move(job), talk);
    // The printer takes a command stream whole or not at all.
    result.taken = result.taken > 0 ? qty : 0;
    return result;
}

}  // namespace

labels::PrintRoutine RoutineOf(Source source)
{
    return source == Source::SheetRow ? labels::PrintRoutine::PrintHouseRow : labels::PrintRoutine::HousePrint;
}

labels::PrintResult Print(PrintOrder order, labels::PrintTalk& talk)
{
    house::HouseEntry& e = order.job.entry;
    if (order.source == Source::Typed)
        if (Check p = typedChecks(e)) return labels::PrintResult::Refusal(*p);

    // The run starts from the house's counter as it stands now, by its full key.
    const qint32 first = house::NextHousePiece(house::KeyOf(e, order.user));
    e.startFrom = Str(qint64(first));
    talk.startMoved(first);
    Check refused;
    switch (order.source) {
    // Never a piece past the house total, nor one the label cannot number.
    case Source::Typed: refused = CheckPieces(order.job); break;
    case Source::SheetRow: refused = sheetRowChecks(e); break;
    case Source::Queued: refused = queuedChecks(e); break;
    }
    if (refused) return labels::PrintResult::Refusal(*refused);

    const qint32 qty = e.qtyValue();
    // MTPCS: the last piece of this run; PQTY: the house's next piece.
    const qint64 next = qint64(first) + qty;
    const history::HistoryValues h = HistoryOf(e, values::Clamp32(next - 1), qty, values::Clamp32(next));
    std::function<void()> history;
    if (order.source == Source::Queued) {
        history = [h, taken = order.taken, all = order.queued] {
            RecordPrint(h, history::Run::Print);
            // The house leaves the queue with its history rows, or not at all.
            if (taken) taken(all);
        };
    } else {
        const history::Run run = order.source == Source::SheetRow ? history::Run::SheetRow : history::Run::Print;
        history = [h, run] { RecordPrint(h, run); };
    }
    labels::PrintJob job = MakeJob(order.job, rulesOf(order.source), Chain::Print, RoutineOf(order.source),
                                   std::move(history), std::move(order.afterPasses));
    job.runPort = order.runPort;
    labels::PrintResult result = runJob(std::move(job), qty, talk);
    if (result.end == labels::PrintEnd::Printed) {
        // A queued house counts on from its own pieces; a typed house or a sheet row
        // reads its counter again, which another workstation may have moved on.
        result.nextStart = order.source == Source::Queued ? qint64(h.PQTY)
                                                          : qint64(house::NextHousePiece(house::KeyOf(e, order.user)));
    }
    return result;
}

labels::PrintResult Reprint(ReprintOrder order, labels::PrintTalk& talk)
{
    if (order.from < 1 || order.qty < 1) return {};
    if (order.qty > house::MaxIssueQty)
        return labels::PrintResult::Refusal(
            Problem{"The reprint Qty " + Str(qint64(order.qty)) + " must not be more than 9999 !"});
    const bool batch = order.window == ReprintWindow::Batch;
    house::HouseEntry& e = order.job.entry;
    // The batch window checks the house as before a print.
    if (batch)
        if (Check p = houseCheck(e, Source::Queued)) return labels::PrintResult::Refusal(*p);
    e.startFrom = Str(qint64(order.from));
    e.pqty = Str(qint64(order.qty));
    if (Check p = house::CheckCommandCharacters(e)) return labels::PrintResult::Refusal(*p);

    // MTPCS: the last piece printed again; PQTY: the counter, which stays.
    const history::HistoryValues h =
        HistoryOf(e, values::Clamp32(qint64(order.from) + order.qty - 1), order.qty, order.counter);
    labels::PrintJob job = MakeJob(order.job, batch ? Rules::batchReprint() : Rules::reprintRun(),
                                   batch ? Chain::BatchReprint : Chain::Print, labels::PrintRoutine::HousePrint,
                                   [h] { RecordReprint(h); });
    job.runPort = order.runPort;
    return runJob(std::move(job), order.qty, talk);
}

}  // namespace house45
