#pragma once
// What tells one label family from another, as data the shared code reads: the
// printer resolutions it has a template column for, the sheet a sheet run reads,
// the label length its history rows count in, and the rules its checks differ by.
// A new window of an existing family takes its description; a new family adds one.
#include "labels/common/engine/Problem.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace sheet { class Table; }

namespace labels {

// The printer resolution a template column is made for. Every family and every
// catalogue uses this one type; the "300DPI"/"200DPI" text of the printer settings
// row maps onto it.
enum class Resolution { D300, D200 };

QString PrinterText(Resolution r);

// A refused entry: the message to show (may be empty: refused without a word) and
// the objectName of the control to focus (empty: the focus stays).
using EntryProblem = Problem;

// A value as a box that holds at most `maxLength` characters takes it: cut there,
// as it is when typed (0: no limit).
QString BoxText(const QString& text, int maxLength);
// A code as a three-letter code box takes it (destination, departure): cut to three
// characters, then in capitals, until it stands.
QString CodeBoxText(const QString& code);

// A value that goes onto the label, with the caption of the box it is typed in
// (the caption names it when the value is refused).
struct LabelValue {
    QString caption;
    QString text;
};

// The refusal of a total with its extra pieces above 9999, in every family.
inline constexpr const char* TotalPcsOver9999Message = "Total pcs must not more than <9999>";
// A count as a sheet cell gives it (any length, digits only) that a four-digit box
// would have to cut.
bool CountOver9999(const QString& count);
// A sheet row whose count or weight cell holds no number but a date, a time, a
// TRUE/FALSE value, a formula or an error value: the row's refusal, naming the row
// as the workbook numbers it (its header is row 1) and the first such column of
// `columns` (a column the sheet lacks is passed over). Nullopt when each of them
// holds a number, a text or nothing.
std::optional<QString> NumberCellRefusal(const sheet::Table& t, int row, const QStringList& columns);
// The refusal of a print whose labels, with those printed before, would pass the
// total the print is held to.
inline constexpr const char* PrintQtyOverMasterMessage = "The Print qty Should not be more than the Master total PCS.";

// How the master quantity check of a family reads and words its limits.
struct MasterQuantityRules {
    bool wholeNumbers = true;      // boxes read as whole numbers (else as decimals)
    qint64 mostStartPlusQty = 9999;  // start + quantity above this: "CAN'T OVER 9999"
    // Message of a quantity above the master's pieces.
    const char* qtyOverTotal = "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER";
};

// How the master check of a family ends.
struct MasterCheckRules {
    bool needsHouse = true;  // a blank house waybill is refused
    // The destination not in DEST: refused without a message (master with house),
    // or with "THE DESTINATION <code> IS NOT EXIST" (master only).
    bool unknownDestinationSaid = false;
};

struct FamilyDescription {
    QString family;       // the tblPrintCheck key of the family's switches
    QString column300;    // template column of the 300-dpi pass
    QString column200;    // template column of the 200-dpi pass
    QString sheet;        // the sheet a sheet run reads ("" for none)
    int sheetColumns = 0; // a sheet with fewer columns is "Invalid file structure."
    double labelLength = 5.0;  // inches, as the history rows count labels
    MasterCheckRules masterCheck;
    MasterQuantityRules quantity;

    QString column(Resolution r) const { return r == Resolution::D300 ? column300 : column200; }
};

// The families of the printer-language windows.
const FamilyDescription& MasterOnly45Family();    // frmMaster
const FamilyDescription& MasterHouse45Family();   // frmFull
const FamilyDescription& MasterHouse43Family();   // frmFull43
const FamilyDescription& House45Family();         // frmHouse45

}  // namespace labels
