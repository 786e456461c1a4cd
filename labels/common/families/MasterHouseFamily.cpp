/*
 * Decides whether an entry of a master-with-house window may print or reprint. Members() gives
 * each window its ordered rule lists, problemOf judges one rule, and firstProblem walks a list and
 * stops at the first failure. The public checks pick the list by member and differ in what they
 * hand back: the two print checks keep the question flag and the rule's position, the others
 * reduce the problem to message and focus. What was printed earlier comes in through
 * PrePrintFacts, which the caller fills beforehand, partly with LookUpFacts.
 */
#include "MasterHouseFamily.h"

#include "Lookups.h"
#include "MH43Catalogue.h"
#include "MasterChecks.h"
#include "MasterHouse165.h"
#include "MasterHouseCatalogue.h"
#include "MasterHouseRecord.h"
#include "PrintedBefore.h"
#include "core/Values.h"

#include <algorithm>

namespace masterhouse {

using values::IsBlank;
using values::ValInt;

// The order inside a rule list decides which message the user sees when several rules fail. A list
// a row leaves out stays empty, and an empty list passes every entry.
const std::vector<MemberDescription>& Members()
{
    // Built once, on the first call; Describe hands out references into it, so it must stay
    // unchanged afterwards.
    static const std::vector<MemberDescription> members{
        {.member = Member::Full,
         .windowNames = {"frmFull"},
         .family = &labels::MasterHouse45Family(),
         .beforePrint = {Rule::MasterOnlyAsked, Rule::ShownTotalWithin9999, Rule::HouseWithinMaster},
         .inPrint = {Rule::MasterFields, Rule::MasterQuantity, Rule::HouseTotalFilled, Rule::IssueQty, Rule::PieceRange,
                     Rule::PairWithinMaster, Rule::ValuesPrintable, Rule::NamesFit},
         .layout = &LayoutOf(Member::Full),
         .beforeReprint = {Rule::ReprintQtyWithinHouse}},
        // The batch print checks the queue's master first, then these on the queued
        // house (its pair's labels newly printed against the master).
        {.member = Member::FullGrid,
         .windowNames = {"frmFullGrid"},
         .family = &labels::MasterHouse45Family(),
         .beforePrint = {Rule::MasterOnlyAskedPlain, Rule::ShownTotalWithin9999, Rule::HouseWithinMaster},
         .inPrint = {Rule::MasterQuantity, Rule::HouseTotalFilledBatch, Rule::IssueQty, Rule::PieceRange,
                     Rule::PairWithinMaster, Rule::ValuesPrintable, Rule::NamesFit},
         .layout = &LayoutOf(Member::FullGrid),
         .queuedHouse = {Rule::HouseNumberFilled, Rule::MasterQuantity, Rule::IssueQty, Rule::PieceRange,
                         Rule::HouseTotalFilledBatch, Rule::HouseWithinMaster}},
        {.member = Member::Full43,
         .windowNames = {"frmFull43"},
         .family = &labels::MasterHouse43Family(),
         .beforePrint = {Rule::MasterFields, Rule::HouseTotalFilled, Rule::HousePiecesWithinTotal, Rule::PrintQty,
                         Rule::ForwarderFits},
         .inPrint = {Rule::ValuesPrintableNoWeight, Rule::TitleFits},
         .layout = &LayoutOf(Member::Full43)},
        // The 4"x1.65" unit says the master-only notice when the waybill is entered,
        // not at PRINT; its templates are described with its own family. Its print
        // checks the master first and takes the start piece, then these.
        {.member = Member::Full165,
         .windowNames = {"frmFull165", "frmTlFull"},
         .beforePrint = {Rule::ShownTotalWithin9999, Rule::HouseWithinMaster},
         .inPrint = {Rule::MasterQuantity165, Rule::HouseTotalFilled, Rule::IssueQty, Rule::PieceRange,
                     Rule::ValuesPrintableCross, Rule::AirlineRowPresent},
         .layout = &LayoutOf(Member::Full165)},
        // The driven print checks the house boxes between these and the pair rule.
        {.member = Member::Fullocx,
         .windowNames = {"frmFullocx"},
         .drawn = true,
         .beforePrint = {Rule::HouseWithinMasterBothPrinted, Rule::DrivenTotalWithin9999},
         .inPrint = {Rule::MasterQuantity, Rule::HouseTotalFilled, Rule::PrintQty, Rule::PieceRange},
         .layout = &LayoutOf(Member::Fullocx)},
        {.member = Member::FullocxGrid,
         .windowNames = {"frmFullocxGrid"},
         .drawn = true,
         .beforePrint = {Rule::HouseWithinMasterBothPrinted, Rule::DrivenTotalWithin9999},
         .inPrint = {Rule::MasterQuantity, Rule::HouseTotalFilledDriven, Rule::IssueQtyDecimal, Rule::PieceRange,
                     Rule::PairWithinHouseBatch},
         .layout = &LayoutOf(Member::FullocxGrid),
         .queuedHouse = {Rule::HouseNumberFilled, Rule::MasterQuantity, Rule::PrintQty, Rule::PieceRange,
                         Rule::HouseTotalFilledBatch, Rule::HouseWithinMaster, Rule::QtyWithinMasterBothText,
                         Rule::QtyWithinHouse}},
    };
    return members;
}

// The search result is dereferenced directly, so a new Member needs its row in Members() before
// anything asks for it.
const MemberDescription& Describe(Member m)
{
    return *std::find_if(Members().begin(), Members().end(),
                         [m](const MemberDescription& d) { return d.member == m; });
}

// A hidden extra box keeps its text but does not count: 100 with an extra of 20 gives 120 while
// shown and 100 while hidden. The first count is widened before the addition, so that large counts
// do not wrap.
qint64 MasterTotal(const Entry& e) { return qint64(ValInt(e.total)) + (e.extraShown ? ValInt(e.extra) : 0); }

// Follows the same rule as MasterTotal, with the house's own shown flag: 10 and 5 give 15, or 10
// when the house extra is hidden.
qint64 HouseTotal(const Entry& e) { return qint64(ValInt(e.htpcs)) + (e.hextraShown ? ValInt(e.hextra) : 0); }

namespace {

PrePrintProblem refusal(const QString& message, const QString& focus = QString())
{
    PrePrintProblem p;
    p.message = message;
    p.focus = focus;
    return p;
}

PrePrintProblem fromEntryProblem(const labels::EntryProblem& p) { return refusal(p.message, p.focus); }

// The callback is optional and is tested before the call; without it the number of labels already
// printed for the pair is unknown, not zero.
std::optional<qint64> pairLabels(const PrePrintFacts& facts)
{
    return facts.pairLabels ? facts.pairLabels() : std::nullopt;
}

// Lets a check's optional result be returned directly: no problem stays no problem.
std::optional<PrePrintProblem> fromEntryProblem(const std::optional<labels::EntryProblem>& p)
{
    if (!p) return std::nullopt;
    return fromEntryProblem(*p);
}

// The problem of one rule, or nothing when the entry passes it.
std::optional<PrePrintProblem> problemOf(Rule r, const Entry& e, const PrePrintFacts& facts)
{
    // There is no default branch, so a rule without a case falls through to the end and passes. A
    // new Rule needs its case here.
    switch (r) {
    case Rule::MasterOnlyAsked:
    // The one problem that is a question and not a refusal. Both rules ask the same text and
    // differ only in the icon flag. The fact must be looked up beforehand, as a false one passes
    // silently.
    case Rule::MasterOnlyAskedPlain: {
        if (!facts.printedAsMasterOnly) return std::nullopt;
        PrePrintProblem p = refusal(QString::fromLatin1(PrintedMasterOnlyMessage) + QStringLiteral("Continue?"));
        p.question = true;
        p.questionIcon = r == Rule::MasterOnlyAsked;
        return p;
    }
    // Applies only while the extra box is shown: 9990 and 9 pass, 9990 and 10 are refused.
    // DrivenTotalWithin9999 also tests the total alone when the box is hidden.
    case Rule::ShownTotalWithin9999:
        if (e.extraShown && qint64(ValInt(e.total)) + ValInt(e.extra) > 9999)
            return refusal(labels::TotalPcsOver9999Message);
        return std::nullopt;
    case Rule::DrivenTotalWithin9999:
        if (MasterTotal(e) > 9999) return refusal(DrivenTotalOver9999Message, QStringLiteral("txtExtra"));
        return std::nullopt;
    // Compared only when the master total is printed. Equal totals pass: a master of 100 and 20
    // allows a house total of 120 and refuses 121.
    case Rule::HouseWithinMaster:
        if (e.totalOn && HouseTotal(e) > MasterTotal(e)) return refusal(HouseOverMasterMessage);
        return std::nullopt;
    // Needs both totals printed and at least one master box filled; with both blank the master
    // total would count as 0 and refuse any house pieces.
    case Rule::HouseWithinMasterBothPrinted:
        if (e.totalOn && e.htotalOn && (!IsBlank(e.extra) || !IsBlank(e.total)) && HouseTotal(e) > MasterTotal(e))
            return refusal(HouseOverMasterMessage);
        return std::nullopt;
    // A problem may carry an empty message, as for an unknown destination. It is still a refusal,
    // so callers must test the result and not its text.
    case Rule::MasterFields:
        if (const auto p = CheckMaster(e)) return fromEntryProblem(*p);
        return std::nullopt;
    // This rule and its Driven and Batch forms make the same test and differ only in the message.
    case Rule::HouseTotalFilled:
        if (e.htotalOn && IsBlank(e.htpcs)) return refusal(HouseTotalBlankMessage);
        return std::nullopt;
    case Rule::HouseTotalFilledDriven:
        if (e.htotalOn && IsBlank(e.htpcs)) return refusal(HouseTotalBlankDrivenMessage);
        return std::nullopt;
    case Rule::HouseTotalFilledBatch:
        if (e.htotalOn && IsBlank(e.htpcs)) return refusal(HouseTotalBlankBatchMessage);
        return std::nullopt;
    // The extras take no part: a total of 50 with an extra of 20 still refuses 60 house pieces.
    case Rule::HousePiecesWithinTotal:
        if (ValInt(e.total) < ValInt(e.htpcs)) return refusal(HouseOverTotal43Message, QStringLiteral("txtHtpcs"));
        return std::nullopt;
    case Rule::PrintQty:
        if (const auto p = labels::CheckPrintQty(e.qty, false, std::nullopt)) return fromEntryProblem(*p);
        return std::nullopt;
    case Rule::MasterQuantity:
        if (e.totalOn) return fromEntryProblem(CheckQuantity(e));
        return std::nullopt;
    case Rule::MasterQuantity165:
        if (e.totalOn) return fromEntryProblem(mh165::CheckQuantity(e));
        return std::nullopt;
    case Rule::IssueQty:
    case Rule::IssueQtyDecimal:
        return fromEntryProblem(labels::CheckIssueQty(e.qty, r == Rule::IssueQty));
    case Rule::PieceRange:
        return fromEntryProblem(labels::CheckPieceRange(e.startFrom, e.qty));
    // The count is fetched before the flag is tested, so a supplied callback runs even when the
    // master total is not printed.
    case Rule::PairWithinMaster: {
        const std::optional<qint64> before = pairLabels(facts);
        if (!e.totalOn) return std::nullopt;
        return fromEntryProblem(labels::PrintedWithinTotal(before, ValInt(e.qty), double(MasterTotal(e))));
    }
    // Neither print flag is consulted here, unlike in PairWithinMaster; the two rules differ only
    // in the message.
    case Rule::PairWithinHouse:
    case Rule::PairWithinHouseBatch:
        return fromEntryProblem(labels::PrintedWithinTotal(pairLabels(facts), values::Val(e.qty), double(HouseTotal(e)),
                                                           r == Rule::PairWithinHouse ? labels::PrintQtyOverMasterMessage
                                                                                      : PairOverHouseMessage));
    // With either master box blank nothing is compared: a total of 100 and a blank extra let a
    // quantity of 500 pass this rule.
    case Rule::QtyWithinMasterBothFilled:
        if (!IsBlank(e.extra) && !IsBlank(e.total) && values::Val(e.qty) > double(MasterTotal(e)))
            return refusal(QtyOverMasterMessage);
        return std::nullopt;
    // Tests for empty text instead of blank, so a box holding a single space counts as filled
    // here.
    case Rule::QtyWithinMasterBothText:
        if (!e.extra.isEmpty() && !e.total.isEmpty() && values::Val(e.qty) > double(MasterTotal(e)))
            return refusal(QtyOverMasterMessage);
        return std::nullopt;
    case Rule::QtyWithinHouse:
        if (values::Val(e.qty) > double(HouseTotal(e))) return refusal(QtyOverHouseMessage);
        return std::nullopt;
    // The filled boxes decide whether to compare; the print flags, which the other two
    // house-within-master rules use, are ignored.
    case Rule::HouseWithinMasterBothFilled:
        if (!IsBlank(e.extra) && !IsBlank(e.total) && HouseTotal(e) > MasterTotal(e)) return refusal(HouseOverMasterMessage);
        return std::nullopt;
    case Rule::HouseNumberFilled:
        if (IsBlank(e.hawb)) return refusal(HouseNumberBlankMessage);
        return std::nullopt;
    // The master total's flag switches this rule on, while the limit is the house total.
    case Rule::ReprintQtyWithinHouse:
        if (e.totalOn && ValInt(e.qty) > HouseTotal(e)) return refusal(QtyOverHouseMessage);
        return std::nullopt;
    case Rule::ValuesPrintable:
        return fromEntryProblem(labels::CommandCharactersProblem(PrintedValues(e, "GROSS WEIGHT")));
    case Rule::ValuesPrintableCross:
        return fromEntryProblem(labels::CommandCharactersProblem(PrintedValues(e, "CROSS WEIGHT")));
    case Rule::ValuesPrintableNoWeight:
        return fromEntryProblem(labels::CommandCharactersProblem(PrintedValues(e, nullptr)));
    case Rule::NamesFit:
        return fromEntryProblem(NamesProblem(e));
    // Spaces at the ends do not count: 30 characters pass, 31 are refused. A title that is not
    // printed may be of any length.
    case Rule::TitleFits:
        if (e.titleOn && e.title.trimmed().size() > 30) return refusal(mh43::AirlineTooLarge);
        return std::nullopt;
    // Trimmed before the cut, so a leading space does not shift the prefix: " 12345678901" gives
    // "123". Without a printed title the airline row is not looked up.
    case Rule::AirlineRowPresent: {
        if (!e.titleOn) return std::nullopt;
        const QString prefix = e.mawb.trimmed().left(3);
        if (labels::AirlineInDatabase(prefix)) return std::nullopt;
        return refusal(AirlineMissingMessage(prefix));
    }
    case Rule::ForwarderFits:
        // A name the label has no place for would go out without its field.
        if (e.comName.trimmed().size() > 30) return refusal(mh43::ForwarderTooLarge, QStringLiteral("txtCom_name"));
        return std::nullopt;
    }
    return std::nullopt;
}

// The first rule of `rules` from `from` on that the entry fails.
std::optional<PrePrintProblem> firstProblem(const std::vector<Rule>& rules, const Entry& e, const PrePrintFacts& facts,
                                            int from)
{
    // A negative `from` starts at the first rule; one past the end finds no problem.
    for (int i = std::max(from, 0); i < int(rules.size()); ++i)
        if (std::optional<PrePrintProblem> p = problemOf(rules[size_t(i)], e, facts)) {
            // The position in this list, not the Rule's own value, so it is only meaningful for
            // the same member and list. To go on after an accepted question, pass it plus one as
            // `from`: for Full the question is rule 0, and 1 resumes at the 9999 check.
            p->rule = i;
            return p;
        }
    return std::nullopt;
}

}  // namespace

std::optional<PrePrintProblem> CheckBeforePrint(Member m, const Entry& e, const PrePrintFacts& facts, int from)
{
    return firstProblem(Describe(m).beforePrint, e, facts, from);
}

std::optional<PrePrintProblem> CheckInPrint(Member m, const Entry& e, const PrePrintFacts& facts, int from)
{
    return firstProblem(Describe(m).inPrint, e, facts, from);
}

namespace {

// The question flag, icon flag and rule position are lost here, so a question would look like a
// refusal. The queued-house and reprint lists hold no asking rule, and should stay that way.
std::optional<labels::EntryProblem> entryProblemOf(const std::optional<PrePrintProblem>& p)
{
    if (!p) return std::nullopt;
    return labels::EntryProblem{p->message, p->focus};
}

}  // namespace

// Judges one rule outside any list. PairWithinHouse, QtyWithinMasterBothFilled and
// HouseWithinMasterBothFilled stand in no list of Members() and are reached only this way.
std::optional<labels::EntryProblem> CheckRule(Rule r, const Entry& e, const PrePrintFacts& facts)
{
    return entryProblemOf(problemOf(r, e, facts));
}

// Only the two grid members have such a list; for the others this finds no problem.
std::optional<labels::EntryProblem> CheckQueuedHouse(Member m, const Entry& e, const PrePrintFacts& facts)
{
    return entryProblemOf(firstProblem(Describe(m).queuedHouse, e, facts, 0));
}

// The facts are left at their defaults, so a rule that depends on them does not belong in a
// beforeReprint list.
std::optional<labels::EntryProblem> CheckBeforeReprint(Member m, const Entry& e)
{
    return entryProblemOf(firstProblem(Describe(m).beforeReprint, e, {}, 0));
}

// Read from the rule list itself, so giving a member an asking rule also turns on its lookup in
// LookUpFacts.
bool NeedsMasterOnlyFact(Member m)
{
    const std::vector<Rule>& rules = Describe(m).beforePrint;
    return std::any_of(rules.begin(), rules.end(),
                       [](Rule r) { return r == Rule::MasterOnlyAsked || r == Rule::MasterOnlyAskedPlain; });
}

// The earlier prints are searched only for members that ask about them. The pairLabels callback is
// not set here; the caller adds it where a pair rule is to be checked.
PrePrintFacts LookUpFacts(Member m, const Entry& e)
{
    PrePrintFacts f;
    if (NeedsMasterOnlyFact(m)) f.printedAsMasterOnly = printed::AsMasterOnly(e.mawb);
    return f;
}

// Gives the notice without the "Continue?" that the asking rules append, for a window that tells
// the user and does not wait for an answer.
std::optional<QString> MasterOnlyNotice(const QString& mawb)
{
    if (!printed::AsMasterOnly(mawb)) return std::nullopt;
    return QString::fromLatin1(PrintedMasterOnlyMessage);
}

}  // namespace masterhouse
