/*
 * Supplies the fixed descriptions that shared code reads to tell the families apart, and the
 * helpers that fit or refuse cell and box text. Each description is built on the first call and
 * then handed out by reference to the same constant object, so callers may keep the reference.
 * Whatever a builder leaves unset keeps the default of FamilyDescription.
 */
#include "Family.h"

#include "core/Values.h"
#include "platform/sheet/Sheet.h"

namespace labels {

QString PrinterText(Resolution r) { return r == Resolution::D300 ? QStringLiteral("300DPI") : QStringLiteral("200DPI"); }

namespace {

FamilyDescription masterOnly(const char* family, const char* c300, const char* c200, double length)
{
    FamilyDescription d;
    d.family = QLatin1String(family);
    d.column300 = QLatin1String(c300);
    d.column200 = QLatin1String(c200);
    d.sheet = QStringLiteral("masteronly");
    d.sheetColumns = 7;
    d.labelLength = length;
    // In field order: no house waybill is needed, and an unknown destination is refused with a
    // message.
    d.masterCheck = {false, true};
    // Boxes are read as decimals. The limit is on start plus quantity, one more than the last
    // piece: start 1 with quantity 9999 gives 10000 and passes, ending at piece 9999.
    d.quantity = {false, 10000, "THE QTY OF PRINTING IS OVER THE TOTAL PCS"};
    return d;
}

}  // namespace

const FamilyDescription& MasterOnly45Family()
{
    static const FamilyDescription d = masterOnly("frmMaster", "master", "master200", 5.0);
    return d;
}

const FamilyDescription& MasterHouse45Family()
{
    static const FamilyDescription d = [] {
        FamilyDescription f;
        f.family = QStringLiteral("frmFull");
        f.column300 = QStringLiteral("masterhouse");
        f.column200 = QStringLiteral("masterhouse200");
        f.sheet = QStringLiteral("masterhouse");
        f.sheetColumns = 14;
        return f;
    }();
    return d;
}

// Names no sheet, so the sheet and its column count stay at their empty defaults.
const FamilyDescription& MasterHouse43Family()
{
    static const FamilyDescription d = [] {
        FamilyDescription f;
        f.family = QStringLiteral("frmFull");  // reads the 4"x5" window's switches
        f.column300 = QStringLiteral("MH43");
        f.column200 = QStringLiteral("MH43200");
        f.labelLength = 3.0;
        return f;
    }();
    return d;
}

const FamilyDescription& House45Family()
{
    static const FamilyDescription d = [] {
        FamilyDescription f;
        f.family = QStringLiteral("frmHouse45");
        f.column300 = QStringLiteral("house45");
        f.column200 = QStringLiteral("house45200");
        f.sheet = QStringLiteral("house45");
        f.sheetColumns = 9;
        return f;
    }();
    return d;
}

QString BoxText(const QString& text, int maxLength) { return maxLength > 0 ? text.left(maxLength) : text; }

bool CountOver9999(const QString& count) { return values::Val(count) > 9999; }

std::optional<QString> NumberCellRefusal(const sheet::Table& t, int row, const QStringList& columns)
{
    for (const QString& name : columns) {
        const int c = t.columnIndex(name);
        const sheet::CellKind kind = t.kind(row, c);
        if (c < 0 || kind == sheet::CellKind::Value) continue;
        // A date or a time says what it is; a TRUE/FALSE or formula cell reads as a
        // number or as nothing, which would only mislead.
        const bool dated = kind == sheet::CellKind::Date || kind == sheet::CellKind::Time ||
                           kind == sheet::CellKind::DateTime;
        const QString shown = dated ? QStringLiteral(" (") + t.text(row, c) + QStringLiteral(")") : QString();
        // Row 0 of the table is row 2 of the workbook, below the header. The last three texts go
        // in with one arg call, so a percent sign inside a cell's text is not taken for a
        // placeholder.
        return QStringLiteral("Row %1 of the sheet: the %2 cell holds %3%4, not a number. The row is not printed.")
            .arg(row + 2)
            .arg(name, sheet::kindWords(kind), shown);
    }
    return std::nullopt;
}

QString CodeBoxText(const QString& code)
{
    QString t = code;
    // Capitals can be longer than the letters they replace, so one cut is not enough: "aßc"
    // becomes "ASSC", then "ASS", which stands. An empty code returns at once.
    for (;;) {
        const QString c = t.left(3).toUpper();
        if (c == t) return c;
        t = c;
    }
}

}  // namespace labels
