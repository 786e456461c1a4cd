#pragma once
// Excel 97-2003 workbooks (.xls) read as tables: one sheet is one table whose
// first row names the columns and whose further rows are the data rows, in sheet
// order. Sheets and columns are found by name without regard to case. A cell is
// read as the imports read it: text as written, a whole number as plain digits
// (an 11-digit waybill number never becomes 1.6E+10), any other number in its
// plain decimal form, a date as yyyy-MM-dd, an empty cell as Null. What the
// workbook stored beyond the value (a date or a time, a true/false value, a
// formula, an error value) is kept as the cell's kind, so a column that wants a
// number can refuse what is none.
//
// The workbook is read through its own file API, never through a statement, so
// any path (blanks, quotes, semicolons) opens like any other. It is read in a
// reader process of its own (kelvane-sheet-reader, beside the program), so that a
// damaged workbook that crashes the spreadsheet library cannot end the program.
// Every failure, a crashed or hanging reader included, is a sheet::Error whose
// description says what is wrong in words a user can act on.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace sheet {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), text(description) {}
    QString description() const { return text; }
private:
    QString text;
};

// What a cell holds in the workbook. A true/false value reads as 1 or 0, and a
// formula as its stored result (a formula written without one reads as empty);
// only the kind tells them from a number or an empty cell.
enum class CellKind : quint8 { Value = 0, Date, Time, DateTime, Boolean, Formula, Error };
// The kind in words, for a message ("a date", "a formula").
QString kindWords(CellKind kind);

// A table keeps its cells in the reader's compact form (a kind byte and the value,
// text as UTF-8) with where each begins, and makes a cell's value when it is asked
// for: a sheet of a million cells, most of them empty, costs a few megabytes, not
// a value object a cell.
class Table {
public:
    Table() = default;
    // Every row has as many cells as there are columns: a shorter row is made up
    // with empty cells, cells past the last column are not kept.
    Table(QString sheetName, QStringList columns, QList<QVariantList> rows);
    // The cells as the reader hands them over: `cells` holds them in the reader's
    // form, `starts` where each begins, row by row (columns.size() a row).
    Table(QString sheetName, QStringList columns, QByteArray cells, QList<quint32> starts);

    QString sheetName() const { return name; }
    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return columns.isEmpty() ? 0 : int(starts.size() / columns.size()); }
    bool isEmpty() const { return rowCount() == 0; }
    QStringList columnNames() const { return columns; }
    // Index of the column of that name (blanks around it and case ignored), or -1.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // A cell: QString for text, qint64 for whole numbers, double for others,
    // a null QVariant for an empty cell or a column past the row's end.
    QVariant value(int row, int column) const;
    // Throws Error naming the sheet and column when the sheet has no such column.
    QVariant value(int row, const QString& column) const;
    // The cell's text form: "" for an empty cell, "16012345675", "2.5", "KVR-1".
    QString text(int row, int column) const;
    QString text(int row, const QString& column) const;
    bool isNull(int row, const QString& column) const { return value(row, column).isNull(); }
    // The cell's kind: Value for a number, a text or an empty cell.
    CellKind kind(int row, int column) const;
    void setKind(int row, int column, CellKind kind);

    // Throws Error when a column is missing (the first missing one is named).
    void requireColumns(const QStringList& names) const;
    // Throws Error when the sheet has its header and no data row.
    void requireRows() const;

private:
    void indexColumns();
    QString name;
    QStringList columns;
    QByteArray cells;
    QList<quint32> starts;
    QHash<QString, int> byName;  // a column's name, blanks and case aside -> the first column of it
    QHash<QString, int> byHeader;  // a column's name as the header spells it -> the same
    QHash<quint64, CellKind> kinds;  // the cells of another kind than Value, by row and column
};

// The reader process: the one a test set, else $KELVANE_SHEET_READER, else
// kelvane-sheet-reader in the program's folder.
QString readerProgram();
// The reader process's own bounds: the memory it may map and the processor time
// it may use. The reader refuses a workbook that declares more than the largest
// sheet the imports read (a million cells) before it opens it, and reading such a
// sheet takes a fraction of either bound. The processor time is the bound a
// workbook meets, the same on a busy workstation as on a quiet one. A test may
// lower it (SheetTestSeams.h); the reader itself never takes more than the default.
inline constexpr int ReaderMemoryLimitMB = 256;
inline constexpr int ReaderCpuLimitSeconds = 4;
// The wall clock's bound (milliseconds): past it, a reader that has stopped using
// the processor (one that waits or hangs) is ended; one that still works goes on
// to its processor bound. Several times the processor bound, so that it never ends
// a reader that is only slow.
inline constexpr int DefaultReaderTimeLimitMs = 20000;
// The text a sheet's cells may hold together, as the reader decodes it (UTF-8):
// a whole sheet of labels holds a small part of it, while a few shared strings
// in a small file could make the reader decode, and this program hold, hundreds
// of megabytes. A sheet with more is refused as too large.
inline constexpr qsizetype SheetTextLimitBytes = qsizetype(8) << 20;
// What an Excel 97-2003 sheet holds: 65,536 rows, its header row among them, and
// 256 columns; the format keeps a sheet's name in at most 255 characters. No sheet
// an import reads holds more than a million cells (a whole sheet of sixteen
// columns): the reader refuses a workbook that declares more.
inline constexpr int SheetRowLimit = 65536;
inline constexpr int SheetColumnLimit = 256;
inline constexpr int SheetNameLimit = 255;
inline constexpr qint64 SheetCellLimit = qint64(1) << 20;
// The longest message of the reader that is shown as it is, a screenful: the
// reader names as many of a workbook's sheets as fit in it, and a longer message
// is refused, its beginning shown. The reader hands back as many sheet names as
// fit in a list of this length, and a column's name cut to ColumnNameLimit
// characters: no column an import looks for has a name near so long. Every such
// bound counts characters as they are shown, an invalid byte as the replacement
// character it shows as.
inline constexpr qsizetype ReaderMessageLimit = 1024;
inline constexpr qsizetype SheetNamesLimit = ReaderMessageLimit;
inline constexpr qsizetype ColumnNameLimit = 255;
// What the reader may hand back: the text above and every other cell a million-cell
// sheet holds (eleven bytes each at most, a cell's kind included).
inline constexpr qsizetype ReaderOutputLimitBytes = SheetTextLimitBytes + (qsizetype(12) << 20);

// The names of the workbook's worksheets, in workbook order: as many as fit in a
// list of SheetNamesLimit characters (each in quotes, ", " between them).
QStringList sheetNames(const QString& path);
// Reads the sheet of that name (case ignored) whole. A sheet without any cell has
// no columns and no rows; trailing rows without any value (every cell empty or
// blanks only) are not data rows. A workbook without that sheet is refused naming
// the sheets it has.
Table readSheet(const QString& path, const QString& sheetName);

// The text form of a cell value (see Table::text).
QString cellText(const QVariant& cell);

// A count cell as every sheet import reads it: "0" is put in front of the cell's
// text and the leading decimal number taken (digits and one decimal point; blanks,
// tabs and line breaks anywhere are ignored; any other character ends it), written
// plainly: 12 -> "12", "7 pcs" -> "7", "2.5" -> "2.5", empty -> "0", -3 -> "0".
QString countText(const QVariant& cell);
// A print-the-total flag cell: ticked when its text is exactly "1" (a number 1
// too) and when the cell is empty; cleared for anything else ("0", "x", "1 ").
bool flagTicked(const QVariant& cell);

}  // namespace sheet
