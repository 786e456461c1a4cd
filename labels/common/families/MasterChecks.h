#pragma once
// The master-waybill checks every master and master-with-house entry makes, with
// no widget: each returns the problem (message and control to focus) for the
// window to show, or nothing when the entry passes.
#include "Family.h"

#include <QList>
#include <QString>
#include <optional>

namespace labels {

// The master waybill rule: a number that is no eleven digits gives
// `notAWaybillMessage`, a wrong check digit the check-digit message.
std::optional<EntryProblem> WaybillProblem(const QString& mawb, const QString& notAWaybillMessage);

// A sheet row's waybill cell, once the run's own length test has passed: a cell
// that is no eleven digits is refused with "MAWB <cell> is not correct !", a wrong
// check digit with the check-digit message, and the run goes on with its next row.
// The message of the refusal, none when the cell passes.
std::optional<QString> SheetWaybillRefusal(const QString& cell);

// The master fields the master check reads, texts as they stand in the boxes.
struct MasterFields {
    QString mawb;   // whole waybill
    QString dest;
    QString title;  // airline name the prefix found
    QString hawb;   // whole house waybill (read only when the family needs one)
};
// The whole waybill, the destination, the airline name and (for a family with a
// house) the house waybill, each with its message; then the destination must be in
// DEST, refused as the family's rules say.
std::optional<EntryProblem> CheckMasterFields(const MasterFields& f, const MasterCheckRules& rules);

// The piece boxes the master quantity check reads.
struct MasterPieces {
    QString startFrom;
    QString total;
    QString extra;
    QString qty;
};
// The start piece, the master total with its extra pieces and the print quantity,
// in the family's order of refusals.
std::optional<EntryProblem> CheckMasterQuantity(const MasterPieces& p, const MasterQuantityRules& rules);

// The print quantity of a run: below 1 is "The print Qty <q> should not be less
// than < 1 > ! "; above `most` (when given) "... should not be more than < 9999 > ! ".
// `wholeNumber` reads the box as a whole number, else as a decimal. Focus: txtPQty.
std::optional<EntryProblem> CheckPrintQty(const QString& qty, bool wholeNumber, std::optional<qint64> most);
// The same held to the printer's four-digit issue count (9999).
std::optional<EntryProblem> CheckIssueQty(const QString& qty, bool wholeNumber);
// A print of `qty` labels after the `printedBefore` labels already printed (none:
// the waybill has no row yet, and nothing is counted) must not pass `total`:
// refused with `message`, which leaves the focus where it is.
std::optional<EntryProblem> PrintedWithinTotal(std::optional<qint64> printedBefore, double qty, double total,
                                               const char* message = PrintQtyOverMasterMessage);
// The run's pieces in the label's four-digit piece number: a last piece (start +
// quantity - 1, made in 64 bits) past 9999 is refused with "CAN'T OVER 9999",
// whether the total's checks run or not; the printer would count on to five digits.
std::optional<EntryProblem> CheckPieceRange(const QString& startFrom, const QString& qty);

// The first value that holds a character the printer would take as a command,
// named with its caption; nothing is focused.
std::optional<EntryProblem> CommandCharactersProblem(const QList<LabelValue>& values);

}  // namespace labels
