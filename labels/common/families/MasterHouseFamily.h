#pragma once
// The master-with-house family: the windows that print a master waybill together
// with one of its houses. Six units share it: frmFull and frmFullGrid (4"x5", one
// house or a queue of houses), frmFull43 (4"x3"), the 4"x1.65" window behind
// frmFull165 and frmTlFull, and the printer-driver frmFullocx and frmFullocxGrid.
// What tells them apart is data below: their window names, road, template family
// the rules PRINT checks before anything is printed, and those its print procedure
// checks once PRINT has let it run (a sheet row meets only the latter), each in
// their order. The one check reads an entry and returns the first problem (message,
// title, box to focus), so a rule changed here changes for every member that names it.
#include "Family.h"
#include "LayoutTable.h"
#include "MasterHouseEntry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace masterhouse {

// The messages the members share; each is written here once.
inline constexpr const char* HouseOverMasterMessage = "The House Total PCS must less than the Master Total PCS.";
inline constexpr const char* PrintedMasterOnlyMessage = "This M.A.W.B# has been printed in Master only!";
inline constexpr const char* DrivenTotalOver9999Message = "The Total PCS must less than 9999";
// A blank house total while it prints, as each print procedure words it: the
// single windows, the driven batch window's print, and the batch windows' checks.
inline constexpr const char* HouseTotalBlankMessage = "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ";
inline constexpr const char* HouseTotalBlankDrivenMessage = "THE QTY OF HOUSE TOTAL PCS Should not Balack ";
inline constexpr const char* HouseTotalBlankBatchMessage = "THE QTY OF HOUSE TOTAL PCS shouldn't be blank ";
// A print quantity above the master total, or above the house total.
inline constexpr const char* QtyOverMasterMessage = "The Print Qty must less than the Master Total PCS.";
inline constexpr const char* QtyOverHouseMessage = "The Print Qty must less than House Total qty.";
// The driven batch window holds a pair's new labels to the house total.
inline constexpr const char* PairOverHouseMessage = "The Print qty Should not be more than the Master and House total PCS.";
inline constexpr const char* HouseNumberBlankMessage = "THE H.A.W.B.#  SHOULD NOT BE BLANK";
inline constexpr const char* HouseOverTotal43Message = "The qty of house total PCS must be less then Total PCS !";

enum class Member { Full, FullGrid, Full43, Full165, Fullocx, FullocxGrid };

// The rules PRINT checks before a print, as a member lists them.
enum class Rule {
    // The waybill was printed as a master alone: asked whether to go on
    // (PrintedMasterOnlyMessage and "Continue?", Yes/No), with or without the question icon.
    MasterOnlyAsked,
    MasterOnlyAskedPlain,
    // While the extra pieces box is shown, the master total with its extra pieces
    // above 9999: labels::TotalPcsOver9999Message.
    ShownTotalWithin9999,
    // The master total as the driven label counts it above 9999:
    // DrivenTotalOver9999Message, focus txtExtra.
    DrivenTotalWithin9999,
    // While the master total prints, the house total above the master total.
    HouseWithinMaster,
    // The same on the driven label: only while both totals print and the master
    // total or its extra pieces are filled.
    HouseWithinMasterBothPrinted,
    // The 4"x3" label's own rules: the master check, a blank house total while it
    // prints, the house pieces above the master pieces (focus txtHtpcs), the print
    // quantity, and a forwarder name over 30 characters (focus txtCom_name).
    MasterFields,
    HouseTotalFilled,
    HousePiecesWithinTotal,
    PrintQty,
    ForwarderFits,
    // The print procedures' own rules. While the master total prints, the master
    // quantity check (of the 4"x1.65" unit: its own).
    MasterQuantity,
    MasterQuantity165,
    // A blank house total while it prints, in the other wordings (HouseTotalFilled:
    // HouseTotalBlankMessage).
    HouseTotalFilledDriven,
    HouseTotalFilledBatch,
    // The print quantity from 1 to the printer's issue count 9999, read as a whole
    // number or as a decimal (focus txtPQty). (PrintQty: at least 1, read as a
    // decimal, with no upper bound.)
    IssueQty,
    IssueQtyDecimal,
    // The run's last piece within the label's four digits (focus txtPQty).
    PieceRange,
    // The pair's labels printed before and this print's quantity: within the master
    // total while it prints (labels::PrintQtyOverMasterMessage); within the house
    // total on the driven window (the same message) and its batch window
    // (PairOverHouseMessage). Nothing printed before: nothing counted.
    PairWithinMaster,
    PairWithinHouse,
    PairWithinHouseBatch,
    // The driven print's quantity (read as a decimal) within the master total while
    // its total and extra boxes are both filled (QtyOverMasterMessage), and within
    // the house total (QtyOverHouseMessage); the house total within the master
    // total while both master boxes are filled (HouseOverMasterMessage).
    QtyWithinMasterBothFilled,
    // The same quantity check of the batch window's queued houses: there the two
    // master texts are compared exactly, so a box holding blanks counts as filled.
    QtyWithinMasterBothText,
    QtyWithinHouse,
    HouseWithinMasterBothFilled,
    // A queued house with a blank house waybill (HouseNumberBlankMessage).
    HouseNumberFilled,
    // A reprint chosen at PRINT: while the master total prints, the print quantity
    // (a whole number) above the house total (QtyOverHouseMessage).
    ReprintQtyWithinHouse,
    // The values that go onto the label hold no printer command (the weight box
    // named "GROSS WEIGHT", or "CROSS WEIGHT" on the 4"x1.65" label; the 4"x3"
    // label prints no weight); the airline title (while it prints) and the
    // forwarder name fit the label (focus txtCom_name for the name), or the title
    // alone; a printed airline title has its AIRLINE row.
    ValuesPrintable,
    ValuesPrintableCross,
    ValuesPrintableNoWeight,
    NamesFit,
    TitleFits,
    AirlineRowPresent,
};

struct MemberDescription {
    Member member;
    QStringList windowNames;       // the windows the unit serves
    bool drawn = false;            // the printer-driver road
    const labels::FamilyDescription* family = nullptr;  // template columns, sheet, label length
    std::vector<Rule> beforePrint;  // PRINT's checks, in their order
    // The print procedure's checks on the entry, in their order, before the label
    // job (those of a window's own boxes it makes itself, where it makes them).
    std::vector<Rule> inPrint;
    const layouttable::Layout* layout = nullptr;  // the window's controls, in twips
    // A batch window's checks of each queued house under its master, in their
    // order, before the run prints the first one.
    std::vector<Rule> queuedHouse = {};
    // PRINT's checks of a reprint, after those before any print.
    std::vector<Rule> beforeReprint = {};
};

const MemberDescription& Describe(Member m);
// The layout table of a member's window (also in its description).
const layouttable::Layout& LayoutOf(Member m);
// Every member, in the order above.
const std::vector<MemberDescription>& Members();

// What PRINT shows for a rule that fails. A question asks Yes/No; Yes goes on with
// the rules after `rule`, No stops. Any other problem refuses the print.
struct PrePrintProblem {
    QString message;
    QString title;   // empty: the message box's own title
    QString focus;   // objectName of the box to focus; empty: the focus stays
    bool question = false;
    bool questionIcon = false;
    int rule = 0;    // the index of the failing rule in the member's list
};

// What the rules read beside the entry: looked up once before the check.
struct PrePrintFacts {
    bool printedAsMasterOnly = false;
    // The labels printed before for the pair (the pair rules), asked only when a
    // rule reaches it; nullopt: the pair has no row yet.
    std::function<std::optional<qint64>()> pairLabels;
};

// The first of the member's rules from index `from` on that the entry fails.
std::optional<PrePrintProblem> CheckBeforePrint(Member m, const Entry& e, const PrePrintFacts& facts, int from = 0);

// The first of the member's print procedure rules from index `from` on that the
// entry fails (its `rule` the index in that list).
std::optional<PrePrintProblem> CheckInPrint(Member m, const Entry& e, const PrePrintFacts& facts, int from = 0);
// The first of a batch member's checks of a queued house `e` that it fails.
std::optional<labels::EntryProblem> CheckQueuedHouse(Member m, const Entry& e, const PrePrintFacts& facts = {});
// The first of the member's checks of a reprint chosen at PRINT that `e` fails.
std::optional<labels::EntryProblem> CheckBeforeReprint(Member m, const Entry& e);
// One rule on its own, as the print procedures that check their own boxes between
// the rules call it.
std::optional<labels::EntryProblem> CheckRule(Rule r, const Entry& e, const PrePrintFacts& facts = {});

// Whether any rule of the member reads the master-only history.
bool NeedsMasterOnlyFact(Member m);
// The facts of a member's check of `e`, read from the main database (only those
// its rules need).
PrePrintFacts LookUpFacts(Member m, const Entry& e);

// The totals the rules compare, as whole numbers: a hidden extra box does not count.
qint64 MasterTotal(const Entry& e);
qint64 HouseTotal(const Entry& e);

// The notice of a waybill printed as a master alone, shown when its number is
// entered; nothing for another waybill.
std::optional<QString> MasterOnlyNotice(const QString& mawb);

}  // namespace masterhouse
