#include "House45Drawn.h"

#include "core/PrintHistory.h"
#include "core/Values.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/families/DrawnEntries.h"
#include "labels/common/families/ProcedureJob.h"
#include "labels/common/families/HouseRecord.h"

#include <functional>

namespace house45 {

namespace {

using labels::Problem;
using values::Str;
using values::Val;
using values::ValInt;

constexpr double LabelLength = 5.0;
constexpr const char* SizeTag = "4x5";

// The house total the labels stand for: the pieces, with the extra pieces while
// their box is shown.
qint64 houseTotal(const house::HouseEntry& e)
{
    return qint64(Val(e.htpcs)) + (e.hextraShown ? qint64(Val(e.hextra)) : 0);
}

// An unexpected failure, told as the drawn road tells one.
labels::PrintResult failed(const std::exception& ex, labels::PrintEnd end = labels::PrintEnd::NotPrinted)
{
    labels::PrintResult r;
    r.end = end;
    r.problems = drawn::PrintErrorProblems(QString::fromUtf8(ex.what()));
    return r;
}

// Runs `print` on the order's entry once it starts at the house's counter as the
// history holds it now (every workstation's reserved pieces counted; the counter
// told as the start) and passed the checks.
labels::PrintResult atCounter(const DrawnOrder& order, labels::PrintTalk& talk, bool startRange,
                              const std::function<labels::PrintResult(const house::HouseEntry&, qint32)>& print)
{
    house::HouseEntry e = order.entry;
    qint32 counter = 0;
    try {
        counter = house::NextHousePiece(house::KeyOf(e, order.user));
    } catch (const std::exception& ex) {
        // Without the counter no piece can be numbered: a run of houses ends here.
        return failed(ex, labels::PrintEnd::Stopped);
    }
    e.startFrom = Str(qint64(counter));
    talk.startMoved(counter);
    try {
        if (std::optional<Problem> p = CheckDrawn(e, startRange)) return labels::PrintResult::Refusal(*p);
        return print(e, counter);
    } catch (const std::exception& ex) {
        return failed(ex);
    }
}

// Draws one label of `e` for each mark on the label printer, the history of the
// labels the spooler took written by `history`.
drawn::DrawnRunResult draw(const house::HouseEntry& e, const DrawnFormat& format, const QList<qint64>& marks,
                           const drawn::DrawnHistory& history, labels::PrintTalk& talk)
{
    return drawn::PrintDrawnLabels(QString::fromLatin1(SizeTag), drawn::HouseLabel45(),
                                   drawn::HouseLabel45Run(house::DrawnLabel45Of(e, format.totalPlusExtra), marks),
                                   talk, history);
}

}  // namespace

std::optional<labels::Problem> CheckDrawn(const house::HouseEntry& e, bool startRange)
{
    if (auto p = house::CheckHouse(e, QStringLiteral("Txthawbno"))) return p;
    if (auto p = house::CheckGrossWeight(e.gross)) return p;
    // The extra pieces count here whether their box is shown or not.
    if (Str(qint64(ValInt(e.htpcs)) + qint64(ValInt(e.hextra))).size() > 4)
        return Problem{QStringLiteral("The Total PCS must less than 9999"), QStringLiteral("Txthextra")};
    if (auto p = house::CheckHouseQty(e, house::QtyBound::LeastOne)) return p;
    const qint64 total = houseTotal(e);
    if (auto p = house::CheckHouseQty(e, house::QtyBound::HouseTotal, double(total))) return p;
    if (!startRange) return std::nullopt;
    const qint64 start = qint64(Val(e.startFrom));
    const qint64 qty = qint64(Val(e.pqty));
    if (total >= start + qty - 1) return std::nullopt;
    return Problem{QStringLiteral("The Num of startfrom must be less than ") + Str(total - qty + 1) +
                   QStringLiteral("\r\n or Print QTY less than ") + Str(total - start + 1)};
}

labels::PrintResult PrintDrawn(const DrawnOrder& order, labels::PrintTalk& talk)
{
    return atCounter(order, talk, order.format.numbered, [&](const house::HouseEntry& e, qint32 first) {
        const qint32 qty = ValInt(e.pqty);
        // The piece mark: the piece number while Start From is shown, else one mark
        // on every label (the house total under "Total+ Extra").
        const qint64 base = order.format.totalPlusExtra ? drawn::HouseLabelTotal(e.htpcs, e.hextra, e.hextraShown) - 1
                                                        : qint64(first) - 1;
        QList<qint64> marks;
        for (qint32 i = 1; i <= qty; ++i) marks.append(order.format.numbered ? base + i : base + 1);
        // The rows of the labels the spooler takes, reserved before the first job:
        // MTPCS the last piece taken, PQTY the house's next piece.
        const drawn::DrawnHistory history = [&](int taken) {
            const qint64 next = qint64(first) + taken;
            RecordRun(history::Family::House, history::Run::Print,
                      house::DrawnHistoryOf(e, LabelLength, values::Clamp32(next - 1), taken, values::Clamp32(next)),
                      history::Road::Drawn);
            // A queued house leaves the queue with the rows of all its labels.
            if (order.taken) order.taken(taken);
        };
        const drawn::DrawnRunResult run = draw(e, order.format, marks, history, talk);
        labels::PrintResult r = labels::ResultOfDrawnRun(run);
        if (r.taken == 0) return r;
        // A typed house reads its counter again: another workstation may have
        // printed the house meanwhile, and labels out but not recorded keep their
        // pieces reserved.
        if (!order.taken) {
            try {
                r.nextStart = house::NextHousePiece(house::KeyOf(e, order.user));
                return r;
            } catch (const std::exception&) {
                // The next print reads the counter again.
            }
        }
        if (run.recorded) r.nextStart = qint64(first) + r.taken;
        return r;
    });
}

labels::PrintResult ReprintDrawn(const DrawnOrder& order, qint32 from, qint32 count, labels::PrintTalk& talk)
{
    return atCounter(order, talk, false, [&](const house::HouseEntry& e, qint32 counter) {
        // A reprint draws pieces of the house only.
        if (qint64(from) + count - 1 > houseTotal(e))
            return labels::PrintResult::Refusal(
                Problem{QStringLiteral("The reprint must not go beyond the house total pcs ") + Str(houseTotal(e)) +
                        QStringLiteral(" !")});
        QList<qint64> marks;
        for (qint32 i = 0; i < count; ++i) marks.append(qint64(from) + i);
        const qint32 mtpcs = values::Clamp32(qint64(ValInt(e.pqty)) + counter);
        // The rows carry the counter as it stood when the job began, so the next
        // piece stays; they are reserved before the first job, for the labels the
        // spooler takes.
        const drawn::DrawnHistory history = [&](int taken) {
            history::HistoryValues v = house::DrawnHistoryOf(e, LabelLength, mtpcs, taken, counter);
            v.reprint_qty = taken;
            // AddHousLocal, then AddHousLocalRpt.
            RecordRun(history::Family::House, history::Run::Reprint, v, history::Road::Drawn);
        };
        return labels::ResultOfDrawnRun(draw(e, order.format, marks, history, talk));
    });
}

}  // namespace house45
