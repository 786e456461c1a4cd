#pragma once
// The 4"x5" house label on the shared template engine: the placeholder catalogues
// of its two template columns (house45 at 300 dpi, house45200 at 200 dpi) and the
// job values they read. The print button, the sheet row and the reprint compose
// the same label with a few differences (Rules); the values of a job are worked
// out once when it starts, for both passes, so the catalogues are plain data.
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/engine/PrintJob.h"
#include "core/history/HistoryValues.h"
#include "labels/common/families/Family.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace house45 {

// The printer resolution of a pass (the one type of every family).
using Pass = labels::Resolution;

// The template column of a pass.
QString TemplateColumn(Pass pass);

// Which of the three routines composes the label. The print button, the sheet row
// and the reprint read the fields by slightly different rules; these are the
// points where they differ.
struct Rules {
    // The gross weight is printed only while its box is shown (print, reprint), or
    // whenever it holds text (sheet row).
    bool grossNeedsShownBox = true;
    // In the total style the readable line and barcode carry the label total, extra
    // pieces included, behind a prefix judged by the total box (print, and a sheet
    // row whose "Print" is ticked), or the total box's own text filled to four
    // digits (a sheet row whose "Print" is not ticked).
    bool totalFormUsesLabelTotal = true;
    // The separate piece serial is printed when "Print" is ticked and the style is
    // serial, with the extra box shown or the total format off (print); or when
    // "Print" is ticked, the total format is off and the style is serial (sheet
    // row). In the total style no label of a house carries a serial.
    bool serialNumNeedsSerialStyle = true;
    // The 200-dpi reprint fills the readable line, barcode, house total and serial
    // position by forms of its own.
    bool reprint = false;
    // The batch window's forms: the layout is the print format alone (serials
    // unless "Total+ Extra"), the serial is filled to the digits of the house total,
    // the gross weight prints whenever it is given; its reprint fills the house
    // total once more in @BGROSSHTPCS.
    bool batch = false;

    static Rules print() { return {}; }
    static Rules sheetRow() { return {false, false, false, false}; }
    static Rules reprintRun() { Rules r; r.reprint = true; return r; }
    static Rules batchRow() { Rules r; r.grossNeedsShownBox = false; r.batch = true; return r; }
    static Rules batchReprint() { Rules r = batchRow(); r.reprint = true; return r; }
};

// The order in which a routine tests the placeholders: the print's (every routine
// but the batch window's reprint), or the batch reprint's, which also fills
// @BGROSSHTPCS.
enum class Chain { Print, BatchReprint };

// What one run composes from.
struct Job {
    house::HouseEntry entry;  // startFrom and pqty are the run's first piece and count
    int intPrintPCS = 1;      // 1: "Total with Extra PCS", 0: "Serial per Total PCS"
    bool optPrintFormat = false;  // the print format "Total+ Extra"
};

// The forwarder's COMNAME row: its logos as stored (HLogo300 for 300 dpi, Hlogo
// for 200 dpi); a logo that is blank after trimming is none.
struct Forwarder {
    bool found = false;
    QString logo300, logo200;
};
// The row of the trimmed name in the company database (none for an empty name);
// the name is a bound parameter.
Forwarder LookUpForwarder(const QString& trimmedName);

// The catalogue of a pass, in the pass's test order.
labels::Catalogue HouseCatalogue(Pass pass, Chain chain = Chain::Print);

// The values both catalogues read, for one job composed by `rules`.
labels::LabelValues JobValues(const Job& job, const Rules& rules, const Forwarder& forwarder);

// The print job of one run on the routine's road, both passes with the catalogues
// of `chain`; `history` writes its rows, `afterPasses` runs before the output closes.
labels::PrintJob MakeJob(const Job& job, const Rules& rules, Chain chain, labels::PrintRoutine routine,
                         std::function<void()> history, std::function<void()> afterPasses = {});

// The values the history rows of a house job carry (texts trimmed). MTPCS: the
// job's piece figure; PQTY: the house's next piece after it.
history::HistoryValues HistoryOf(const house::HouseEntry& e, qint32 mtpcs, qint32 qty, qint32 nextPiece);
// A print's rows (AddHousePrintRecord: the counting PRINTREC row and its back-up;
// AddHousePrintReport: its report row), and a reprint's (a PRINTREC row marked
// printed and a report row).
void RecordPrint(const history::HistoryValues& h, history::Run run);
void RecordReprint(history::HistoryValues h);

inline constexpr const char* NameTooLarge = "THE AIR NAME IS TOO LARGE";

// A run whose pieces pass the house total: the sheet row's refusal, which PRINT
// makes too.
inline constexpr const char* PiecesOverTotalMessage = "Print pcs must not more than TOTAL PCS";
// The pieces of a typed run. Where its labels carry piece numbers (the serial
// style, the total format off) a last piece (start + quantity - 1) past the house
// total is refused; wherever the printer counts the pieces up, a last piece past
// 9999, which the label's four digits cannot hold.
std::optional<labels::EntryProblem> CheckPieces(const Job& job);

// The prefix every house of a sheet run shows in the prefix box.
QString SheetPrefix();

// A row of the sheet "house45" as house::ReadSheetRow read it, for the 4"x5" house
// window: over the window's entry `now`, behind the sheet prefix, its typed part
// holding `numberLength` characters; the extra pieces taken only while their box is
// shown. Refused, the run going on: a house waybill no longer than the prefix and four
// characters, one longer than fifteen. A row without a house destination ends the run.
house::SheetRowTaken TakeSheetRow(const house::HouseEntry& read, house::HouseEntry now, int numberLength);

}  // namespace house45
