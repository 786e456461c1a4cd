/*
 * Checks the boxes of a master waybill entry and returns the first rule it breaks as an
 * EntryProblem, a message with the name of the box to focus; an empty optional means the entry
 * passes. The tests inside a function run in a fixed order, so the order decides which message a
 * user with several mistakes sees. WaybillProblem serves both the field check of a window and the
 * row check of a sheet run. The functions keep no state between calls.
 */
#include "MasterChecks.h"

#include "HouseEntry.h"
#include "Lookups.h"
#include "core/Public.h"
#include "core/Values.h"

namespace labels {

using values::IsBlank;

std::optional<EntryProblem> WaybillProblem(const QString& mawb, const QString& notAWaybillMessage)
{
    // The caller words the "not a waybill" message, since a window and a sheet row say it
    // differently; the check-digit message is built from the number itself.
    switch (MawbNumberProblem(mawb)) {
    case MawbProblem::NotAWaybill: return EntryProblem{notAWaybillMessage, {}};
    case MawbProblem::CheckDigit: return EntryProblem{MawbCheckDigitMessage(mawb), {}};
    case MawbProblem::None: break;
    }
    return std::nullopt;
}

std::optional<QString> SheetWaybillRefusal(const QString& cell)
{
    if (auto p = WaybillProblem(cell, "MAWB " + cell.trimmed() + " is not correct !")) return p->message;
    return std::nullopt;
}

std::optional<EntryProblem> CheckMasterFields(const MasterFields& f, const MasterCheckRules& rules)
{
    // The waybill goes first because the airline message below quotes its first three characters
    // as the airline code.
    if (auto p = WaybillProblem(f.mawb, QStringLiteral("INVALID MASTER WAYBILL NO."))) return p;
    if (IsBlank(f.dest)) return EntryProblem{QStringLiteral("THE DESTINATION SHOULD NOT BE BLANK"), {}};
    if (IsBlank(f.title))
        return EntryProblem{QStringLiteral("THE AIRLINE CODE ") + f.mawb.trimmed().left(3) + QStringLiteral(" IS NOT EXIST"), {}};
    if (rules.needsHouse && IsBlank(f.hawb)) return EntryProblem{QStringLiteral("THE H.A.W.B.#  SHOULD NOT BE BLANK"), {}};
    const QString dest = f.dest.trimmed();
    // The destination is looked up last, once the boxes it depends on are known to be filled.
    if (DestinationInDatabase(dest)) return std::nullopt;
    // An EntryProblem without text is still a refusal: the optional holds a value, unlike the
    // empty one returned for a pass.
    if (!rules.unknownDestinationSaid) return EntryProblem{};
    return EntryProblem{QStringLiteral("THE DESTINATION ") + dest.left(3) + QStringLiteral(" IS NOT EXIST"), {}};
}

std::optional<EntryProblem> CheckMasterQuantity(const MasterPieces& p, const MasterQuantityRules& rules)
{
    // Whole-number boxes saturate at 32 bits, so the sums stay exact as doubles.
    auto number = [&](const QString& t) { return rules.wholeNumbers ? double(values::ValInt(t)) : values::Val(t); };
    const double start = number(p.startFrom);
    const double total = number(p.total);
    const double extra = number(p.extra);
    const double qty = number(p.qty);
    auto refuse = [](const char* text) { return std::optional<EntryProblem>(EntryProblem{QLatin1String(text), {}}); };
    if (IsBlank(p.startFrom) || start < 1) return refuse("THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >");
    // A first piece may lie among the extra pieces: with total 10 and extra 2, start 12 passes and
    // 13 is refused.
    if (start > total + extra) return refuse("THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER");
    if (!IsBlank(p.extra) && IsBlank(p.total)) return refuse("THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT");
    if (!IsBlank(p.total) && total < 1) return refuse("THE TOTAL PCS OF MASTER'S SHOULD NOT LESS THAN < 1 >");
    if (qty > total + extra) return refuse(rules.qtyOverTotal);
    if (qty <= 0) return refuse("PRINTING QTY SHOULD NOT LESS THAN < 1 >");
    if (start + qty > double(rules.mostStartPlusQty)) return refuse("CAN'T OVER 9999");
    // The last piece is start + qty - 1, hence the 1 on the right: with total 10, extra 2 and
    // start 5, a quantity of 8 ends on piece 12 and passes, 9 is refused.
    if (start + qty > total + extra + 1) return refuse("THE QTY OF PRINTING IS OVER THE TOTAL PCS");
    return std::nullopt;
}

std::optional<EntryProblem> CheckPrintQty(const QString& qty, bool wholeNumber, std::optional<qint64> most)
{
    const double q = wholeNumber ? double(values::ValInt(qty)) : values::Val(qty);
    const QString shown = qty.trimmed();
    if (q < 1)
        return EntryProblem{QStringLiteral("The print Qty ") + shown + QStringLiteral(" should not be less than < 1 > ! "),
                            QStringLiteral("txtPQty")};
    if (most && q > double(*most))
        return EntryProblem{QStringLiteral("The print Qty ") + shown + QStringLiteral(" should not be more than < 9999 > ! "),
                            QStringLiteral("txtPQty")};
    return std::nullopt;
}

std::optional<EntryProblem> CheckIssueQty(const QString& qty, bool wholeNumber)
{
    return CheckPrintQty(qty, wholeNumber, house::MaxIssueQty);
}

std::optional<EntryProblem> PrintedWithinTotal(std::optional<qint64> printedBefore, double qty, double total,
                                               const char* message)
{
    // With 90 printed before and a total of 100, a quantity of 10 passes and 11 is refused.
    if (printedBefore && double(*printedBefore) + qty > total) return EntryProblem{QLatin1String(message), {}};
    return std::nullopt;
}

std::optional<EntryProblem> CheckPieceRange(const QString& startFrom, const QString& qty)
{
    // The first operand is widened before the addition, so two large 32-bit numbers cannot
    // overflow. Start 9990 with quantity 10 ends on 9999 and passes.
    if (qint64(values::ValInt(startFrom)) + values::ValInt(qty) - 1 > 9999)
        return EntryProblem{QStringLiteral("CAN'T OVER 9999"), QStringLiteral("txtPQty")};
    return std::nullopt;
}

std::optional<EntryProblem> CommandCharactersProblem(const QList<LabelValue>& values)
{
    for (const LabelValue& v : values)
        if (HasCommandCharacters(v.text))
            return EntryProblem{"The " + v.caption + " " + v.text + " holds a character the printer would take as a command.",
                                {}};
    return std::nullopt;
}

}  // namespace labels
