#pragma once
// The entry of one house waybill as the house label windows take it: the whole
// HAWB built from its prefix, the house destination, the forwarder, the house
// total with its extra pieces, the gross weight, the first piece and the print
// quantity. The values are copied from the window once when a job starts, so a
// job never sees a field change while it runs. Also here: the house checks, the
// key rules of the number and gross-weight boxes, the sheet's number cells and
// the next piece number of a house, looked up by its full key.
#include "labels/common/families/Family.h"
#include "platform/sheet/Sheet.h"

#include <QString>
#include <optional>

namespace db { class Connection; }
namespace sheet { class Table; }

namespace house {

// Everything a house label job reads from its window.
struct HouseEntry {
    QString comName;       // forwarder name as typed
    QString hawb;          // whole house waybill (prefix followed by the number part)
    QString hdest;         // house destination code
    QString depa;          // departure code
    QString htpcs;         // house total pieces as typed
    QString hextra;        // extra pieces as typed
    bool hextraShown = true;
    bool printTotal = false;  // the "Print" box beside the house total
    QString gross;         // gross weight as typed
    bool grossShown = true;
    QString grossUnit = QStringLiteral("Kg");
    QString startFrom;     // first piece of the run
    QString pqty;          // number of labels

    // Value of the house total box.
    qint32 totalValue() const;
    // The total the labels stand for: total plus extra while the extra box is shown.
    // Sums are 64-bit: two boxes at the largest value never wrap into a passing check.
    qint64 labelTotal() const;
    // Total plus extra, shown or not.
    qint64 houseSum() const;
    // The total as the label writes it: the sum while the extra box is shown and holds
    // more than 0, else the total box's own text.
    QString totalText() const;
    // The house total a print records: 0 unless "Print" is ticked.
    qint32 printedTotal() const;
    // The extra pieces a print records: the box's value while shown, else 0.
    qint32 screenExtra() const;
    qint32 startValue() const;
    qint32 qtyValue() const;
    // The run's last piece: start + quantity - 1.
    qint64 lastPiece() const;
};

// The whole HAWB of a prefix and a typed number part, and the room the number part has.
QString WholeHawb(const QString& prefix, const QString& number);
int HawbNumberMaxLength(const QString& prefix);

// A refused entry: the message to show and the objectName of the box to focus.
using EntryProblem = labels::EntryProblem;

// The house fields the house check reads; the master-with-house reprint also
// checks the departure.
struct HouseFields {
    QString hawb;
    QString hdest;
    QString depa;
    QString comName;
    bool checkDeparture = false;
};
// HAWB, house destination (and departure) not blank, the codes in DEST, a forwarder
// name of more than two characters in COMNAME; each refusal with its box.
std::optional<EntryProblem> CheckHouseFields(const HouseFields& f, const QString& numberBox);

// The house check before a print: HAWB, house destination (also in DEST) and, for a
// name of more than two characters, the forwarder in COMNAME. `numberBox` names the
// box that takes the focus for a blank HAWB.
std::optional<EntryProblem> CheckHouse(const HouseEntry& e, const QString& numberBox = QStringLiteral("Txthawbno2"));

// Typed or imported values never become printer commands: the first field holding
// "{", "|", "}" or a control character is refused.
std::optional<EntryProblem> CheckCommandCharacters(const HouseEntry& e, const QString& numberBox = QStringLiteral("Txthawbno2"));

// The gross weight: blank, or a number above 0 (the box's own rule when it is left).
std::optional<EntryProblem> CheckGrossWeight(const QString& gross);
QString GrossWeightMessage(const QString& gross);

// The printer counts at most 9999 labels in one issue; a larger quantity is refused.
inline constexpr qint32 MaxIssueQty = 9999;

// The house quantity rule: a print quantity below 1, above the house total the
// labels stand for (`total`), or above the printer's issue count is refused, each
// as "The print Qty <quantity> ..." with the focus in txtPQty. One bound at a
// time, since each print checks them in its own order among its other checks.
// The issue count is compared with the quantity as typed, or with it rounded to
// the whole number the label issues (WholeIssueCount).
enum class QtyBound { LeastOne, HouseTotal, IssueCount, WholeIssueCount };
std::optional<EntryProblem> CheckHouseQty(const HouseEntry& e, QtyBound bound, double total = 0);
// The refusal of a quantity above the issue count, also where a box's length
// refuses it: "The print Qty <quantity> must not be more than 9999 !".
QString QtyOverIssueMessage(const QString& qty);

// The quantity checks of a house print, in their order: a quantity below 1, a
// shown extra making the house total more than 9999, a quantity above the house
// total, a quantity the printer cannot count (focus: txtPQty, none for the total).
std::optional<EntryProblem> CheckLabelQuantities(const HouseEntry& e);

// Key rules (Tab always passes: it moves the focus on). A number box takes digits
// and Backspace, no "0" into a box that is empty (blanks ignored). The
// gross-weight box takes digits, "." and Backspace, and while it holds one
// character whose value is 0 ("0" or ".") only ".".
bool NumberKeyAccepted(const QString& current, QChar key);
bool GrossKeyAccepted(const QString& current, QChar key);

// A number cell of the house and master-with-house sheets: "0" before the cell's text, blanks, tabs and
// line breaks ignored, digits and one decimal point taken up to the first other
// character, written as a plain number ("12", "" -> "0", "7 pcs" -> "7", "-3" -> "0").
QString SheetNumber(const QString& cell);

// A row of the sheet "house45" (columns by index, found by the caller in the
// order FORWARDERS_NAME, HAWB#, HOUSE_DEST, HOUSE_TOTAL_PCS1, TOTAL_PCS2,
// Print_HOUSE_TOTAL_PCS, DEPARTURE, GROSS_WEIGHT, PRINT_QTY) as the window's boxes
// take it. The print flag is ticked by an empty cell or "1", blanks around ignored.
HouseEntry ReadSheetRow(const sheet::Table& t, int row, const int (&columns)[9]);

// The boxes of a house window a sheet row reaches, as flags: a row refused on its
// way stops short of the later ones, which keep what the row before left.
enum RowBoxes : unsigned {
    ComBox = 1,         // txtCom_name
    PrefixBox = 2,      // Txthawbno1
    HawbBox = 4,        // Txthawbno, the whole house waybill
    NumberBox = 8,      // Txthawbno2, the part after the prefix
    CodeBoxes = 16,     // txtHdest, txtDepa
    PrintTotalBox = 32, // chkHTOTALP
    CountBoxes = 64,    // txtHtpcs, Txthextra, txtPQty
    GrossBox = 128,     // txtGross
    AllRowBoxes = 255,
};

// One sheet row taken for a house window before anything of it is printed: its
// entry as the window's boxes take it, the part after the prefix, and when the row
// is not printed, the refusal to say (`stops`: the run ends there).
struct SheetRowTaken {
    HouseEntry entry;
    QString prefix;
    QString number;
    unsigned shown = AllRowBoxes;
    QString refusal;
    bool stops = false;
    bool critical = false;  // the refusal is said as an error
};

// The room of the house windows' boxes: the whole house waybill, the counts and the
// gross weight (a longer value is cut there, as it is when typed).
inline constexpr int HawbBoxLength = 15;
inline constexpr int CountBoxLength = 4;

// The sheet "house45" of a workbook, opened for a house run, with the columns it
// reads found by name (in the order asked for; -1 for a column not needed and
// missing). `problem` says why the run cannot start: the workbook or its sheet
// cannot be read, the sheet has fewer than `leastColumns` columns ("Invalid file
// structure.", `structure` set), a needed column is missing, or no row follows
// the header.
struct HouseSheet {
    sheet::Table table;
    QList<int> columns;
    QString problem;
    bool structure = false;
};
HouseSheet OpenHouseSheet(const QString& path, int leastColumns, const QStringList& names,
                          const QList<bool>& needed = {});

// Reference look-ups, values as parameters.
bool DestinationExists(const QString& code);
bool ForwarderExists(const QString& name);

// The full key of a house's piece counter.
struct HouseKey {
    QString hawb;
    QString hdest;
    QString user;   // the staff name, not trimmed
    QString comName;
};
HouseKey KeyOf(const HouseEntry& e, const QString& user);

// The next piece of a house: one past the highest piece recorded or reserved for
// its full key since its last counter reset (history::NextHousePiece), 1 when there
// is none, and never below 1. Errors reach the caller.
qint32 NextHousePiece(db::Connection& main, const HouseKey& key);
// The same on the main database.
qint32 NextHousePiece(const HouseKey& key);

}  // namespace house
