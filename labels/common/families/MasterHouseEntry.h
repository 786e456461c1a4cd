#pragma once
// The entry of the master-with-house families (frmFull 4"x5", frmFull43 4"x3")
// without a widget: the values a job reads, the master, quantity and house checks
// returning the problem, and the reader that turns a row of the sheet
// "masterhouse" into an entry.
#include "Family.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace layouttable { struct Layout; }
namespace sheet { class Table; }

namespace masterhouse {

// The entry of the window as the label shows it (texts as they stand in the boxes).
struct Entry {
    QString mawb;  // whole waybill, untrimmed
    QString dest;
    QString title;
    bool titleOn = false;
    QString total;
    QString extra;
    bool extraShown = true;
    bool totalOn = false;
    QString hawb;
    QString hdest;
    QString htpcs;
    QString hextra;
    bool hextraShown = true;
    bool htotalOn = false;
    QString depa;
    QString comName;
    QString gross;
    bool grossShown = true;
    QString grossUnit = "Kg";
    QString startFrom;  // first piece serial of the run
    QString qty;        // labels of the run
};

// The waybill, destination, airline and house waybill check (CH_MASTER); an
// unknown destination is refused without a message (its box said so on leaving).
std::optional<labels::EntryProblem> CheckMaster(const Entry& e);
// The quantity check while the master total prints (CH_MQTY).
std::optional<labels::EntryProblem> CheckQuantity(const Entry& e);
// The house check of a reprint (Ch_house): HAWB, house destination, departure,
// both codes in DEST, and a forwarder name of more than two characters in
// COMNAME. `numberBox` takes the focus for a blank HAWB.
std::optional<labels::EntryProblem> CheckHouse(const Entry& e, const QString& numberBox = QStringLiteral("Txthawbno2"));

// Which cells of a row the window takes: the extra and gross boxes take theirs
// only while they are shown (enabled).
struct SheetRowBoxes {
    bool extra = true;
    bool hextra = true;
    bool gross = true;
};
// The columns of a master-with-house sheet row read as numbers (counts, the gross
// weight), those of boxes not shown left out.
QStringList SheetNumberColumns(const SheetRowBoxes& boxes);
// A row of the sheet "masterhouse": the cells as the window's boxes take them.
// The master total's flag is the sixth column, the house total's
// Print_HOUSE_TOTAL_PCS. Throws sheet::Error for a missing column.
Entry ReadSheetRow(const sheet::Table& t, int row, const SheetRowBoxes& boxes = {});

// ---- a sheet row made into the entry the window shows ---------------------------

// The entry's texts as the boxes of `layout` hold them: each cut to its box's
// length, and the three codes (destination, house destination, departure)
// upper-cased as their boxes' rule does. The counts stay whole.
Entry HeldByBoxes(Entry e, const layouttable::Layout& layout);

// `row`'s cells over the entry `before` the window showed: a box that does not
// take its cell (a hidden extra box, a disabled gross box) keeps its text; the
// totals' flags come from the row; all as the boxes of `layout` hold them.
Entry TakeSheetRow(const Entry& before, const Entry& row, const SheetRowBoxes& boxes,
                   const layouttable::Layout& layout);

// A row whose totals or extras (as ReadSheetRow took them) pass 9999 is refused
// with labels::TotalPcsOver9999Message, never cut to the boxes' four digits.
std::optional<QString> SheetCountsRefusal(const Entry& row);

// The check digit of a joined waybill: the seven characters from position 4 read
// as a number (leading digits; never overflows), modulo 7, as text.
QString WaybillCheckDigit(const QString& joined);

// The master waybill as the split boxes of a window hold it: the prefix, the two
// serial parts, the computed check digit, its hidden copy and the whole number.
struct WaybillTexts {
    QString prefix;
    QString serial1;  // four characters
    QString serial2;  // three characters
    QString digit;
    QString digitCopy;
    QString whole;
};

// Which part box, filled whole, moved the focus on last (as typing does).
enum class WaybillPart { None, Prefix, Serial1, Serial2 };

// Writing a sheet row's waybill into the split boxes, as the boxes' own rules do
// it: the parts from the trimmed cell (characters 1-3, 4-7, 8-10); a serial part
// that changes joins the whole number and, once it has ten characters, computes
// the check digit into its box and joins again. `wholes` receives each new text of
// the whole number, in order; the result is the part that moved the focus on last.
WaybillPart FillWaybill(WaybillTexts& boxes, const QString& cell, QStringList* wholes = nullptr);
// Leaving the prefix or a serial part: the whole number joined, and the check
// digit's copy computed once it has eleven characters.
void LeaveWaybillPart(WaybillTexts& boxes, QStringList* wholes = nullptr);

}  // namespace masterhouse
