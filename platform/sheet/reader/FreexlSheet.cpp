#include "FreexlSheet.h"
#include "SheetWire.h"
#include "WorkbookBounds.h"

#include <freexl.h>

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <cmath>
#include <cstring>

namespace sheet::freexl {
namespace {

// Closes the workbook on every path; FreeXL wants a close even after a failed open.
class Workbook {
public:
    explicit Workbook(const QString& path) : file(path)
    {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            throw Error(QStringLiteral("The workbook \"%1\" cannot be found.").arg(path));
        if (!info.isReadable())
            throw Error(QStringLiteral("The workbook \"%1\" cannot be opened: no permission to read it.").arg(path));
        // Every Excel 97-2003 workbook is a compound file with this signature; a
        // file without it is some other kind of file, not a damaged workbook.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The workbook \"%1\" cannot be opened: %2").arg(path, probe.errorString()));
        if (probe.read(8) != QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) fail(FREEXL_INVALID_CFBF_HEADER);
        // The library makes room for every declared cell when it opens the file: a
        // workbook that declares more than its size can hold, or more than the
        // largest sheet an import needs, is refused before it costs anything.
        // A file whose structure cannot be walked is refused too: the library would
        // read it without these bounds.
        const uchar* bytes = probe.map(0, probe.size());
        if (!bytes) damaged();
        const bounds::Survey found =
            bounds::survey(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), probe.size()));
        if (found.walk == bounds::Walk::NoWorkbook) fail(FREEXL_BIFF_WORKBOOK_NOT_FOUND);
        if (found.walk != bounds::Walk::Walked || !bounds::fits(found.sheets, quint64(probe.size())))
            damaged();
        declared = bounds::largest(found.sheets);
        stored = found.stored;
        probe.close();
        const QByteArray native = QFile::encodeName(path);
        try {
            const int rc = freexl_open(native.constData(), &handle);
            if (rc != FREEXL_OK) fail(rc);
            unsigned int password = 0;
            if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
                password == FREEXL_BIFF_OBFUSCATED)
                throw Error(QStringLiteral("The workbook \"%1\" is protected by a password and cannot be read.").arg(path));
        } catch (...) {
            if (handle) freexl_close(handle);  // the destructor does not run for a failed constructor
            throw;
        }
    }
    ~Workbook()
    {
        if (handle) freexl_close(handle);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A workbook refused by its bounds, before or after the library read it.
    [[noreturn]] void damaged() const
    {
        throw Error(QStringLiteral("The workbook \"%1\" is damaged or incomplete and cannot be read.").arg(file));
    }

    [[noreturn]] void fail(int rc) const
    {
        switch (rc) {
        case FREEXL_FILE_NOT_FOUND:
            throw Error(QStringLiteral("The workbook \"%1\" cannot be opened.").arg(file));
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            throw Error(QStringLiteral("The file \"%1\" is not an Excel 97-2003 workbook (.xls). "
                                       "Save it in that format and try again.").arg(file));
        case FREEXL_INSUFFICIENT_MEMORY:
            throw Error(QStringLiteral("The workbook \"%1\" is too large to be read.").arg(file));
        default:
            throw Error(QStringLiteral("The workbook \"%1\" is damaged or incomplete and cannot be read "
                                       "(error %2).").arg(file).arg(rc));
        }
    }

    QStringList names() const
    {
        unsigned int count = 0;
        if (const int rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK) fail(rc);
        QStringList out;
        for (unsigned int i = 0; i < count; ++i) {
            const char* n = nullptr;
            if (const int rc = freexl_get_worksheet_name(handle, (unsigned short)i, &n); rc != FREEXL_OK) fail(rc);
            out << QString::fromUtf8(n ? n : "");
        }
        return out;
    }

    // `text`, when given, grows by the bytes of a text cell; `kind`, when given, is
    // set for a date or a time.
    QVariant cell(unsigned int row, unsigned short column, qsizetype* text = nullptr, CellKind* kind = nullptr) const
    {
        FreeXL_CellValue v;
        if (const int rc = freexl_get_cell_value(handle, row, column, &v); rc != FREEXL_OK) fail(rc);
        if (kind) {
            *kind = v.type == FREEXL_CELL_DATE       ? CellKind::Date
                    : v.type == FREEXL_CELL_DATETIME ? CellKind::DateTime
                    : v.type == FREEXL_CELL_TIME     ? CellKind::Time
                                                     : CellKind::Value;
        }
        switch (v.type) {
        case FREEXL_CELL_INT:
            return QVariant(qint64(v.value.int_value));
        case FREEXL_CELL_DOUBLE: {
            const double d = v.value.double_value;
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
                return QVariant(qint64(d));
            return QVariant(d);
        }
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
            const char* bytes = v.value.text_value ? v.value.text_value : "";
            const size_t n = std::strlen(bytes);
            if (text) *text += qsizetype(n);
            const QString t = QString::fromUtf8(bytes, qsizetype(n));
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        default:
            return QVariant();
        }
    }

    const void* handle = nullptr;
    QString file;
    // The largest sheet the workbook declares: the library builds no more.
    bounds::Declared declared;
    // The true/false, error and formula cells of each sheet, which the library
    // reads as numbers or as empty cells.
    QList<QList<bounds::StoredCell>> stored;
};

// A header as the old spreadsheet driver named its columns: a full stop is not
// allowed in a column name and becomes "#"; an empty header cell is F1, F2, ...
// A longer header than a column's name keeps is cut.
QString columnName(const QVariant& header, int index)
{
    QString n = cellText(header).trimmed();
    n.replace(QLatin1Char('.'), QLatin1Char('#'));
    if (n.isEmpty()) return QStringLiteral("F%1").arg(index + 1);
    return wire::shown(n.toUtf8(), ColumnNameLimit).text;
}

// An empty cell or one of blanks only: the rows of a sheet that hold nothing else
// after its data are no data rows, however far down they go.
bool isBlank(const QVariant& cell)
{
    return cell.isNull() || (cell.typeId() == QMetaType::QString && cell.toString().trimmed().isEmpty());
}

// The refusal of a sheet the workbook lacks names the sheets it has (a workbook
// converted from a text file names its one sheet after that file), as many as the
// message holds whole; the rest are counted.
QString noSuchSheet(const QString& path, const QString& wanted, const QStringList& names)
{
    const QString missing = QStringLiteral("The workbook \"%1\" has no sheet named \"%2\".").arg(path, wanted);
    if (names.isEmpty()) return missing + QStringLiteral(" It has no worksheet.");
    const QString mend = QStringLiteral(" Name the sheet that holds the labels \"%1\" and try again.").arg(wanted);
    const QString has = names.size() == 1 ? QStringLiteral(" Its only sheet is named ")
                                          : QStringLiteral(" Its sheets are named ");
    const auto more = [](qsizetype n) { return QStringLiteral(" and %1 more").arg(n); };
    // What the list may take of the message, its closing full stop included.
    const qsizetype room = ReaderMessageLimit - missing.size() - has.size() - mend.size() - 1;
    QString list;
    qsizetype listed = 0;
    for (; listed < names.size(); ++listed) {
        const QString next = QStringLiteral("%1\"%2\"").arg(listed ? QStringLiteral(", ") : QString(), names[listed]);
        const qsizetype left = names.size() - listed - 1;
        if (list.size() + next.size() + (left ? more(left).size() : 0) > room) break;
        list += next;
    }
    if (listed == 0)
        return missing + (names.size() == 1 ? QStringLiteral(" It has one sheet.")
                                            : QStringLiteral(" It has %1 sheets.").arg(names.size())) + mend;
    if (listed < names.size()) list += more(names.size() - listed);
    return missing + has + list + QLatin1Char('.') + mend;
}

}  // namespace

QStringList sheetNames(const QString& path)
{
    Workbook book(path);
    return book.names();
}

Table readSheet(const QString& path, const QString& wanted)
{
    Workbook book(path);
    const QStringList names = book.names();
    int index = -1;
    for (int i = 0; i < names.size() && index < 0; ++i)
        if (names[i].compare(wanted, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) throw Error(noSuchSheet(path, wanted, names));
    if (const int rc = freexl_select_active_worksheet(book.handle, (unsigned short)index); rc != FREEXL_OK)
        book.fail(rc);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (const int rc = freexl_worksheet_dimensions(book.handle, &rowCount, &columnCount); rc != FREEXL_OK)
        book.fail(rc);
    if (rowCount == 0 || columnCount == 0) return Table(names[index], {}, {});
    // The library may build more rows or columns than the file declares; such a
    // sheet is not what was saved.
    if (rowCount > book.declared.rows || columnCount > book.declared.columns) book.damaged();

    QStringList columns;
    for (unsigned short c = 0; c < columnCount; ++c) columns << columnName(book.cell(0, c), c);
    QList<QVariantList> rows;
    rows.reserve(int(rowCount) - 1);
    int lastFilled = -1;
    qsizetype text = 0;
    struct Mark { int row, column; CellKind kind; };
    QList<Mark> marks;
    // The sheet's stored cells; none when the walk counted its sheets otherwise
    // than the library.
    QHash<quint64, CellKind> storedHere;
    if (book.stored.size() == names.size()) {
        for (const bounds::StoredCell& s : book.stored[index]) {
            const CellKind k = s.kind == bounds::StoredCell::Kind::Boolean ? CellKind::Boolean
                               : s.kind == bounds::StoredCell::Kind::Error ? CellKind::Error
                                                                           : CellKind::Formula;
            storedHere.insert((quint64(s.row) << 16) | s.column, k);
        }
    }
    for (unsigned int r = 1; r < rowCount; ++r) {
        QVariantList row;
        row.reserve(columnCount);
        bool any = false;
        for (unsigned short c = 0; c < columnCount; ++c) {
            CellKind kind = CellKind::Value;
            row << book.cell(r, c, &text, &kind);
            if (const auto it = storedHere.constFind((quint64(r) << 16) | c); it != storedHere.cend()) kind = *it;
            if (kind != CellKind::Value) marks.append({int(rows.size()), int(c), kind});
            any = any || !isBlank(row.last());
        }
        if (text > SheetTextLimitBytes) book.fail(FREEXL_INSUFFICIENT_MEMORY);
        rows << row;
        if (any) lastFilled = int(rows.size()) - 1;
    }
    rows.resize(lastFilled + 1);
    Table table(names[index], columns, rows);
    for (const Mark& m : marks)
        if (m.row <= lastFilled) table.setKind(m.row, m.column, m.kind);
    return table;
}

}  // namespace sheet::freexl
