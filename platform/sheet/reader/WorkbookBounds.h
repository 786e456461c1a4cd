#pragma once
// What a workbook says about the size of its sheets, read before the spreadsheet
// library opens it: the library makes room for every cell a sheet declares (its
// dimensions record) as soon as it opens the workbook, so a small file that
// declares a huge sheet would cost gigabytes and minutes. The declared sizes are
// read straight from the compound file's workbook stream.
#include "platform/sheet/Sheet.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace sheet::bounds {

// The largest sheet the imports need (Sheet.h).
inline constexpr quint64 MaxRows = quint64(SheetRowLimit);
inline constexpr quint64 MaxColumns = quint64(SheetColumnLimit);
inline constexpr quint64 MaxCells = quint64(SheetCellLimit);
// A sheet's declared cells are held in the file, a few bytes each at the least:
// a file declares at most this many cells for each of its bytes.
inline constexpr quint64 CellsPerFileByte = 16;

struct Declared {
    quint64 rows = 0;
    quint64 columns = 0;
};

// A cell the library reads as something it is not: a true/false value (read as 1
// or 0), an error value, a formula (read as its stored result, or as empty when
// none was stored). Rows and columns count from 0, the header row included.
struct StoredCell {
    enum class Kind : quint8 { Boolean, Error, Formula };
    quint32 row = 0;
    quint16 column = 0;
    Kind kind = Kind::Boolean;
};

// What a walk of the compound file found: the dimensions that the workbook stream
// declares, one for each dimensions record (each worksheet has one), and the cells
// above of each sheet, in the order the workbook lists its sheets. A file whose
// structure cannot be walked, or that holds no workbook stream, is never handed
// to the library: the library would read it without these bounds.
enum class Walk { Walked, NotWalkable, NoWorkbook };
struct Survey {
    Walk walk = Walk::NotWalkable;
    QList<Declared> sheets;
    QList<QList<StoredCell>> stored;
};
Survey survey(const QByteArray& file);

// The most rows and columns any declared sheet has: what the library may build.
Declared largest(const QList<Declared>& sheets);

// True when the declared sheets, together, fit the limits above and the file's size.
bool fits(const QList<Declared>& sheets, quint64 fileSize);

}  // namespace sheet::bounds
