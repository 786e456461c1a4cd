/*
 * Turns a sheet row into the entry a window shows and passes entries on to the shared master,
 * quantity and house checks. ReadSheetRow copies the cells out, SheetCountsRefusal judges its
 * counts while they are uncut, and TakeSheetRow lays the row over the entry already shown and
 * passes the result through HeldByBoxes. The waybill is not part of that overlay: FillWaybill and
 * LeaveWaybillPart work on the split boxes, where join rebuilds the whole number from its parts.
 */
#include "MasterHouseEntry.h"

#include "LayoutTable.h"
#include "MasterChecks.h"
#include "core/Values.h"
#include "labels/common/families/HouseEntry.h"
#include "platform/sheet/Sheet.h"

#include <array>

namespace masterhouse {

std::optional<labels::EntryProblem> CheckMaster(const Entry& e)
{
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, labels::MasterHouse45Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    return labels::CheckMasterQuantity({e.startFrom, e.total, e.extra, e.qty}, labels::MasterHouse45Family().quantity);
}

std::optional<labels::EntryProblem> CheckHouse(const Entry& e, const QString& numberBox)
{
    house::HouseFields f;
    f.hawb = e.hawb;
    f.hdest = e.hdest;
    f.depa = e.depa;
    f.comName = e.comName;
    f.checkDeparture = true;
    return house::CheckHouseFields(f, numberBox);
}

// The switches leave out the same columns that ReadSheetRow skips, so both calls need the same
// `boxes`. With all three off, TOTAL_PCS1, HOUSE_TOTAL_PCS1 and PRINT_QTY remain.
QStringList SheetNumberColumns(const SheetRowBoxes& boxes)
{
    QStringList c{"TOTAL_PCS1"};
    if (boxes.extra) c << "TOTAL_PCS2";
    c << "HOUSE_TOTAL_PCS1";
    if (boxes.hextra) c << "HOUSE_TOTAL_PCS2";
    if (boxes.gross) c << "GROSS_WEIGHT";
    return c << "PRINT_QTY";
}

// Title, title flag and start serial have no cell here and keep Entry's defaults, as do the extras
// and the gross weight when their switch is off.
Entry ReadSheetRow(const sheet::Table& t, int row, const SheetRowBoxes& boxes)
{
    Entry e;
    e.mawb = t.text(row, QStringLiteral("MAWB#"));
    e.comName = t.text(row, QStringLiteral("FORWARDERS_NAME"));
    e.dest = t.text(row, QStringLiteral("DESTINATION"));
    e.total = sheet::countText(t.value(row, QStringLiteral("TOTAL_PCS1")));
    if (boxes.extra) e.extra = sheet::countText(t.value(row, QStringLiteral("TOTAL_PCS2")));
    // Read by position, counted from 0, so a column inserted before it would make another cell the
    // flag.
    e.totalOn = sheet::flagTicked(t.value(row, 5));
    e.hawb = t.text(row, QStringLiteral("HAWB#"));
    e.hdest = t.text(row, QStringLiteral("HOUSE_DEST"));
    e.htpcs = sheet::countText(t.value(row, QStringLiteral("HOUSE_TOTAL_PCS1")));
    if (boxes.hextra) e.hextra = sheet::countText(t.value(row, QStringLiteral("HOUSE_TOTAL_PCS2")));
    e.htotalOn = sheet::flagTicked(t.value(row, QStringLiteral("Print_HOUSE_TOTAL_PCS")));
    e.depa = t.text(row, QStringLiteral("DEPARTURE"));
    if (boxes.gross) e.gross = t.text(row, QStringLiteral("GROSS_WEIGHT"));
    e.qty = sheet::countText(t.value(row, QStringLiteral("PRINT_QTY")));
    return e;
}

// ---- a sheet row made into the entry the window shows ---------------------------

namespace {

enum class Held { Cut, Code, Whole };
struct TextBox {
    QString Entry::*field;
    const char* box;
    // Cut to the box's length; a code box is also upper-cased as it is set; a count
    // is never cut to the box's digits (the checks refuse one out of range).
    Held held;
};
constexpr std::array<TextBox, 14> TextBoxes{{
    {&Entry::mawb, "txtAWBNO", Held::Cut},       {&Entry::dest, "txtDEST", Held::Code},
    {&Entry::title, "txtTitle", Held::Cut},      {&Entry::total, "txtTotalPCS", Held::Whole},
    {&Entry::extra, "txtExtra", Held::Whole},    {&Entry::hawb, "Txthawbno", Held::Cut},
    {&Entry::hdest, "txtHdest", Held::Code},     {&Entry::htpcs, "txtHtpcs", Held::Whole},
    {&Entry::hextra, "Txthextra", Held::Whole},  {&Entry::depa, "txtDepa", Held::Code},
    {&Entry::comName, "txtCom_name", Held::Cut}, {&Entry::gross, "txtGross", Held::Cut},
    {&Entry::startFrom, "txtStartFrom", Held::Whole}, {&Entry::qty, "txtPQty", Held::Whole},
}};

}  // namespace

Entry HeldByBoxes(Entry e, const layouttable::Layout& layout)
{
    for (const TextBox& t : TextBoxes) {
        QString& text = e.*t.field;
        if (t.held == Held::Whole) continue;
        // A box missing from the layout, or one with maxLength 0, sets no limit; a code text is
        // upper-cased even then.
        if (const layouttable::Control* c = layouttable::Find(layout, t.box); c && c->maxLength > 0)
            text.truncate(c->maxLength);
        if (t.held == Held::Code) text = text.toUpper();
    }
    return e;
}

// Starting from `before` keeps what the row does not set: waybill, title and its flag, start
// serial, gross unit and the shown flags. The closing HeldByBoxes call works on the kept texts
// too.
Entry TakeSheetRow(const Entry& before, const Entry& row, const SheetRowBoxes& boxes,
                   const layouttable::Layout& layout)
{
    Entry e = before;
    e.comName = row.comName;
    e.dest = row.dest;
    e.total = row.total;
    if (boxes.extra) e.extra = row.extra;
    e.totalOn = row.totalOn;
    e.hawb = row.hawb;
    // The master's destination check copies the destination into the house
    // destination; the row's own house destination follows it.
    e.hdest = row.hdest;
    e.htpcs = row.htpcs;
    if (boxes.hextra) e.hextra = row.hextra;
    e.htotalOn = row.htotalOn;
    e.depa = row.depa;
    if (boxes.gross) e.gross = row.gross;
    e.qty = row.qty;
    return HeldByBoxes(e, layout);
}

// Each count is tested alone, not the sum: a total of 9000 with an extra of 9000 passes here.
std::optional<QString> SheetCountsRefusal(const Entry& row)
{
    for (const QString* count : {&row.total, &row.extra, &row.htpcs, &row.hextra})
        if (labels::CountOver9999(*count)) return QString::fromLatin1(labels::TotalPcsOver9999Message);
    return std::nullopt;
}

// Example: "12345678901" gives the part "4567890", and 4567890 % 7 is 5. The eleventh character,
// the old check digit, lies outside the part and cannot influence the result.
QString WaybillCheckDigit(const QString& joined)
{
    // At most seven characters, so the number always fits. Seven digits, as typed
    // and read from sheets, are the number itself; anything else is read as Val reads.
    const QString part = joined.mid(3, 7);
    qint64 serial = 0;
    bool digits = part.size() == 7;
    for (const QChar c : part) {
        // Only the ASCII digits count, because the subtraction below gives a digit's value for
        // these alone.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            digits = false;
            break;
        }
        serial = serial * 10 + (c.unicode() - '0');
    }
    if (!digits) serial = qint64(values::Val(part));
    // A negative reading gives "0", as % on a negative number would put a minus sign into the
    // digit.
    return QString::number(serial < 0 ? 0 : serial % 7);
}

namespace {

// An unchanged number returns early, so `wholes` gets an entry only when the text really changes.
void join(WaybillTexts& b, QStringList* wholes)
{
    const QString joined = b.prefix + b.serial1 + b.serial2 + b.digit;
    if (joined == b.whole) return;
    b.whole = joined;
    if (wholes) *wholes << joined;
}

}  // namespace

// Example from empty boxes with "12345678901": `wholes` receives "1234567", then "1234567890",
// then "12345678905", and the result is Serial2. The cell's own eleventh character is not read;
// the last digit is the computed one.
WaybillPart FillWaybill(WaybillTexts& b, const QString& cell, QStringList* wholes)
{
    const QString m = cell.trimmed();
    WaybillPart moved = WaybillPart::None;
    const QString prefix = m.mid(0, 3);
    // A new prefix alone does not rebuild the whole number; that waits for a changed serial part
    // or for LeaveWaybillPart.
    if (prefix != b.prefix) {
        b.prefix = prefix;
        if (prefix.trimmed().size() == 3) moved = WaybillPart::Prefix;
    }
    auto serial = [&](QString& part, const QString& text, int whole, WaybillPart which) {
        if (text == part) return;
        part = text;
        join(b, wholes);
        // The digit is computed from the joined number, so the join must come first; the second
        // join then brings the new digit into it.
        if (b.whole.trimmed().size() >= 10) {
            b.digitCopy = WaybillCheckDigit(b.whole);
            b.digit = b.digitCopy;
            join(b, wholes);
        }
        if (part.trimmed().size() == whole) moved = which;
    };
    serial(b.serial1, m.mid(3, 4), 4, WaybillPart::Serial1);
    serial(b.serial2, m.mid(7, 3), 3, WaybillPart::Serial2);
    return moved;
}

// Only the hidden copy is renewed here; the digit box keeps its text.
void LeaveWaybillPart(WaybillTexts& b, QStringList* wholes)
{
    join(b, wholes);
    if (b.whole.trimmed().size() == 11) b.digitCopy = WaybillCheckDigit(b.whole);
}

}  // namespace masterhouse
