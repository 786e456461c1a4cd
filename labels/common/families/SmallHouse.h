#pragma once
// The small house labels of the printer-language road: 4"x1.65" (frmHouse41),
// 4"x2" (frmHouse42) and 4"x3" (frmHouse43). One window serves the three; what
// tells them apart is the description below (names, caption, size, layout, the
// template columns, the name bands and total placements of each label, the label
// length of the history rows), and the placeholder catalogues, which differ by
// size and resolution. The values of a job are worked out once when it starts, so
// the catalogues are plain data.
#include "labels/common/families/House45Label.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/PrintResult.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/families/Family.h"
#include "core/PrintTalk.h"
#include "core/history/HistoryValues.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace smallhouse {

enum class Size { S41, S42, S43 };

// Where the controls of a size stand, in twips (the boxes are 375 high).
struct Layout {
    int width, height;   // the window
    int frameHeight;
    int comTop, hawbTop, piecesTop, hdestTop, depaTop, qtyTop;
    int boxWidth;        // pieces, destination, departure and quantity boxes
    int plusLeft, extraLeft, printLeft, printWidth;
    int printButtonLeft, exitButtonLeft, buttonsTop;
    int statusLeft, statusTop, statusHeight;
};

struct Description {
    Size size;
    QString windowName;   // also the key of its remembered values and switches
    QString caption;
    QString plusLabel;    // the "+" label
    QString totalLabel;   // the "HOUSE TOTAL PCS" label
    bool frameStamps;     // mouse moves and releases over the frame count as activity
    // PRINT stamps the activity before it looks at the "Database Linking" box (the
    // 4"x2" window stamps only on the road that prints the fields).
    bool stampBeforeDispatch;
    // Tab out of the pieces or extra-pieces box presets the quantity as Enter does
    // (4"x2" and 4"x3"); in the 4"x1.65" window only Enter does.
    bool tabPresetsQuantity;
    QString nameTooLarge;     // PRINT's message for a forwarder name over 30 characters
    QString rowNameTooLarge;  // the same message of a sheet row's print
    labels::FamilyDescription family;  // template columns, sheet, label length
    Layout layout;
};

const Description& Describe(Size size);

// The placeholder catalogue of a size's pass, in its test order; a sheet row's
// print of the 4"x2" label tests its barcode before the name at 300 dpi, and that
// of the 4"x3" label writes the total of its waybill lines without a sign position.
labels::Catalogue HouseCatalogue(Size size, labels::Resolution pass, bool rowPrint = false);

// The values every catalogue of the family reads, for the house in `e` and its
// forwarder row (looked up once when the job starts). `signPlace`: the 4"x3"
// house-and-total texts keep a blank before the total where a sign would stand
// (the single window's; the batch window writes the total alone).
labels::LabelValues JobValues(const house::HouseEntry& e, const house45::Forwarder& forwarder, bool signPlace = true);

// Placement values of the forwarder name by the length of its trimmed name:
// one value (4"x3", 4"x2 and the 4"x1.65" 300-dpi pass) or three (the 4"x1.65"
// 200-dpi pass); empty for an empty name or one over 30 characters.
QStringList NameBand(Size size, labels::Resolution pass, const QString& name);

// The print job of a size: both passes with their catalogues. `rowPrint`: the
// sheet row's job.
labels::PrintJobProfile JobProfile(Size size, bool rowPrint);

// The print job of `e` on a size's label: its profile and values (the forwarder
// looked up once); the caller adds what the job records.
labels::PrintJob MakeJob(Size size, const house::HouseEntry& e, bool rowPrint, bool signPlace = true);

// The history values of a print of `e` on a label of `labelLength` inches: the
// labels in SN and MTPCS, the house total only while "Print" is ticked, no piece.
history::HistoryValues HistoryOf(const house::HouseEntry& e, double labelLength);

// The row print of a size's batch window (frmHouse42Grid, frmHouse41Grid): the
// sheet row's catalogues, a forwarder name too long for the bands refused with
// "THE AIRLINE NAME IS TOO LARGE" in every size.
labels::PrintJobProfile BatchJobProfile(Size size);

// A row of the sheet "house45" for a small house window: the cells (by the columns
// FORWARDERS_NAME, HAWB#, HOUSE_DEST, HOUSE_TOTAL_PCS1, TOTAL_PCS2,
// Print_HOUSE_TOTAL_PCS, DEPARTURE, PRINT_QTY, found by the caller) over the window's
// entry `now`, behind the window's `prefix` whose typed part holds `numberLength`
// characters. The extra pieces are read only when `extraRead`. Refused, the run going
// on: a house waybill no longer than the prefix and four characters, one longer than
// fifteen, a count or quantity of more than four digits.
house::SheetRowTaken TakeSheetRow(const sheet::Table& t, int row, const QList<int>& columns, const QString& prefix,
                                  int numberLength, house::HouseEntry now, bool extraRead);

// ---- the one print of a small house -----------------------------------------------

// One house to print, as the boxes, a sheet row or a queue row give it: its entry
// and the typed part after the configured prefix. With a prefix set, the prefix
// alone is no house waybill: a blank typed part is refused as a blank one.
struct HouseToPrint {
    house::HouseEntry entry;
    QString prefix;
    QString number;
};

// Where a printer-language print of a small house comes from. A typed PRINT and a
// sheet row check the house, the quantities, then the printer-command characters;
// a queue row checks the characters before the quantities and prints with the
// batch windows' catalogues. A sheet row's history is a sheet row's.
enum class From { Typed, SheetRow, QueueRow };

struct LanguagePrint {
    Size size = Size::S43;
    From from = From::Typed;
    // A sheet row: the parallel port the run chose at its first printed row.
    QString* runPort = nullptr;
    // A queue row: writes in the history's transaction that the printer took the
    // row's `queued` labels (a printer-language job takes all of them or none).
    batchrun::TakenWriter taken = {};
    qint32 queued = 0;
    // Runs after the resolution pass, before the output closes (where the window
    // puts its focus back).
    std::function<void()> afterPasses = {};
};

// The printer-language print of one small house: its checks, its history values,
// the label job telling and asking through `talk`, and how it ended (unmapped),
// with its problems in order, the labels taken and the sent notice. It shows
// nothing. A database error of a check reaches the caller (a sheet run ends there).
labels::PrintResult PrintHouse(const HouseToPrint& h, const LanguagePrint& how, labels::PrintTalk& talk);

// The small house label of a size on the printer-driver road.
struct DrawnSize {
    QString tag;             // the printer name tag ("4x3")
    double labelLength = 3.0;  // inches, for the history
    drawn::LabelLayout (*layout)() = nullptr;
    // The 4"x2" run looks for its printer before the quantity check and says that
    // no printer was found only after it.
    bool printerBeforeQty = false;
};

// The checks of a drawn small house print, in their order, each with its message
// and the box at fault: the house (the whole house waybill typed in "Txthawbno"),
// the total with its shown extra pieces in four digits, the quantity within the
// house total, the label printer of the size (made current; before or after the
// quantity check as the size says), a quantity typed, a quantity of at least 1.
std::optional<labels::Problem> CheckDrawnHouse(const house::HouseEntry& e, const DrawnSize& size);

// The printer-driver print of one small house: its checks, then each label one job
// on the size's label printer, the history of the labels the spooler took written
// with them (and, for a queue row, through `taken` what the queue keeps), and how
// it ended (unmapped): a spooler that stopped at label k ends it Stopped with
// labels 1 to k-1 recorded. An unexpected failure is told as a print error. The
// run goes through the window's `talk` (its progress, a start that moved, the
// window that names a run left in doubt).
labels::PrintResult PrintDrawnHouse(const house::HouseEntry& e, const DrawnSize& size, labels::PrintTalk& talk,
                                    const batchrun::TakenWriter& taken = {});

}  // namespace smallhouse
